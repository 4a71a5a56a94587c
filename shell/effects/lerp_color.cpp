/*
 * Advances the shared cycle each frame by frame time times `lerpSpeed` and writes the blended
 * colour to the pictures. The start calls pick the state: `Delay` leaves the pictures alone and
 * then turns into `Lerp`, which runs until the cycle limit and finishes through `EndLerp`, back in
 * the start colour.
 */
#include "shell/effects/lerp_color.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"

void LerpColor::Load(const engine::Values& v) {
  v.Get("startColor", startColor);
  v.Get("endColor", endColor);
  v.Get("image", image);
  v.Get("sprite", sprite);
  v.Get("lerpCount", cycle.lerpCount);
  v.Get("lerpSpeed", lerpSpeed);
  v.GetEnum("lerpState", lerpState,
            {{"Neutral", LerpState::Neutral}, {"Lerp", LerpState::Lerp}, {"Delay", LerpState::Delay}});
}

void LerpColor::Start() {
  if (lerpState == LerpState::Lerp) cycle.Restart();
}

void LerpColor::StartLerp() {
  lerpState = LerpState::Lerp;
  cycle.Restart();
}

void LerpColor::StartLerp(float delay) {
  cycle.delayTime = delay;
  cycle.delayTimer = 0;
  cycle.Restart();
  lerpState = LerpState::Delay;
}

void LerpColor::StartCustomLerp(LerpState state, float speed, int count) {
  lerpState = state;
  lerpSpeed = speed;
  cycle.lerpCount = count;
}

void LerpColor::EndLerp() {
  lerpState = LerpState::Neutral;
  Apply(startColor);
  cycle.Restart();
  // Without this the next effect would find the limit already reached and end on its first frame.
  cycle.lerpCounter = 0;
}

void LerpColor::Apply(engine::Color c) {
  lerpedColor = c;
  if (image) image->color = c;
  if (sprite) sprite->color = c;
}

void LerpColor::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (lerpState) {
    case LerpState::Lerp:
      cycle.Advance(dt * lerpSpeed);
      if (cycle.LimitReached()) {
        EndLerp();
        // Going on from here would put the restarted timer's blend over the start colour that
        // `EndLerp` has just applied.
        return;
      }
      Apply(engine::Lerp(startColor, endColor, cycle.Blend()));
      return;
    case LerpState::Delay:
      if (cycle.DelayPassed(dt)) lerpState = LerpState::Lerp;
      return;
    default:
      return;
  }
}
