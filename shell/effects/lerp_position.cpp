/*
 * Waits out a delay, then moves `obj` between `startPos` and a random point, one cycle after
 * another. `StartRandomLerp` picks the first target and the end of a cycle picks the next, both
 * through `RandomTarget`. `Fixed` does nothing, and a reached limit leaves the state at `Random`
 * with the element at rest.
 */
#include "shell/effects/lerp_position.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"

namespace {
const std::vector<std::pair<const char*, LerpPositionState>> STATES = {
    {"Delay", LerpPositionState::Delay}, {"Random", LerpPositionState::Random}, {"Fixed", LerpPositionState::Fixed}};
}

void LerpPosition::Load(const engine::Values& v) {
  v.Get("obj", obj);
  v.Get("bounds", bounds);
  v.Get("startPos", startPos);
  v.Get("endPos", endPos);
  v.Get("lerpCount", cycle.lerpCount);
  v.Get("lerpSpeed", lerpSpeed);
  v.GetEnum("lerpState", lerpState, STATES);
  v.GetEnum("nextLerpState", nextLerpState, STATES);
}

void LerpPosition::StartWithDelay(float delay, LerpPositionState next) {
  cycle.delayTime = delay;
  nextLerpState = next;
  lerpState = LerpPositionState::Delay;
  cycle.delayTimer = 0;
}

void LerpPosition::StartRandomLerp() {
  endPos = RandomTarget();
  lerpState = LerpPositionState::Random;
}

void LerpPosition::StartDelayedLerp() {
  if (nextLerpState == LerpPositionState::Random) StartRandomLerp();
}

engine::Vector3 LerpPosition::RandomTarget() {
  if (!bounds) {
    engine::Log::Warning("LerpPosition: " + name() + " has no bounds rectangle");
    return {};
  }
  engine::Rect r = bounds->rect();
  // The range is centred on 0 and leaves out the rectangle's own position: a width of 200 gives x
  // from -100 to 100.
  float x = engine::Random::Range(-r.width / 2, r.width / 2);
  float y = engine::Random::Range(-r.height / 2, r.height / 2);
  return {x, y, 0};
}

void LerpPosition::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (lerpState) {
    case LerpPositionState::Delay:
      if (cycle.DelayPassed(dt) && nextLerpState == LerpPositionState::Random) StartRandomLerp();
      return;
    case LerpPositionState::Random:
      // The target changes just as the timer restarts, when the blend is near 0 and the element
      // near `startPos`, so it does not jump.
      if (cycle.Advance(dt * lerpSpeed)) endPos = RandomTarget();
      if (cycle.LimitReached()) return;  // stays where it is
      if (obj) obj->anchoredPosition = engine::Vector2(engine::Lerp(startPos, endPos, cycle.Blend()));
      return;
    case LerpPositionState::Fixed:
      return;
  }
}
