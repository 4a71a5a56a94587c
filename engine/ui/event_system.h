#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Canvas;
class Graphic;

/// One interface element under a screen point.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;  // of the element's canvas
  int depth = 0;         // drawing order inside its root canvas (higher is drawn later, on top)
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

/// What the event system knows about one finger while it is down.
class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;     // topmost element under the finger now
  Ref<GameObject> pointerPress;     // the element that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the element first under the finger, handler or not
  Ref<GameObject> pointerDrag;      // the element that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;
  void Use() { used = true; }
};

// Pointer handlers: components implement the ones they need. Each is sent to the nearest object, from the
// element under the finger up through its parents, that has an active, enabled component implementing it.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// Sending pointer events to handlers.
class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandle(const GameObject* object) {
    if (!object) return false;
    for (auto* h : object->GetComponents<H>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return true;
    return false;
  }
  /// `object` or its nearest parent that can take H; nullptr when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }
  /// Calls `fn` on every active, enabled H of `object`; true if there was one.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& fn) {
    if (!object) return false;
    bool any = false;
    Ref<GameObject> alive(object);
    for (auto* h : object->GetComponents<H>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (!alive || !c || !c->isActiveAndEnabled()) continue;
      any = true;
      fn(*h);
    }
    return any;
  }
  /// Sends to the nearest handler from `object` up; returns the object that took it, or nullptr.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, fn);
    return target;
  }
};

/// Raycasts the graphics of its canvas (and of nested canvases without a raycaster of their own).
class GraphicRaycaster : public Component {
 public:
  /// Appends the graphics hit at a screen point, topmost first. Only active, enabled raycast-target
  /// graphics under an active, enabled canvas and not under a group that blocks raycasts are hit.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

/// Turns the frame's touches into pointer events for the interface: press, release, click, drag.
///
/// A press goes to the topmost element's nearest pointer-down handler (or click handler). A release sends
/// pointer-up to the pressed element and a click when the element's click handler is still the one under
/// the finger. A finger that moves `pixelDragThreshold` pixels or more from where it pressed starts a drag
/// on the nearest drag handler; when that is not the pressed element, the press is released and gives no
/// click (so a list scrolls instead of clicking its button). A cancelled finger releases without a click.
class EventSystem : public Component {
 public:
  int pixelDragThreshold = 10;

  /// The first enabled event system, or nullptr.
  static EventSystem* current();

  /// Every element hit at a screen point by the raycasters of the loaded scenes, topmost first: higher
  /// canvas sorting order first, then later drawing order.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
  /// Whether the finger is down on an interface element.
  bool IsPointerOverGameObject(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  int ExecutionOrder() const override { return -1000; }
  void Load(const Values& values) override;

 private:
  void Press(PointerEventData& data);
  void Release(PointerEventData& data, bool canceled);
  void MoveAndDrag(PointerEventData& data);
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
};

}  // namespace engine
