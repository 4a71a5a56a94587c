#pragma once

#include <cstdint>
#include <functional>

#include "engine/time.h"
#include "house/neighbours.h"

/// The Christmas event's calendar rules, on the device's local date. Each rule has a form that takes the
/// date (and whatever else it reads) as arguments, so the controllers and their tests share one version,
/// and a form that reads the device clock.
struct ChristmasEventDates {
  static constexpr int ChristmasEventYear = ChristmasEventDate::ChristmasEventYear;
  static constexpr int ChristmasEventMonth = ChristmasEventDate::ChristmasEventMonth;
  static constexpr int ChristmasEventGiftDay = 24;

  /// A calendar door of day `day` opens in December from that day of the month on, on any January day, and
  /// never in another month.
  static bool IsDoorOpenable(const engine::DateTime& localNow, int day);

  /// The Christmas gift is due after the gift day in December (25 to 31, any year), and in January when the
  /// house saw the event last year (`startedLastYear`: "Christmas" + (year - 1) + "_Started" is 1) or the
  /// install's first launch came before the local cutoff (`ChristmasEventDate::EventEndUnixSeconds`).
  static bool IsGiftDue(const engine::DateTime& localNow, bool startedLastYear, double firstLaunchTimestamp,
                        int utcOffsetMinutes);

  /// The calendar's reminder runs while the house holds at least two grown pets and one of the doors 1 to
  /// min(today's day of the month, 24) is still shut (`isDoorOpen(day)` false).
  static bool IsReminderDue(const engine::DateTime& localNow, int grownPets, const std::function<bool(int)>& isDoorOpen);

  /// The device-clock forms: the clock's local date, its offset, the saved started flag of the previous
  /// year and the install's first-launch time stamp.
  static bool IsDoorOpenableNow(int day);
  static bool IsGiftDueNow();
};
