/*
 * Computes easing curves and converts between the curve identifiers and their names. `EaseValue`
 * turns a progress of 0 to 1 into an eased value, which the back and elastic curves let run
 * outside that range for a while. One name table serves both `ParseEase` and `EaseName`, so the
 * two directions agree. There is no mutable state, so calls are independent of each other.
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979323846f;
// Sets how far the back curves overshoot: at t = 0.5 `InBack` gives 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas with the same steepness. `n1` is `d1` squared, so the first reaches exactly 1 at
// t = 1 / d1. Each later one is centred by the shift of `t`, and its added constant is its lowest
// point, chosen so that it meets its neighbours at 1: for the second, 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

struct Named {
  Ease ease;
  const char* name;
};
// An ease needs a row here as well as a case in `EaseValue`; without the row it cannot be parsed
// and `EaseName` reports it as "Linear".
constexpr Named NAMES[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

std::string Lower(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace

// `t` is not clamped, so a caller that passes values outside 0 to 1 gets the formula continued for
// curves such as `Linear` and `InQuad`.
float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half is the first one turned around the midpoint: t = 0.25 gives 0.125 and t =
    // 0.75 gives 1 - 0.25 / 2 = 0.875. The cubic, quart and quint versions follow the same
    // pattern.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    // The power is still about 0.001 at t = 0, so the start is set to 0 explicitly; `OutExpo` does
    // the same for its end at 1.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // `fmax` keeps the root's argument from going negative, through rounding or a `t` outside the
    // range, which would give NaN.
    case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::fmax(0.0f, 1 - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
    case Ease::InBack: return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::OutBack: return 1 + (BACK + 1) * std::pow(t - 1, 3.0f) + BACK * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((BACK_IN_OUT + 1) * (t * 2 - 2) + BACK_IN_OUT) + 2) / 2;
    case Ease::InElastic:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // The power is the growing amplitude and the sine swings once per 0.3 of `t`. The offset
      // 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
    case Ease::OutElastic:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
    case Ease::InOutElastic:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // Both halves have the sine at -1 when t = 0.5, so each gives 0.5 there and they join
      // without a jump.
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * (2 * PI / 4.5f))) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * (2 * PI / 4.5f))) / 2 + 1;
    // Mirrors `OutBounce` in both time and value, so the bounces come at the start.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that has no case above; it then behaves as linear.
  return t;
}

bool ParseEase(std::string_view name, Ease& out) {
  std::string key = Lower(name);
  // The prefix is optional and case no longer matters, so "easeInQuad", "InQuad" and "inquad" are
  // the same key. A bare "ease" leaves an empty key, which matches no row.
  if (key.rfind("ease", 0) == 0) key = key.substr(4);
  for (auto& n : NAMES)
    if (Lower(n.name) == key) {
      // `out` is written only on a match, so a caller's default survives an unknown name.
      out = n.ease;
      return true;
    }
  return false;
}

const char* EaseName(Ease ease) {
  for (auto& n : NAMES)
    if (n.ease == ease) return n.name;
  return "Linear";
}

}  // namespace engine
