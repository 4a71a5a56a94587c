#pragma once

#include "engine/math/interpolation.h"

/// The timing the three lerp components share. A cycle runs the timer from `defaultTimer` past
/// 2 x `lerpDuration`; the blend factor rises from 0 to 1 over the first half and falls back over the
/// second. `lerpCount` cycles make one effect (0: endless).
struct LerpCycle {
  static constexpr float defaultTimer = -0.01f;
  float lerpTimer = defaultTimer;
  float lerpDuration = 1;
  int lerpCounter = 0;
  int lerpCount = 1;
  float delayTime = 0;
  float delayTimer = 0;

  void Restart() { lerpTimer = defaultTimer; }
  /// The timer ping-ponged over `lerpDuration`, clamped to 0..1.
  float Blend() const { return engine::Mathf::Clamp01(engine::Mathf::PingPong(lerpTimer, lerpDuration)); }
  /// Advances the delay; true once it has passed (at once for no delay).
  bool DelayPassed(float dt) {
    if (delayTimer < delayTime) {
      delayTimer += dt;
      if (delayTimer < delayTime) return false;
    }
    return true;
  }
  /// Advances the timer; true when a cycle ended (the timer restarted and the counter went up).
  bool Advance(float amount) {
    lerpTimer += amount;
    if (lerpTimer <= 2 * lerpDuration) return false;
    Restart();
    lerpCounter++;
    return true;
  }
  bool LimitReached() const { return lerpCount > 0 && lerpCounter >= lerpCount; }
};
