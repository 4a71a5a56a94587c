#pragma once

#include <string>
#include <string_view>

#include "engine/time.h"

/// The date text of countdowns that must survive a restart. New saves write the invariant culture's general
/// date and time ("12/18/2026 00:37:56": month/day/year, 24-hour time) and set a flag key saying so. Saves
/// from before those flags were written in whatever culture the device had; they are read with the
/// culture-tolerant parser, and an end time whose day is 12 or less may have been written day-first, so it
/// is compared with its day/month-swapped reading.
class CountdownDates {
 public:
  /// `date` as invariant-culture general date and time text.
  static std::string ToInvariantText(const engine::DateTime& date);
  /// Reads invariant-culture date text; false (and `out` unchanged) for any other text.
  static bool TryParseInvariant(std::string_view text, engine::DateTime& out);
  /// Reads a saved date. With `invariant`, as invariant-culture text; when it is not such text, one line
  /// prefixed with `who` is logged and the text is read as an old save. An old save goes through the
  /// culture-tolerant parser, which gives `now` when nothing reads it.
  static engine::DateTime Read(std::string_view text, bool invariant, const engine::DateTime& now, const char* who);

  /// The same date with day and month swapped (year, hour, minute and second kept, fractions of a second
  /// dropped). False when that date does not exist (a day above 12).
  static bool SwapDayAndMonth(const engine::DateTime& date, engine::DateTime& out);
  /// Picks the end time of an old save. When the end's day is 12 or less, the swapped end is taken if the
  /// start lies in the future or if the plain span (end - start) is longer than the swapped one (both dates
  /// swapped; a start that has no swapped reading is compared as it is). Otherwise the end stays.
  static engine::DateTime ResolveLegacyEnd(const engine::DateTime& end, const engine::DateTime& start,
                                           const engine::DateTime& now);
  /// The end time of a countdown saved under `endKey`, started at the date under `startKey`: invariant text
  /// when the global flag `flagKey` is 1 (eggs "EggTimerCultureInvariant", beds "BedCultureInvariant"),
  /// otherwise both dates read as old saves and the end picked by `ResolveLegacyEnd`.
  static engine::DateTime ReadSavedEnd(const std::string& endKey, const std::string& startKey,
                                       const std::string& flagKey);
};
