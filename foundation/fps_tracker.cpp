/*
 * Accumulates frame times and counts, and at each full minute turns them into rounded averages
 * that may go out as analytics events. The idle clock it checks belongs to GoogleAnalytics, and a
 * sent event restarts that clock.
 */
#include "foundation/fps_tracker.h"

#include <cmath>
#include <string>

#include "foundation/google_analytics.h"
#include "foundation/time_utils.h"

namespace Pipwick {

int64_t FPSTracker::RoundHalfEven(double x) {
  double r = std::round(x);  // halves away from zero
  // 60.5 would round to 61 above; here 60.5 / 2 = 30.25 rounds to 30, giving 60. 59.5 gives 29.75,
  // then 30, and again 60.
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return static_cast<int64_t>(r);
}

void FPSTracker::Init() { *this = FPSTracker{}; }

void FPSTracker::Update() { Update(TimeUtils::unscaled_delta_time()); }

void FPSTracker::Update(double frameSeconds) {
  total_time += frameSeconds;
  last_minute_time += frameSeconds;
  total_frames++;
  last_minute_frames++;
  // Compares with the whole run's time, so surplus from a late frame carries over instead of
  // shifting later minutes.
  if (total_time < static_cast<double>(minutes_passed + 1) * 60) return;

  minutes_passed++;
  const int64_t average = RoundHalfEven(static_cast<double>(total_frames) / total_time);
  const int64_t lastMinute = RoundHalfEven(static_cast<double>(last_minute_frames) / last_minute_time);
  last_minute_time = 0;
  last_minute_frames = 0;
  if (minutes_passed == 1 || minutes_passed == 5) {
    GoogleAnalytics::TrackEvent("FPS", "After " + std::to_string(minutes_passed) + " min", std::nullopt,
                                static_cast<int>(average));
  } else if (GoogleAnalytics::time_from_last_call >= 300) {
    GoogleAnalytics::TrackEvent("FPS", "Minute " + std::to_string(minutes_passed), std::nullopt,
                                static_cast<int>(lastMinute));
  }
}

}  // namespace Pipwick
