/*
 * Runs one scale effect at a time, chosen by `lerpState`, and writes the result to the object's
 * local scale. Waking and enabling both go through `Prepare`, which reads the current scale as the
 * resting scale and sets up the configured state; the start methods switch effects later. In
 * `Update`, pulses blend between `startScale` and `endScale`, a custom move damps toward
 * `endScale`, and curves add an offset. Pulses and custom moves finish through `EndLerp`, while
 * the curve states stay active.
 */
#include "shell/effects/lerp_scale.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "shell/effects/animation_curves_holder.h"

using engine::Vector3;

namespace {
Vector3 Uniform(float v) { return {v, v, v}; }
}  // namespace

void LerpScale::Load(const engine::Values& v) {
  v.GetEnum("lerpState", lerpState,
            {{"Neutral", LerpState::Neutral}, {"Lerp", LerpState::Lerp}, {"Delay", LerpState::Delay},
             {"RandomScale", LerpState::RandomScale}, {"CustomScale", LerpState::CustomScale},
             {"ScaleToCurve", LerpState::ScaleToCurve}, {"LoopToCurve", LerpState::LoopToCurve}});
  v.Get("customStartScale", customStartScale);
  v.Get("customEndScale", customEndScale);
  v.Get("scaleIncrease", scaleIncrease);
  v.Get("lerpCount", cycle.lerpCount);
  v.Get("pulsateSpeed", pulsateSpeed);
  v.Get("delayTime", cycle.delayTime);
  v.Get("customSpeed", customSpeed);
  v.Get("curveHolder", curveHolder);
  v.GetEnum("curve", curve,
            {{"Spring", AnimationCurves::Spring}, {"BoomBox", AnimationCurves::BoomBox},
             {"CustomSpring", AnimationCurves::CustomSpring}});
  v.Get("animationSpeed", animationSpeed);
  v.Get("amplitude", amplitude);
}

void LerpScale::Awake() { Prepare(); }
void LerpScale::OnEnable() { Prepare(); }

void LerpScale::OnDisable() {
  // The scale becomes 1 whatever it was before, so the next enabling reads 1 as the resting scale
  // unless something sets another in between.
  if (transform()) SetScale(Vector3::one());
}

void LerpScale::Prepare() {
  startScale = transform()->localScale();
  endScale = startScale + Uniform(scaleIncrease);
  switch (lerpState) {
    case LerpState::LoopToCurve:
      SelectCurve();
      startScale = transform()->localScale();
      cycle.delayTimer = 0;
      ResetCurveState();
      break;
    case LerpState::ScaleToCurve:
      SelectCurve();
      // With nothing underneath, the curve's value is the whole visible scale: a curve ending at 1
      // brings the object to 1 at amplitude 1.
      startScale = Vector3::zero();
      SetScale(Vector3::zero());
      cycle.delayTimer = 0;
      isComplete = false;
      ResetCurveState();
      break;
    case LerpState::CustomScale:
      startScale = customStartScale;
      endScale = customEndScale;
      SetScale(startScale);
      break;
    default:
      break;
  }
}

void LerpScale::SelectCurve() {
  if (curveHolder) {
    selectedCurve = curveHolder->GetCurveByType(curve);
    return;
  }
  static const auto defaults = AnimationCurvesHolder::DefaultCurves();
  // `Prepare` runs on each enabling, so the flag keeps this to one warning per component.
  if (!warnedNoHolder_)
    engine::Log::Warning("LerpScale: " + name() + " has no curve holder; using the built-in curve");
  warnedNoHolder_ = true;
  selectedCurve = defaults[static_cast<size_t>(curve) % defaults.size()];
}

void LerpScale::ResetCurveState() {
  animationTime = 0;
  lastScale = 0;
  scale = 0;
  scaleVelocity = 0;
}

void LerpScale::SetScale(Vector3 s) { transform()->SetLocalScale(s); }

void LerpScale::StartLerp() {
  lerpState = LerpState::Lerp;
  cycle.Restart();
}

void LerpScale::StartLerp(float delay) {
  // Only the object is hidden; `startScale` keeps the resting size, from which the first pulse
  // after the delay starts.
  SetScale(Vector3::zero());
  cycle.delayTime = delay;
  cycle.delayTimer = 0;
  cycle.Restart();
  lerpState = LerpState::Delay;
}

