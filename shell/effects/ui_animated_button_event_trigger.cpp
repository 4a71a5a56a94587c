/*
 * Looks up the parent anew for each event and forwards to the components found on it; without a
 * parent or a matching component the event has no effect.
 */
#include "shell/effects/ui_animated_button_event_trigger.h"

#include "engine/ui/selectable.h"
#include "shell/effects/ui_animated_button.h"

engine::GameObject* UIAnimatedButtonEventTrigger::Parent() const {
  auto* p = transform() ? transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

void UIAnimatedButtonEventTrigger::OnPointerDown(engine::PointerEventData&) {
  if (auto* parent = Parent())
    if (auto* button = parent->GetComponent<UIAnimatedButton>()) button->ClickEvent();
}

void UIAnimatedButtonEventTrigger::OnPointerUp(engine::PointerEventData&) {
  if (auto* parent = Parent())
    if (auto* button = parent->GetComponent<UIAnimatedButton>()) button->ReleaseEvent();
}

void UIAnimatedButtonEventTrigger::OnPointerClick(engine::PointerEventData&) {
  engine::Ref<engine::GameObject> parent(Parent());
  if (!parent) return;
  // Looked up before the click actions run, since they may destroy the parent; the `Ref` then
  // tests false and the flip is skipped.
  engine::Ref<engine::Toggle> toggle(parent->GetComponent<engine::Toggle>());
  if (auto* button = parent->GetComponent<engine::Button>()) button->onClick.Invoke();
  if (toggle) toggle->SetIsOn(!toggle->isOn());
}
