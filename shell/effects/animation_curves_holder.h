#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math/animation_curve.h"
#include "shell/effects/lerp_types.h"

/// The curve holder: the effect curves of a scene, indexed by `AnimationCurves`, each over the time range
/// 0 to 1. Scene data may replace them ("animationCurves": a list of curves); a curve the data leaves out
/// is the built-in one.
class AnimationCurvesHolder : public engine::Component {
 public:
  std::vector<engine::AnimationCurve> animationCurves = DefaultCurves();

  const engine::AnimationCurve& GetCurveByType(AnimationCurves type) const;

  /// The built-in curves: `Spring` grows from 0 past 1 and settles at 1, `BoomBox` is a short beat that
  /// rises to 0.15 and falls back to 0, `CustomSpring` a softer pop from 0 to 1.
  static std::vector<engine::AnimationCurve> DefaultCurves();

  void Load(const engine::Values& values) override;
};
