#pragma once

#include "engine/game_object.h"
#include "shell/input/touch_receivers.h"

enum class ButtonState { Neutral = 0, Clicked = 1, Canceled = 2 };

/// The base touch button of scene objects: a press is a click when its finger lifts less than 50 pixels
/// from where it pressed. A finger that lifts farther away is no click; the button keeps that ended
/// record until the next press replaces it. A record retired without a lift (a cancelled finger, or a
/// popup opening over the scene) is dropped without a click.
class Button : public engine::Component, public ITouchReceiver {
 public:
  static constexpr float CLICK_DISTANCE = 50;

  PipTouchPtr touch;
  ButtonState state = ButtonState::Neutral;
  engine::Vector2 clickPos;

  void OnTouch(const PipTouchPtr& record) override;
  /// Marks the click; derived buttons add their own reaction.
  virtual void SetClicked();
  /// True once after a click (back to `Neutral` then).
  bool clicked();

  void Awake() override { state = ButtonState::Neutral; }
  void Update() override;
};
