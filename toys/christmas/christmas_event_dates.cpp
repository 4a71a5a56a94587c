/*
 * Decides by month first and then by day, saved flag or time stamp, on a date passed in; the `Now`
 * forms only gather the clock and saved values and hand them on.
 */
#include "toys/christmas/christmas_event_dates.h"

#include "foundation/saved_data.h"
#include "house/room_items/room_item.h"

bool ChristmasEventDates::IsDoorOpenable(const engine::DateTime& localNow, int day) {
  if (localNow.Month() == ChristmasEventMonth) return localNow.Day() >= day;
  return localNow.Month() == 1;
}

bool ChristmasEventDates::IsGiftDue(const engine::DateTime& localNow, bool startedLastYear, double firstLaunchTimestamp,
                                    int utcOffsetMinutes) {
  if (localNow.Month() == ChristmasEventMonth) return localNow.Day() > ChristmasEventGiftDay;
  if (localNow.Month() != 1) return false;
  // Strictly before: a first launch exactly at the cutoff doesn't count.
  return startedLastYear || firstLaunchTimestamp < ChristmasEventDate::EventEndUnixSeconds(utcOffsetMinutes);
}

bool ChristmasEventDates::IsReminderDue(const engine::DateTime& localNow, int grownPets,
                                        const std::function<bool(int)>& isDoorOpen) {
  if (grownPets < 2) return false;
  // From the 24th on the limit stays at 24, so on the 31st no door 25 is asked for.
  int last = localNow.Day() < 24 ? localNow.Day() : 24;
  for (int day = 1; day <= last; ++day)
    if (!isDoorOpen(day)) return true;
  return false;
}

bool ChristmasEventDates::IsDoorOpenableNow(int day) { return IsDoorOpenable(engine::WallClock::Now(), day); }

bool ChristmasEventDates::IsGiftDueNow() {
  engine::DateTime now = engine::WallClock::Now();
  // In January 2023 this reads the 2022 flag; a December date ignores it.
  bool started = Pipwick::SavedData::GetInt(RoomItemKeys::ChristmasStarted(now.Year() - 1), 0) == 1;
  return IsGiftDue(now, started, Pipwick::SavedData::first_launch_timestamp, engine::WallClock::UtcOffsetMinutes());
}
