#pragma once

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"

namespace engine {

class RectTransform;

/// A scrolling view: dragging a finger over it moves `content` inside `viewport` (its own rectangle when
/// unset) along the allowed axes. `Clamped` (and `Elastic`, treated alike) keeps the content covering the
/// viewport; `Unrestricted` does not. With `inertia` the content glides on after the finger lifts, its
/// speed falling by `decelerationRate` per second. A disabled scroll view does not take drags.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vector2 velocity;  // content units per second
  Event<Vector2> onValueChanged;

  /// 0 when the content's left (bottom) edge meets the viewport's, 1 when its right (top) edge does.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;
  void Load(const Values& values) override;

 private:
  RectTransform* View() const;
  void SetAxis(int axis, float value);
  /// Moves the content to `target` on the allowed axes, clamped; reports a change.
  void MoveContent(Vector2 target);
  Vector2 Clamp(Vector2 anchored) const;
  bool dragging_ = false;
  Vector2 press_start_;
  Vector2 content_start_;
  Vector2 previous_;
};

}  // namespace engine
