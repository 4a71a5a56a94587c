/*
 * Supplies effect curves by number, from scene data where it has them and otherwise from three
 * built-in ones. Load lays the scene's curves over a fresh set of built-ins, and lookups then
 * index the result directly. The order of the built-in list therefore has to match the numeric
 * values of the curve type.
 */
#include "shell/effects/animation_curves_holder.h"

#include "engine/content.h"

using engine::AnimationCurve;
using engine::Keyframe;

std::vector<AnimationCurve> AnimationCurvesHolder::DefaultCurves() {
  return {
      AnimationCurve({Keyframe{0, 0, 0, 4}, Keyframe{0.5f, 1.15f, 0, 0}, Keyframe{0.75f, 0.95f, 0, 0},
                      Keyframe{1, 1, 0, 0}}),
      AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{0.3f, 0.15f, 0, 0}, Keyframe{1, 0, 0, 0}}),
      AnimationCurve({Keyframe{0, 0, 0, 3}, Keyframe{0.6f, 1.08f, 0, 0}, Keyframe{1, 1, 0, 0}}),
  };
}

const AnimationCurve& AnimationCurvesHolder::GetCurveByType(AnimationCurves type) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<AnimationCurve> defaults = DefaultCurves();
  auto i = static_cast<size_t>(type);
  if (i < animationCurves.size()) return animationCurves[i];
  engine::Log::Warning("AnimationCurvesHolder.GetCurveByType: no curve " + std::to_string(i) + ", using the built-in one");
  return i < defaults.size() ? defaults[i] : defaults[0];
}

void AnimationCurvesHolder::Load(const engine::Values& v) {
  if (!v.Has("animationCurves")) return;
  const auto& list = v.Raw()["animationCurves"];
  if (!list.is_array()) {
    engine::Log::Warning("Content: AnimationCurvesHolder.animationCurves has an unexpected value: " + list.dump());
    return;
  }
  auto curves = DefaultCurves();
  for (size_t i = 0; i < list.size(); ++i) {
    AnimationCurve c;
    if (!AnimationCurve::FromJson(list[i], c)) {
      engine::Log::Warning("Content: AnimationCurvesHolder.animationCurves[" + std::to_string(i) +
                           "] is not a curve: " + list[i].dump());
      continue;
    }
    // A list of one valid curve replaces entry 0 and leaves 1 and 2 built in; valid entries past
    // the third are appended.
    if (i < curves.size()) {
      curves[i] = std::move(c);
    } else {
      curves.push_back(std::move(c));
    }
  }
  animationCurves = std::move(curves);
}
