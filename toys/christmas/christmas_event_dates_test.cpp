/*
 * Checks the date rules with tables of dates, mostly through the forms that take the date as an
 * argument. The gift rule alone is tested through the device clock and the saved data, which is
 * why only that test uses a fixture that initialises the store.
 */
#include "toys/christmas/christmas_event_dates.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

namespace {

using engine::DateTime;

DateTime Local(int year, int month, int day, int hour = 10) { return DateTime::FromParts(year, month, day, hour); }

TEST(ChristmasEventDates, DoorsOpenFromTheirDayInDecemberAlwaysInJanuaryAndNeverOtherwise) {
  struct Case {
    DateTime today;
    int day;
    bool openable;
  };
  // Each December date is paired with its own door and the next one, to pin the limit from both
  // sides. Door 24 on January 5 shows that the day of the month no longer counts then.
  for (auto [today, day, openable] : std::initializer_list<Case>{
           {Local(2022, 12, 1), 1, true},
           {Local(2022, 12, 1), 2, false},
           {Local(2022, 12, 10), 10, true},
           {Local(2022, 12, 10), 11, false},
           {Local(2023, 12, 10), 10, true},  // December of any year
           {Local(2023, 1, 5), 24, true},
           {Local(2022, 11, 30), 1, false},
           {Local(2023, 2, 1), 1, false},
       })
    EXPECT_EQ(ChristmasEventDates::IsDoorOpenable(today, day), openable) << today.ToIsoString() << " door " << day;
}

TEST(ChristmasEventDates, TheCutoffIsTheDevicesLocalMidnightStartingTheThirtyFirst) {
  // 2022-12-31 00:00 UTC is 1672444800; a device two hours ahead reaches its midnight two hours earlier.
  EXPECT_DOUBLE_EQ(ChristmasEventDate::EventEndUnixSeconds(0), 1672444800.0);
  // The offset is in minutes and is subtracted: 120 * 60 = 7200 seconds earlier, while -300 gives
  // 18000 seconds later.
  EXPECT_DOUBLE_EQ(ChristmasEventDate::EventEndUnixSeconds(120), 1672444800.0 - 7200);
  EXPECT_DOUBLE_EQ(ChristmasEventDate::EventEndUnixSeconds(-300), 1672444800.0 + 18000);
}

TEST(ChristmasEventDates, TheReminderRunsWithTwoGrownPetsWhileADoorUpToTodayIsShut) {
  auto allOpen = [](int) { return true; };
  // Builds a house in which the given door alone is shut, so each case shows whether that one door
  // is looked at.
  auto doorShut = [](int shut) { return [shut](int day) { return day != shut; }; };
  struct Case {
    const char* what;
    DateTime today;
    int pets;
    std::function<bool(int)> isOpen;
    bool due;
  };
  // Door 11 on the 10th lies past today's limit and door 25 past the fixed limit of 24, so neither
  // triggers the reminder though both are shut. Door 24 on the 31st is still within it.
  for (const Case& c : std::initializer_list<Case>{
           {"one pet, doors shut", Local(2022, 12, 10), 1, doorShut(3), false},
           {"two pets, every door open", Local(2022, 12, 10), 2, allOpen, false},
           {"two pets, door 3 shut", Local(2022, 12, 10), 2, doorShut(3), true},
           {"door 11 shut on the 10th", Local(2022, 12, 10), 2, doorShut(11), false},
           {"door 24 shut on the 31st", Local(2022, 12, 31), 3, doorShut(24), true},
           {"door 25 does not exist", Local(2022, 12, 31), 3, doorShut(25), false},
       })
    EXPECT_EQ(ChristmasEventDates::IsReminderDue(c.today, c.pets, c.isOpen), c.due) << c.what;
}

class ChristmasGiftDueTest : public Pipwick::testing::FoundationFixture {
 protected:
  // The base set-up runs first, and the store is initialised before a case writes its flags.
  void SetUp() override {
    FoundationFixture::SetUp();
    Pipwick::SavedData::Init();
  }
};

TEST_F(ChristmasGiftDueTest, TheGiftIsDueAfterTheGiftDayAndInJanuaryForHousesThatSawTheEvent) {
  constexpr int OFFSET = 120;  // the device is two hours ahead of UTC
  // The cutoff in UTC seconds for this device: 1672444800 - 7200 = 1672437600.
  const double cutoff = 1672444800.0 - OFFSET * 60;
  const double late = 1700000000;  // a first launch long after the event
  struct Case {
    const char* what;
    DateTime localNow;
    bool started2022;
    bool started2023;
    double firstLaunch;
    bool due;
  };
  // The `late` launch closes the first-launch route, so those January cases rest on the flag
  // alone; the 2023 flag doesn't help on January 5, 2023, since the year before is 2022. The two
  // launches around the cutoff differ by one second. February and November have both the flag and
  // an early launch, so only the month can refuse them.
  for (const Case& c : std::initializer_list<Case>{
           {"Dec 24", Local(2022, 12, 24), true, false, late, false},
           {"Dec 25", Local(2022, 12, 25), false, false, late, true},
           {"Dec 31", Local(2022, 12, 31, 23), false, false, late, true},
           {"Dec 25 of a later year", Local(2025, 12, 25), false, false, late, true},
           {"Jan 5 with the event seen", Local(2023, 1, 5), true, false, late, true},
           {"Jan 5, only a later year's flag", Local(2023, 1, 5), false, true, late, false},
           {"Jan 5, first launch a second before the cutoff", Local(2023, 1, 5), false, false, cutoff - 1, true},
           {"Jan 5, first launch at the cutoff", Local(2023, 1, 5), false, false, cutoff, false},
           {"February", Local(2023, 2, 1), true, false, 0, false},
           {"November", Local(2022, 11, 30), true, false, 0, false},
       }) {
    SCOPED_TRACE(c.what);
    // Both flags are written in each case, so none carries over from the case before.
    Pipwick::SavedData::SetInt("Christmas2022_Started", c.started2022 ? 1 : 0);
    Pipwick::SavedData::SetInt("Christmas2023_Started", c.started2023 ? 1 : 0);
    Pipwick::SavedData::first_launch_timestamp = c.firstLaunch;
    // The clock takes UTC and an offset, so the local time is shifted back first: 23:00 on Dec 31
    // is stored as 21:00 and reads as 23:00 again.
    engine::WallClock::Set(c.localNow.AddMinutes(-OFFSET), OFFSET);
    // Makes sure the shift there and back kept the local day, since the gift rule turns on it.
    ASSERT_EQ(engine::WallClock::Now().Day(), c.localNow.Day());
    EXPECT_EQ(ChristmasEventDates::IsGiftDueNow(), c.due);
  }
}

}  // namespace
