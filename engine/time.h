#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Frame time as the game sees it. The engine sets these at the start of every frame:
/// `deltaTime` = min(frame time, maximumDeltaTime) x timeScale; `unscaledDeltaTime` = the frame time.
class Time {
 public:
  static double deltaTime();
  static double unscaledDeltaTime();
  static double fixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double timeScale();
  static void SetTimeScale(double scale);
  static double maximumDeltaTime();
  static void SetMaximumDeltaTime(double seconds);
  /// Game seconds since start (sum of deltaTime).
  static double time();
  /// Seconds since start, ignoring the time scale (sum of unscaledDeltaTime).
  static double unscaledTime();
  /// Real seconds since start: the unscaled game clock in the headless host and in tests.
  static double realtimeSinceStartup();
  static long frameCount();
  /// True while the engine runs fixed steps.
  static bool inFixedTimeStep();
};

/// A calendar date and time with 100 ns ticks counted from 0001-01-01 00:00, and a kind saying whether it
/// is local time or UTC. Arithmetic ignores the kind, as the usual date types do.
struct DateTime {
  enum class Kind { Unspecified, Utc, Local };
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = 86400LL * TICKS_PER_SECOND;

  int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, Kind kind = Kind::Unspecified);
  /// False for an impossible date (month 13, 30 February ...).
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  /// 0 = Sunday.
  int DayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const;

  DateTime AddSeconds(double s) const;
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400); }
  /// Seconds from `other` to this.
  double SecondsSince(const DateTime& other) const { return double(ticks - other.ticks) / TICKS_PER_SECOND; }

  /// "yyyy-MM-dd HH:mm:ss" (for logs and tests).
  std::string ToIsoString() const;
  /// "yyyy-MM-ddTHH:mm:ss", ISO 8601 without a zone: the form saved dates are written in.
  std::string ToIsoText() const;
  /// Reads exactly the `ToIsoText` form as a value of `kind`; false (out unchanged) for anything else or an
  /// impossible date.
  static bool TryParseIsoText(const std::string& text, Kind kind, DateTime& out);
  /// Seconds since 1970-01-01 of this value read as UTC.
  int64_t ToUnixSeconds() const;
  static DateTime FromUnixSeconds(double seconds, Kind kind = Kind::Utc);

  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

/// The device's calendar clock. The host reads the system clock; tests set it and move it.
class WallClock {
 public:
  static DateTime Now();
  static DateTime UtcNow();
  /// Minutes that local time is ahead of UTC.
  static int UtcOffsetMinutes();

  /// Freezes the clock at `utc` (tests). The clock then moves only with `Advance` and, if
  /// `followFrames` is set, with the unscaled frame time of every engine frame.
  static void Set(DateTime utc, int utcOffsetMinutes = 0, bool followFrames = true);
  static void Advance(double seconds);
  /// Back to the system clock.
  static void UseSystemClock();
  /// Called by the engine every frame.
  static void OnFrame(double unscaledSeconds);
};

}  // namespace engine
