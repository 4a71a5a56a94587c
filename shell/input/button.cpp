/*
 * Turns a held finger record into a click that `clicked` reports once, after `Update` has judged
 * the lift.
 */
#include "shell/input/button.h"

void Button::OnTouch(const PipTouchPtr& record) {
  if (!record) return;
  touch = record;
  clickPos = {record->screenPos.x, record->screenPos.y};
}

void Button::SetClicked() {
  state = ButtonState::Clicked;
  touch = nullptr;
}

bool Button::clicked() {
  if (state != ButtonState::Clicked) return false;
  state = ButtonState::Neutral;
  touch = nullptr;
  return true;
}

void Button::Update() {
  if (!touch || touch->touch.phase != engine::TouchPhase::Ended) return;
  // A retired record also has phase `Ended`, so this check must come before the distance test.
  if (touch->canceled) {
    touch = nullptr;
    return;
  }
  engine::Vector2 at{touch->screenPos.x, touch->screenPos.y};
  if (engine::Vector2::Distance(at, clickPos) < CLICK_DISTANCE) SetClicked();
}
