#pragma once

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/effects/lerp_cycle.h"
#include "shell/effects/lerp_types.h"

/// Lets an interface element wander: every cycle it goes out from `startPos` to a random point inside
/// the size of `bounds` and back, driven by game time. Positions are the element's anchored position.
class LerpPosition : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> obj;
  engine::Ref<engine::RectTransform> bounds;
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
