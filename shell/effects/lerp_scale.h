#pragma once

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math/animation_curve.h"
#include "shell/effects/lerp_cycle.h"
#include "shell/effects/lerp_types.h"

class AnimationCurvesHolder;

/// An object's scale effects, driven every frame by game time: a pulse up by `scaleIncrease` and back, a
/// delayed pop-in followed by random pulses, an eased move to a custom scale, and curve-driven offsets
/// on top of the scale (once, or looping).
///
/// Random pulses grow to (`startScale` + `scaleIncrease`) x (1 + r), r uniform in [-0.2, 0.2] per cycle,
/// so the object breathes around its grown size. Whenever pulses end (the count reached, or `EndLerp`
/// mid-pulse), plain or random, the object is put back at `startScale`; a custom move ends at its end
/// scale and the curve offsets stay where they are.
class LerpScale : public engine::Component {
 public:
  LerpState lerpState = LerpState::Neutral;
  engine::Vector3 startScale{1, 1, 1};
  engine::Vector3 endScale;
  engine::Vector3 customStartScale;
  engine::Vector3 customEndScale;
  float scaleIncrease = 0.05f;
  float pulsateSpeed = 5;
  float customSpeed = 0.1f;
  engine::Event<> onComplete;
  engine::Ref<AnimationCurvesHolder> curveHolder;
  AnimationCurves curve = AnimationCurves::Spring;
  engine::AnimationCurve selectedCurve;
  float animationSpeed = 2;
  float amplitude = 1;
  float animationTime = 0;
  float lastScale = 0;
  float scale = 0;
  float scaleVelocity = 0;
  bool isComplete = false;
  LerpCycle cycle;  // lerpTimer, lerpDuration, lerpCounter, lerpCount, delayTime, delayTimer

  void StartLerp();
  void StartLerp(float delay);
  void StartRandomScaleLerp();
  void StartCustomlerp(engine::Vector3 start, engine::Vector3 end, float delay);
  void StartCustomLerp(LerpState state, float pulsateSpeed, int pulsateCount, float scaleIncrease, float delay);
  /// Stops the effect: state `Neutral`, counter 0, timer restarted; a plain or random pulse puts the
  /// object back at `startScale`.
  void EndLerp();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Prepare();
  void SelectCurve();
  void ResetCurveState();
  void CurveStep(float dt);
  void SetScale(engine::Vector3 s);
  bool warnedNoHolder_ = false;
};
