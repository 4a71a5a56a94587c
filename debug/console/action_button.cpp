/*
 * Keeps one static count of presses in a row, which a new first touch raises or clears.
 */
#include "debug/console/action_button.h"

#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/process_state.h"

namespace Pipwick {

int ActionButton::actions_couted = 0;

namespace {
// The counter is static and outlives the buttons, so it is cleared with the process state.
engine::ProcessState::Registrar reset("Pipwick::ActionButton", [] { ActionButton::actions_couted = 0; });
}

void ActionButton::Load(const engine::Values& v) { v.Get("rect_transform", rect_transform); }

void ActionButton::Start() {
  if (!rect_transform) rect_transform = GetComponent<engine::RectTransform>();
  actions_couted = 0;
}

void ActionButton::Update() {
  if (engine::Input::touchCount() == 0) return;
  engine::Touch primary = engine::Input::GetTouch(0);
  // Only the frame where the touch begins counts; a held finger would otherwise add one per frame.
  if (primary.phase != engine::TouchPhase::Began) return;
  if (rect_transform && rect_transform->ContainsScreenPoint(primary.position)) {
    ++actions_couted;
  } else {
    actions_couted = 0;
  }
}

}  // namespace Pipwick