void LerpScale::StartRandomScaleLerp() {
  lerpState = LerpState::RandomScale;
  cycle.Restart();
}

void LerpScale::StartCustomlerp(Vector3 start, Vector3 end, float delay) {
  startScale = start;
  endScale = end;
  cycle.delayTime = delay;
  lerpState = LerpState::CustomScale;
}

void LerpScale::StartCustomLerp(LerpState state, float speed, int pulsateCount, float increase, float delay) {
  pulsateSpeed = speed;
  cycle.lerpCount = pulsateCount;
  scaleIncrease = increase;
  cycle.delayTime = delay;
  // The peak is derived from `scaleIncrease`, so it has to follow the new value.
  endScale = startScale + Uniform(scaleIncrease);
  cycle.delayTimer = 0;
  lerpState = state;
}

void LerpScale::EndLerp() {
  // A pulse ends between its start and its peak (the last frame's blend is seldom 0), and one ended early
  // stops anywhere on its way: either puts the object back at its own size.
  if (lerpState == LerpState::Lerp || lerpState == LerpState::RandomScale) SetScale(startScale);
  // Set only after the check above, which needs to know the effect that was running.
  lerpState = LerpState::Neutral;
  cycle.lerpCounter = 0;
  cycle.Restart();
}

void LerpScale::CurveStep(float dt) {
  animationTime = engine::Mathf::Clamp01(animationTime + dt * animationSpeed);
  float v = selectedCurve.Evaluate(animationTime) * amplitude;
  // Takes last frame's offset off before the new one goes on, so offsets do not pile up: at scale
  // 2.1 with `lastScale` 0.1 the base is 2, and an offset of 0.15 gives 2.15.
  Vector3 base = transform()->localScale() - Uniform(lastScale);
  scale = engine::Mathf::SmoothDamp(scale, v, scaleVelocity, 0.02f, dt);
  SetScale(base + Uniform(scale));
  lastScale = scale;
}

void LerpScale::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (lerpState) {
    case LerpState::Neutral:
      return;
    case LerpState::Lerp:
      if (!cycle.DelayPassed(dt)) return;
      cycle.Advance(dt * pulsateSpeed);
      if (cycle.LimitReached()) {
        EndLerp();
        return;
      }
      SetScale(engine::Lerp(startScale, endScale, cycle.Blend()));
      return;
    case LerpState::Delay:
      if (!cycle.DelayPassed(dt)) return;
      lerpState = LerpState::RandomScale;
      cycle.Restart();
      return;
    case LerpState::RandomScale:
      // A new peak is drawn as a cycle ends, when the blend is near 0, so the change makes no
      // jump. The first pulse uses `endScale` as it stands.
      if (cycle.Advance(dt * pulsateSpeed)) {
        float r = engine::Random::Range(-0.2f, 0.2f);
        endScale = (startScale + Uniform(scaleIncrease)) * (1 + r);
      }
      if (cycle.LimitReached()) {
        EndLerp();
        return;
      }
      SetScale(engine::Lerp(startScale, endScale, cycle.Blend()));
      return;
    case LerpState::CustomScale: {
      if (!cycle.DelayPassed(dt)) return;
      Vector3 velocity = Uniform(customSpeed);
      SetScale(engine::SmoothDamp(transform()->localScale(), endScale, velocity, customSpeed, dt));
      if (engine::Approximately(transform()->localScale(), endScale)) EndLerp();
      return;
    }
    case LerpState::ScaleToCurve:
      if (!cycle.DelayPassed(dt)) return;
      CurveStep(dt);
      // `CurveStep` goes on after the end so that the damped offset can settle on the curve's last
      // value; `isComplete` keeps the event from firing again until `Prepare` clears it.
      if (animationTime >= 1 && !isComplete) {
        isComplete = true;
        onComplete.Invoke();
      }
      return;
    case LerpState::LoopToCurve:
      if (!cycle.DelayPassed(dt)) return;
      CurveStep(dt);
      // `scale` and `scaleVelocity` are kept, so the damping smooths any jump from the curve's end
      // to its start.
      if (animationTime >= 1) animationTime = 0;
      return;
  }
}
