#pragma once

#include "engine/game_object.h"
#include "shell/effects/lerp_cycle.h"
#include "shell/effects/lerp_types.h"

/// Lets an interface element wander: every cycle it goes out from `startPos` to a random point inside
/// the size of `bounds` and back, driven by game time.
class LerpPosition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::GameObject> bounds;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  float lerpSpeed = 5;
  LerpPositionState lerpState = LerpPositionState::Delay;
  LerpPositionState nextLerpState = LerpPositionState::Delay;
  LerpCycle cycle;

  void StartWithDelay(float delay, LerpPositionState next);
  void StartRandomLerp();
  void StartDelayedLerp();

  void Load(const engine::Values& values) override;
  void Update() override;

 private:
  engine::Vector3 RandomTarget();
};
