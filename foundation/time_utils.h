#pragma once

#include <functional>
#include <optional>

namespace Pipwick {

/// The frame time that every SDK timer counts.
class TimeUtils {
 public:
  static constexpr double DEFAULT_UNSCALED_DELTA_TIME_CAP = 5.0;

  /// The unscaled frame time clamped between the smallest positive float and the engine's maximum frame
  /// time: never 0, never a long pause's whole length.
  static float capped_unscaled_delta_time();
  /// The unscaled frame time clamped between the smallest positive float and the configured cap.
  static float unscaled_delta_time() { return GetUnscaledDeltaTime(); }
  static float GetUnscaledDeltaTime();

  /// Where the cap of `unscaled_delta_time` comes from: the app configuration installs a source that
  /// answers its `unscaled_delta_time_cap` once settings exist; without a source, or while it answers
  /// nothing, the cap is `DEFAULT_UNSCALED_DELTA_TIME_CAP`.
  static void SetUnscaledDeltaTimeCapSource(std::function<std::optional<double>()> source);
};

}  // namespace Pipwick
