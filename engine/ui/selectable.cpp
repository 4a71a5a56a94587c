/*
 * Gates pointer input for the interface controls: a press or click counts only while
 * IsInteractable holds, and an accepted click runs the button's event or flips the switch. Both
 * controls bind their content actions through Bind, which remembers the listener ids so that a
 * later load replaces those and leaves listeners added by code. A switch's setters, clicks and
 * Awake meet in Apply, which keeps its graphic in step with the state.
 */
#include "engine/ui/selectable.h"

#include "engine/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Interactable(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointer_down_ = true;
}

// Clears the flag without asking IsInteractable, so a control that stops being interactable during
// a press is still released.
void Selectable::OnPointerUp(PointerEventData&) { pointer_down_ = false; }

void Selectable::Load(const Values& v) {
  v.Get("interactable", interactable);
  v.Get("targetGraphic", targetGraphic);
  // "colors": {"normalColor": [r, g, b, a], "highlightedColor", "pressedColor", "selectedColor",
  // "disabledColor", "colorMultiplier", "fadeDuration"}; missing entries keep their defaults.
  if (v.Has("colors") && v.Raw()["colors"].is_object()) {
    Values c = v.Child(v.Raw()["colors"]);
    c.Get("normalColor", colors.normalColor);
    c.Get("highlightedColor", colors.highlightedColor);
    c.Get("pressedColor", colors.pressedColor);
    c.Get("selectedColor", colors.selectedColor);
    c.Get("disabledColor", colors.disabledColor);
    c.Get("colorMultiplier", colors.colorMultiplier);
    c.Get("fadeDuration", colors.fadeDuration);
  }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

namespace {
// Replaces the actions an earlier load bound (a template's values and then its instance's) with the ones
// `values` names.
template <class E>
void Bind(E& event, std::vector<int>& bound, const Values& values, const char* key, const char* control) {
  // Without the key the earlier bindings stay; with it, even an empty list, they are removed.
  if (!values.Has(key)) return;
  for (int id : bound) event.Remove(id);
  bound.clear();
  // The listener keeps the `control` pointer, so it must outlive the event; both callers pass
  // literals.
  for (auto& action : UIAction::ReadList(values, key, control))
    bound.push_back(event.Add([action, control](auto&&...) { action.Invoke(control); }));
}
}  // namespace

void Button::Load(const Values& v) {
  Selectable::Load(v);
  Bind(onClick, bound_, v, "onClick", "UI.Button");
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  bool changed = on != is_on_;
  is_on_ = on;
  if (graphic) graphic->SetEnabled(on);
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

// Load writes the state directly, so the graphic is matched to it here, without a report.
void Toggle::Awake() { Apply(is_on_, false); }

void Toggle::Load(const Values& v) {
  Selectable::Load(v);
  v.Get("isOn", is_on_);
  v.Get("graphic", graphic);
  Bind(onValueChanged, bound_, v, "onValueChanged", "UI.Toggle");
}

}  // namespace engine
