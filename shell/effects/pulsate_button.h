#pragma once

#include "engine/game_object.h"
#include "engine/routine.h"

/// Draws the eye to a button: one second after it starts, and then every 2.5 s after each pulse, it
/// scales to 0.9x, 1.1x and back to 1x of its starting scale (0.075 s, 0.15 s, 0.15 s), on real time so it
/// pulses in a paused game too. It stops for good once its object is inactive.
class PulsateButton : public engine::Component {
 public:
  engine::Vector3 originalScale{1, 1, 1};

  void Start() override;

 private:
  engine::Routine Pulse();
};
