/*
 * Gives access to the engine's frame times, converts between calendar dates and tick counts, and
 * supplies the current date. The frame values live in the engine state, so the accessors hold
 * nothing themselves. Dates go through two day-count conversions that work from 1970, shifted by
 * `EPOCH_DAYS` because ticks start in year 1. The calendar clock reads either the system or a
 * settable state, and in the second case moves by the same tick arithmetic as any other date.
 */
#include "engine/time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/engine.h"
#include "engine/process_state.h"

namespace engine {

double Time::deltaTime() { return Engine::State().deltaTime; }
double Time::unscaledDeltaTime() { return Engine::State().unscaledDeltaTime; }
double Time::fixedDeltaTime() { return Engine::State().fixedDeltaTime; }
// Zero and negative steps are replaced by 0.02 s, that is 50 steps per second.
void Time::SetFixedDeltaTime(double s) { Engine::State().fixedDeltaTime = s > 0 ? s : 0.02; }
double Time::timeScale() { return Engine::State().timeScale; }
// A negative scale becomes 0, so game time can be stopped but not run backwards.
void Time::SetTimeScale(double s) { Engine::State().timeScale = s < 0 ? 0 : s; }
double Time::maximumDeltaTime() { return Engine::State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(double s) { Engine::State().maximumDeltaTime = s; }
double Time::time() { return Engine::State().time; }
double Time::unscaledTime() { return Engine::State().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::State().unscaledTime; }
long Time::frameCount() { return Engine::State().frameCount; }
bool Time::inFixedTimeStep() { return Engine::State().inFixedStep; }

// --- DateTime: civil calendar conversions (proleptic Gregorian) ---

namespace {

// Counts in years that begin on 1 March, which puts the leap day at the very end of the year, and
// in eras of 400 years, which always have 146097 days.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {  // days since 1970-01-01
  y -= m <= 2;
  // Integer division rounds towards zero, so negative years are shifted by 399 first to round
  // down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month becomes 0 for March up to 11 for February, and (153 * month + 2) / 5 is the number
  // of days before it: April is 1 and gives 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01, where the eras start, to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of `DaysFromCivil`, with the same eras and the same March-based year.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days so that dividing by 365 gives the year of the era. On
  // the last day of an era, 146096 - 100 + 4 - 1 = 145999 gives year 399; without the final term
  // it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the previous March-based year, so they get one year
  // back.
  y = static_cast<int>(yy + (m <= 2));
}

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t EPOCH_DAYS = 719162;

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the table index in range; with 0 days, no day of such a month can be valid.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::IsValid(int y, int mo, int d, int h, int mi, int s) {
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0 && h < 24 &&
         mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

// Does not check its parts, which is why `TryParseIsoText` calls `IsValid` first. Too large a time
// carries over: hour 25 lands on 01:00 of the next day.
DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms, Kind kind) {
  int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) + EPOCH_DAYS;
  int64_t t = days * TICKS_PER_DAY + (int64_t(h) * 3600 + int64_t(mi) * 60 + s) * TICKS_PER_SECOND +
              int64_t(ms) * 10'000;
  return {t, kind};
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks / TICKS_PER_DAY - EPOCH_DAYS, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks / TICKS_PER_DAY - EPOCH_DAYS, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks / TICKS_PER_DAY - EPOCH_DAYS, y, m, d);
  return d;
}
int DateTime::Hour() const { return int((ticks % TICKS_PER_DAY) / (3600 * TICKS_PER_SECOND)); }
int DateTime::Minute() const { return int((ticks % (3600 * TICKS_PER_SECOND)) / (60 * TICKS_PER_SECOND)); }
int DateTime::Second() const { return int((ticks % (60 * TICKS_PER_SECOND)) / TICKS_PER_SECOND); }
int DateTime::Millisecond() const { return int((ticks % TICKS_PER_SECOND) / 10'000); }
// Day 0, 0001-01-01, is a Monday in this calendar, so adding 1 makes Sunday 0.
int DateTime::DayOfWeek() const { return int((ticks / TICKS_PER_DAY + 1) % 7); }
int DateTime::DayOfYear() const {
  return int(ticks / TICKS_PER_DAY - FromParts(Year(), 1, 1).ticks / TICKS_PER_DAY) + 1;
}
DateTime DateTime::Date() const { return {ticks - ticks % TICKS_PER_DAY, kind}; }

DateTime DateTime::AddSeconds(double s) const {
  // Rounds to the nearest tick instead of cutting off, so binary fractions such as 0.1 s become
  // exactly 1,000,000 ticks.
  return {ticks + static_cast<int64_t>(std::llround(s * TICKS_PER_SECOND)), kind};
}

std::string DateTime::ToIsoString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                Second());
  return buf;
}

