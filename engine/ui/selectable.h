#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_action.h"

namespace engine {

class Graphic;

/// The tints a control's target graphic takes in each of its states, multiplied by `colorMultiplier`
/// and faded over `fadeDuration` seconds.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.5020f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

/// Base of interface controls: a control reacts only while it is `interactable`, active, enabled and
/// not under a canvas group that is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  /// The tints of `targetGraphic` by state (kept for the renderer; the headless engine draws no interface).
  /// Content: "colors": {"normalColor": [r, g, b, a], "highlightedColor", "pressedColor", "selectedColor",
  /// "disabledColor", "colorMultiplier", "fadeDuration"}; keys left out keep their defaults.
  ColorBlock colors;

  bool IsInteractable() const;
  bool isPointerDown() const { return pointer_down_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override { pointer_down_ = false; }
  void Load(const Values& values) override;

 private:
  bool pointer_down_ = false;
};

/// A push button. `onClick` runs on every click of an interactable button; its actions may be replaced
/// at run time (`onClick.Clear()` then `onClick.Add(...)`). Content binds operations with
/// "onClick": [{"target": {"ref": "id"}, "method": "Name"}] (see `UIAction`); they join `onClick` as its
/// first actions.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  /// Clicks the button as a finger would (nothing when it is not interactable).
  void Press();
  void Load(const Values& values) override;

 private:
  std::vector<int> bound_;
};

/// An on/off switch: a click flips `isOn` and reports the new value through `onValueChanged`. The
/// `graphic` (the check mark) is enabled exactly while the toggle is on. Content binds operations to the
/// change with "onValueChanged": [{"target": {"ref": "id"}, "method": "Name"}] (see `UIAction`).
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;
  void Awake() override;
  void Load(const Values& values) override;

 private:
  void Apply(bool on, bool notify);
  bool is_on_ = true;
  std::vector<int> bound_;
};

}  // namespace engine
