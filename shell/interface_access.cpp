/*
 * Keeps the process-wide interface binding and the do-nothing one that stands in for it. Install
 * replaces the shared pointer in a single slot, and Get returns its target or a static base object
 * whose methods all answer false, so callers need no null check.
 */
#include "shell/interface_access.h"

#include "engine/process_state.h"

namespace {
// A function-local static is built on first use, so it is ready even during static initialisation.
std::shared_ptr<InterfaceAccess>& Slot() {
  static std::shared_ptr<InterfaceAccess> slot;
  return slot;
}
engine::ProcessState::Registrar reset("shell::InterfaceAccess", [] { Slot().reset(); });
}  // namespace

// The output argument is left untouched when the answer is false, here and in the other getters.
bool InterfaceAccess::GetAnchoredPosition(engine::GameObject*, engine::Vector2&) { return false; }
bool InterfaceAccess::SetAnchoredPosition(engine::GameObject*, engine::Vector2) { return false; }
bool InterfaceAccess::GetSize(engine::GameObject*, engine::Vector2&) { return false; }
bool InterfaceAccess::SetSize(engine::GameObject*, engine::Vector2) { return false; }
bool InterfaceAccess::SetColor(engine::GameObject*, engine::Color) { return false; }
bool InterfaceAccess::GetText(engine::GameObject*, std::string&) { return false; }
bool InterfaceAccess::SetText(engine::GameObject*, const std::string&) { return false; }
bool InterfaceAccess::Click(engine::GameObject*) { return false; }
bool InterfaceAccess::FlipToggle(engine::GameObject*) { return false; }

// Call this anew for each use: a kept reference can dangle once Install or a reset releases the
// binding.
InterfaceAccess& InterfaceAccess::Get() {
  static InterfaceAccess none;
  return Slot() ? *Slot() : none;
}

void InterfaceAccess::Install(std::shared_ptr<InterfaceAccess> binding) { Slot() = std::move(binding); }
