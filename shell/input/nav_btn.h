#pragma once

#include "engine/game_object.h"
#include "shell/input/pip_touch.h"

/// A navigation arrow of the house: while a finger holds it, the house camera pans at `speed` world units
/// per second (signed); it lets go on the frame the finger lifts, after that frame's move.
class NavBtn : public engine::Component {
 public:
  float speed = 0;
  PipTouchPtr touch;

  void OnTouch(const PipTouchPtr& record) { touch = record; }
  void Update() override;
  void Load(const engine::Values& values) override;
};
