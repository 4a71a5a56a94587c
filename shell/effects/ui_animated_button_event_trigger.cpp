#include "shell/effects/ui_animated_button_event_trigger.h"

#include "shell/effects/ui_animated_button.h"
#include "shell/interface_access.h"

engine::GameObject* UIAnimatedButtonEventTrigger::Parent() const {
  auto* p = transform() ? transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

void UIAnimatedButtonEventTrigger::OnPointerDown() {
  if (auto* parent = Parent())
    if (auto* button = parent->GetComponent<UIAnimatedButton>()) button->ClickEvent();
}

void UIAnimatedButtonEventTrigger::OnPointerUp() {
  if (auto* parent = Parent())
    if (auto* button = parent->GetComponent<UIAnimatedButton>()) button->ReleaseEvent();
}

void UIAnimatedButtonEventTrigger::OnPointerClick() {
  auto* parent = Parent();
  if (!parent) return;
  auto& ui = InterfaceAccess::Get();
  ui.Click(parent);
  ui.FlipToggle(parent);
}