// Fractions of a second are not written, so a value with milliseconds reads back as the whole
// second.
std::string DateTime::ToIsoText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                Second());
  return buf;
}

bool DateTime::TryParseIsoText(const std::string& text, Kind kind, DateTime& out) {
  int y, mo, d, h, mi, s;
  char tail;
  // The length is tested first because the separator checks index up to position 16.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  // The final %c converts only if something follows the seconds, so a result of exactly 6 means
  // that all numbers were read and nothing was left over.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (!IsValid(y, mo, d, h, mi, s)) return false;
  out = FromParts(y, mo, d, h, mi, s, 0, kind);
  return true;
}

// The division drops the part of a second: 1.9 s after the start of 1970 gives 1.
int64_t DateTime::ToUnixSeconds() const { return ticks / TICKS_PER_SECOND - EPOCH_DAYS * 86400; }

DateTime DateTime::FromUnixSeconds(double seconds, Kind kind) {
  return {EPOCH_DAYS * TICKS_PER_DAY + static_cast<int64_t>(std::llround(seconds * TICKS_PER_SECOND)), kind};
}

// --- WallClock ---

namespace {
struct ClockState {
  bool fake = false;
  bool followFrames = true;
  DateTime utc;
  int offsetMinutes = 0;
};
// The state is built on first use, so it does not depend on the order in which static objects of
// other source files are initialised.
ClockState& Clock() {
  static ClockState c;
  return c;
}
// The registered function puts the default state back, which also ends a clock frozen by `Set`.
ProcessState::Registrar reset("engine::WallClock", [] { Clock() = ClockState{}; }, 200);

int SystemOffsetMinutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // `tm_gmtoff` holds seconds east of UTC with summer time included, so two hours ahead is 7200 /
  // 60 = 120.
  return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

DateTime WallClock::UtcNow() {
  auto& c = Clock();
  if (c.fake) return {c.utc.ticks, DateTime::Kind::Utc};
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, hence the division.
  auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return {EPOCH_DAYS * DateTime::TICKS_PER_DAY + ticks, DateTime::Kind::Utc};
}

DateTime WallClock::Now() {
  DateTime utc = UtcNow();
  // Local time is the UTC tick count moved by the offset: with 120 minutes, 23:30 UTC becomes
  // 01:30 on the next day.
  return {utc.ticks + int64_t(UtcOffsetMinutes()) * 60 * DateTime::TICKS_PER_SECOND, DateTime::Kind::Local};
}

int WallClock::UtcOffsetMinutes() { return Clock().fake ? Clock().offsetMinutes : SystemOffsetMinutes(); }

void WallClock::Set(DateTime utc, int offset, bool followFrames) {
  Clock() = ClockState{true, followFrames, utc, offset};
}

void WallClock::Advance(double seconds) {
  // Without a frozen clock this does nothing, as system time cannot be moved from here.
  if (Clock().fake) Clock().utc = Clock().utc.AddSeconds(seconds);
}

void WallClock::UseSystemClock() { Clock().fake = false; }

void WallClock::OnFrame(double unscaled) {
  if (Clock().fake && Clock().followFrames) Advance(unscaled);
}

}  // namespace engine
