/*
 * Checks the conversion and the day/month decision first on dates built in code, then end to end
 * through the save store. The store tests write text and flag keys, set the device culture where
 * it matters, and compare what ReadSavedEnd returns. Expected results lean on the fixture's clock,
 * which stands at 14 March 2026, 10:00.
 */
#include "shell/timers/countdown_dates.h"

#include "engine/device.h"
#include "engine/tasks.h"
#include "foundation/saved_data.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::DateTime;
using Pipwick::SavedData;

class CountdownDatesTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    SavedData::Init();
    // The pool is waited for before the main-thread queue is drained, so that work a task hands
    // back to the main thread is also done before the test body.
    engine::TaskPool::WaitIdle();
    engine::MainThread::Drain();
  }
  static DateTime D(int month, int day, int hour = 10) { return DateTime::FromParts(2026, month, day, hour, 0, 0); }
};

TEST_F(CountdownDatesTest, InvariantTextIsMonthFirstWith24HourTime) {
  DateTime d = DateTime::FromParts(2026, 12, 18, 0, 37, 56);
  EXPECT_EQ(CountdownDates::ToInvariantText(d), "12/18/2026 00:37:56");
  DateTime back;
  ASSERT_TRUE(CountdownDates::TryParseInvariant("12/18/2026 00:37:56", back));
  EXPECT_EQ(back, d);
  EXPECT_FALSE(CountdownDates::TryParseInvariant("18/12/2026 00:37:56", back)) << "no 18th month";
  EXPECT_EQ(back, d) << "unchanged on failure";
}

TEST_F(CountdownDatesTest, SwappingDayAndMonthDropsTheFractionAndNeedsARealDate) {
  DateTime swapped;
  ASSERT_TRUE(CountdownDates::SwapDayAndMonth(DateTime::FromParts(2026, 3, 5, 8, 9, 10, 500), swapped));
  EXPECT_EQ(swapped, DateTime::FromParts(2026, 5, 3, 8, 9, 10));
  // 13 March would need a 13th month once swapped.
  EXPECT_FALSE(CountdownDates::SwapDayAndMonth(D(3, 13), swapped));
}

// Now is 14 March 2026, 10:00.
TEST_F(CountdownDatesTest, TheLegacyRulePicksTheSwappedEndWhenThePlainReadingIsImplausible) {
  struct Case {
    DateTime end, start, expected;
    const char* why;
  };
  // In the last row the plain span from 20 January to 2 March is 41 days. The start has no swapped
  // form, so the swapped end, 3 February, is measured from 20 January as well and gives 14 days,
  // which wins.
  for (const Case& c : std::initializer_list<Case>{
           {D(3, 20), D(3, 13), D(3, 20), "day above 12: only one reading"},
           {D(3, 2), D(4, 1), D(2, 3), "the start lies in the future"},
           {D(2, 3), D(1, 2), D(3, 2), "plain 32 days against swapped 29 days"},
           {D(3, 2), D(2, 1), D(3, 2), "plain 29 days against swapped 32 days"},
           {D(3, 3, 12), D(3, 3, 10), D(3, 3, 12), "equal spans keep the plain reading"},
           {D(3, 2), D(1, 20), D(2, 3), "a start without a swapped reading is compared as it is"},
       }) {
    EXPECT_EQ(CountdownDates::ResolveLegacyEnd(c.end, c.start, D(3, 14)), c.expected) << c.why;
  }
}

// An egg laid on 1 February for two days on a device whose culture was month-first, read back after the
// device switched to a day-first culture: the plain reading says 2 January to 2 March.
TEST_F(CountdownDatesTest, ALegacyDayFirstReadingIsSwappedBack) {
  SavedData::SetString("EggStart3", "02/01/2026 10:00:00");
  SavedData::SetString("Egg3", "02/03/2026 10:00:00");
  // With day-first reading the span is 59 days, from 2 January to 2 March; swapped it is 2 days,
  // from 1 to 3 February, so the swapped end is taken.
  engine::Application::Facts().cultureName = "en-GB";
  EXPECT_EQ(CountdownDates::ReadSavedEnd("Egg3", "EggStart3", "EggTimerCultureInvariant"), D(2, 3));
  // Once the flag is set the text is invariant and read as it stands.
  SavedData::SetInt("EggTimerCultureInvariant", 1);
  EXPECT_EQ(CountdownDates::ReadSavedEnd("Egg3", "EggStart3", "EggTimerCultureInvariant"), D(2, 3));
  SavedData::SetString("Egg3", "03/02/2026 10:00:00");
  // Month-first text gives 2 March even though the device culture is still day-first.
  EXPECT_EQ(CountdownDates::ReadSavedEnd("Egg3", "EggStart3", "EggTimerCultureInvariant"), D(3, 2));
}

TEST_F(CountdownDatesTest, AnUnreadableEndIsNow) {
  SavedData::SetString("BedSeat0Big", "garbage");
  SavedData::SetInt("BedCultureInvariant", 1);
  // The garbage fails the invariant parse, is logged, and then fails the tolerant parser too,
  // which falls back to now. No start is saved, since the flagged path does not ask for one.
  EXPECT_EQ(CountdownDates::ReadSavedEnd("BedSeat0Big", "BedSeatStart0Big", "BedCultureInvariant"), D(3, 14));
  EXPECT_TRUE(LogContains("CountdownDates::ReadSavedEnd: not invariant date text"));
}

}  // namespace
