/*
 * Converts countdown dates to save text and back, and settles which day and month an ambiguous old
 * save meant. ReadSavedEnd takes the current time once and checks the flag key: flagged text is
 * read as invariant, otherwise end and start both go through the tolerant parser and
 * ResolveLegacyEnd chooses between the two readings of the end. The functions keep no state of
 * their own.
 */
#include "shell/timers/countdown_dates.h"

#include "engine/culture.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"

using engine::DateTime;

std::string CountdownDates::ToInvariantText(const DateTime& date) {
  return engine::Culture::FormatDateTime(date, engine::Culture::Invariant());
}

bool CountdownDates::TryParseInvariant(std::string_view text, DateTime& out) {
  DateTime parsed;
  if (!engine::Culture::TryParseDateTime(text, engine::Culture::Invariant(), parsed)) return false;
  out = parsed;
  return true;
}

DateTime CountdownDates::Read(std::string_view text, bool invariant, const DateTime& now, const char* who) {
  DateTime parsed;
  if (invariant) {
    if (TryParseInvariant(text, parsed)) return parsed;
    engine::Log::Warning(std::string(who) + ": not invariant date text, read as an old save: \"" + std::string(text) +
                         "\"");
  }
  return Pipwick::SystemUtils::DateTimeParse(text, now);
}

bool CountdownDates::SwapDayAndMonth(const DateTime& date, DateTime& out) {
  if (!DateTime::IsValid(date.Year(), date.Day(), date.Month(), date.Hour(), date.Minute(), date.Second()))
    return false;
  out = DateTime::FromParts(date.Year(), date.Day(), date.Month(), date.Hour(), date.Minute(), date.Second(), 0,
                            date.kind);
  return true;
}

DateTime CountdownDates::ResolveLegacyEnd(const DateTime& end, const DateTime& start, const DateTime& now) {
  // A day above 12 cannot be a month, so there is no second reading to compare.
  if (end.Day() > 12) return end;
  DateTime swappedEnd = end, swappedStart = start;
  if (!SwapDayAndMonth(end, swappedEnd)) return end;
  SwapDayAndMonth(start, swappedStart);  // a start without a swapped reading is compared as it is
  // Equal spans keep the plain end. Example: 2 January to 3 February is 32 days, while the swapped
  // pair, 1 February to 2 March, is 29, so 2 March is returned.
  if (start > now || end.SecondsSince(start) > swappedEnd.SecondsSince(swappedStart)) return swappedEnd;
  return end;
}

DateTime CountdownDates::ReadSavedEnd(const std::string& endKey, const std::string& startKey,
                                      const std::string& flagKey) {
  using Pipwick::SavedData;
  DateTime now = engine::WallClock::Now();
  std::string endText = SavedData::GetString(endKey, "");
  // The start is left unread here, because invariant text has only one reading.
  if (SavedData::GetInt(flagKey, 0) == 1) return Read(endText, true, now, "CountdownDates::ReadSavedEnd");
  DateTime end = Read(endText, false, now, "CountdownDates::ReadSavedEnd");
  DateTime start = Read(SavedData::GetString(startKey, ""), false, now, "CountdownDates::ReadSavedEnd");
  return ResolveLegacyEnd(end, start, now);
}
