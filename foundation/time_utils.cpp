/*
 * Turns the engine's unscaled frame time into a positive, capped float. Both getters share one
 * clamp and differ in the cap: the engine's own maximum, or a replaceable source that is asked on
 * every call and dropped at a process reset.
 */
#include "foundation/time_utils.h"

#include <algorithm>
#include <limits>

#include "engine/process_state.h"
#include "engine/time.h"

namespace Pipwick {
namespace {

std::function<std::optional<double>()>& CapSource() {
  static std::function<std::optional<double>()> source;
  return source;
}
engine::ProcessState::Registrar reset("Pipwick::TimeUtils", [] { CapSource() = nullptr; });

float Clamp(double value, double cap) {
  // The lower bound is applied after the cap, so a zero or negative cap still gives a positive
  // time.
  double lo = std::numeric_limits<float>::denorm_min();
  double v = std::max(lo, std::min(value, cap));
  return std::max(static_cast<float>(v), std::numeric_limits<float>::denorm_min());
}

}  // namespace

float TimeUtils::capped_unscaled_delta_time() {
  return Clamp(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime());
}

float TimeUtils::GetUnscaledDeltaTime() {
  std::optional<double> cap;
  if (CapSource()) cap = CapSource()();
  return Clamp(engine::Time::unscaledDeltaTime(), cap.value_or(DEFAULT_UNSCALED_DELTA_TIME_CAP));
}

void TimeUtils::SetUnscaledDeltaTimeCapSource(std::function<std::optional<double>()> source) {
  CapSource() = std::move(source);
}

}  // namespace Pipwick
