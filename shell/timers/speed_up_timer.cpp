/*
 * Fills the skip popup once from a countdown's start, target and skipped minutes. Init moves the
 * current time forward by the minutes already skipped, then draws one display for that moment and
 * one for SKIP_SECONDS later. Nothing here ticks, so the popup shows the state at the time of the
 * call until Init is called again.
 */
#include "shell/timers/speed_up_timer.h"

#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "shell/timers/timer.h"

using engine::DateTime;

namespace {

std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void PlaceBar(const engine::Ref<TimerCanvas>& display, float x) {
  if (display && display->maskedProgress) display->maskedProgress->transform()->SetLocalPosition({x, 0, 0});
}

void SetText(const engine::Ref<TimerCanvas>& display, const std::string& text) {
  if (display && display->timeLeft) display->timeLeft->text = text;
}

}  // namespace

std::string SpeedUpTimer::FormatTimeLeft(double seconds) {
  if (seconds < 0) seconds = 0;
  long minutes = static_cast<long>(std::floor(seconds / 60));
  // Rounding up can give 60, which has to carry into the minutes before the hours are split off.
  // Example: 3599.5 gives 59 minutes and 60 seconds, then 60 minutes and 0 seconds, and reads
  // 01:00:00.
  long secs = static_cast<long>(std::ceil(std::fmod(seconds, 60.0)));
  if (secs == 60) {
    secs = 0;
    ++minutes;
  }
  long hours = minutes / 60;
  minutes %= 60;
  return (hours > 0 ? TwoDigits(hours) + ":" : "") + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

void SpeedUpTimer::Init(const Timer* countdown) {
  if (!countdown) {
    engine::Log::Warning("SpeedUpTimer::Init: no countdown");
    return;
  }
  DateTime now = engine::WallClock::Now().AddMinutes(countdown->skipMinutes());
  DateTime start = countdown->startTime, target = countdown->targetTime;
  double total = target.SecondsSince(start);

  SetText(timer, FormatTimeLeft(target.SecondsSince(now)));
  // The elapsed share moves the bar from -158 towards 0. A total of 0 or less leaves the bar where
  // it was, as there is nothing to divide by.
  if (total > 0) PlaceBar(timer, static_cast<float>(now.SecondsSince(start) / total * BAR_WIDTH - BAR_WIDTH));

  DateTime skipped = now.AddSeconds(SKIP_SECONDS);
  double leftAfter = target.SecondsSince(skipped);
  // A skip that reaches or passes the target shows the finished state instead of a negative time
  // or a bar beyond 0.
  if (leftAfter > 0) {
    SetText(timerSpeedUp, FormatTimeLeft(leftAfter));
    if (total > 0) PlaceBar(timerSpeedUp, static_cast<float>(skipped.SecondsSince(start) / total * BAR_WIDTH - BAR_WIDTH));
  } else {
    SetText(timerSpeedUp, "00:00");
    PlaceBar(timerSpeedUp, 0);
  }
}

void TimerCanvas::Load(const engine::Values& v) {
  v.Get("timeLeft", timeLeft);
  v.Get("maskedProgress", maskedProgress);
}

void SpeedUpTimer::Load(const engine::Values& v) {
  v.Get("timer", timer);
  v.Get("timerSpeedUp", timerSpeedUp);
}
