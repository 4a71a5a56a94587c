#pragma once

#include <cstdint>
#include <string>

namespace Pipwick::SubscriptionUI {

/// A length of time in ticks of 100 ns, with the components of a clock reading: days, then hours (0 to
/// 23), minutes and seconds (0 to 59) of what is left. The components of a negative span are negative
/// (or 0): −90 s is −1 minute and −30 seconds.
struct TimeSpan {
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds) { return {static_cast<int64_t>(seconds * TICKS_PER_SECOND)}; }
  static TimeSpan FromParts(int days, int hours, int minutes, int seconds) {
    return {((((int64_t(days) * 24 + hours) * 60 + minutes) * 60) + seconds) * TICKS_PER_SECOND};
  }
  /// Whole seconds, rounded toward 0.
  int64_t TotalSeconds() const { return ticks / TICKS_PER_SECOND; }
  int64_t Days() const { return TotalSeconds() / 86400; }
  int Hours() const { return static_cast<int>(TotalSeconds() / 3600 % 24); }
  int Minutes() const { return static_cast<int>(TotalSeconds() / 60 % 60); }
  int Seconds() const { return static_cast<int>(TotalSeconds() % 60); }
};

class TimeFormatter {
 public:
  /// True when the minutes or the seconds of the two spans differ (hours and days are not compared): a
  /// time text of minutes and seconds needs rewriting.
  static bool ShouldUpdateTimeString(TimeSpan previous, TimeSpan current);
  /// The two largest units, leaving out a second unit that is 0: "3d 4h", "3d", "5h 20m", "5h",
  /// "12m 7s", "12m", "45s", "0s". A negative span gives its whole seconds: −90 s gives "-90s".
  static std::string FormatTimespanToString(TimeSpan timespan);
};

}  // namespace Pipwick::SubscriptionUI
