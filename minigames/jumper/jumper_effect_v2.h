#pragma once

#include "engine/game_object.h"
#include "engine/tween/tween.h"

/// An effect object of the Jumper's level: it moves with the level's downward shift while it is active.
/// Shown at Jumper level 0 it starts at scale 0.75 and pulses to 0.85 and back for ever (0.4 a second,
/// easing in and out).
class JumperEffectV2 : public engine::Component {
 public:
  static constexpr float PULSE_FROM = 0.75f;
  static constexpr float PULSE_TO = 0.85f;
  static constexpr float PULSE_SPEED = 0.4f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween pulse_;
};
