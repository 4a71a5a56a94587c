/*
 * Holds three service references in a static array built on first use and emptied by a registered
 * process-state reset.
 */
#include "shell/input/touch_receivers.h"

#include <array>

#include "engine/process_state.h"

namespace {
std::array<engine::Ref<engine::Component>, 3>& Slots() {
  static std::array<engine::Ref<engine::Component>, 3> slots;
  return slots;
}
engine::ProcessState::Registrar reset("TouchServices", [] { Slots() = {}; });
}  // namespace

// The index must be 0 to 2, as operator[] does not check it.
engine::Ref<engine::Component>& TouchServices::Slot(int index) { return Slots()[static_cast<size_t>(index)]; }
