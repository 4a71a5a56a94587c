#pragma once

#include <string_view>

namespace engine {

/// The easing curves of the tween engine: the standard published family (Penner's equations), each
/// mapping progress 0..1 to eased progress with Ease(0) = 0 and Ease(1) = 1. Back and elastic curves
/// overshoot on the way.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Eased progress for `t` (not clamped: callers pass 0..1).
float EaseValue(Ease ease, float t);

/// The curve named `name`, as scene data writes it: the member name ("InOutQuad"), optionally with an
/// "ease" prefix and in any case ("easeInOutQuad", "easeinoutquad"), or "linear". False for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace engine
