#include "shell/effects/lerp_position.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "shell/interface_access.h"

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
  engine::Vector2 size;
  if (!bounds || !InterfaceAccess::Get().GetSize(bounds, size)) {
    engine::Log::Warning("LerpPosition: " + name() + " has no bounds rectangle");
    return {};
  }
  float x = engine::Random::Range(-size.x / 2, size.x / 2);
  float y = engine::Random::Range(-size.y / 2, size.y / 2);
  return {x, y, 0};
}

void LerpPosition::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (lerpState) {
    case LerpPositionState::Delay:
      if (cycle.DelayPassed(dt) && nextLerpState == LerpPositionState::Random) StartRandomLerp();
      return;
    case LerpPositionState::Random:
      if (cycle.Advance(dt * lerpSpeed)) endPos = RandomTarget();
      if (cycle.LimitReached()) return;  // stays where it is
      if (obj) obj->transform()->SetLocalPosition(engine::Lerp(startPos, endPos, cycle.Blend()));
      return;
    case LerpPositionState::Fixed:
      return;
  }
}
