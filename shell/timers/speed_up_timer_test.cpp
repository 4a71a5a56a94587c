/*
 * Builds a popup with two displays from JSON, starts a real Timer and compares the texts and bar
 * positions that Init writes. The wall clock moves only when a test advances it, so a countdown
 * started just before Init has no elapsed time. FormatTimeLeft is also checked directly for its
 * rounding.
 */
#include "shell/timers/speed_up_timer.h"

#include "engine/tasks.h"
#include "foundation/saved_data.h"
#include "shell/testing/shell_fixture.h"
#include "shell/timers/timer.h"

namespace {

using engine::GameObject;

class SpeedUpTimerTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Pipwick::SavedData::Init();
    engine::TaskPool::WaitIdle();
    engine::MainThread::Drain();
    // The ids tie the object graph together: the popup refers to its two TimerCanvas objects, and
    // each of those to its own text and bar. A ref that does not match an id would leave a display
    // part unset, and the accessors below dereference them without a check.
    Instantiate(R"({"objects": [{"name": "Popup", "components": [
        {"type": "SpeedUpTimer", "timer": {"ref": "now"}, "timerSpeedUp": {"ref": "after"}}], "children": [
        {"id": "now", "name": "Now", "components": [{"type": "TimerCanvas", "timeLeft": {"ref": "nt"}, "maskedProgress": {"ref": "nb"}}],
         "children": [{"id": "nt", "name": "Text", "components": [{"type": "UI.Text"}]}, {"id": "nb", "name": "Bar"}]},
        {"id": "after", "name": "After", "components": [{"type": "TimerCanvas", "timeLeft": {"ref": "at"}, "maskedProgress": {"ref": "ab"}}],
         "children": [{"id": "at", "name": "Text", "components": [{"type": "UI.Text"}]}, {"id": "ab", "name": "Bar"}]}]}]})");
    popup = engine::FindObjectOfType<SpeedUpTimer>();
    countdown = GameObject::Create("Countdown")->AddComponent<Timer>();
  }
  std::string NowText() const { return popup->timer->timeLeft->text; }
  std::string AfterText() const { return popup->timerSpeedUp->timeLeft->text; }
  float NowBar() const { return popup->timer->maskedProgress->transform()->localPosition().x; }
  float AfterBar() const { return popup->timerSpeedUp->maskedProgress->transform()->localPosition().x; }
  SpeedUpTimer* popup = nullptr;
  Timer* countdown = nullptr;
};

TEST_F(SpeedUpTimerTest, ShowsTheTimeLeftNowAndAfterTwentyMinutes) {
  countdown->SetTime(4000.0, false, "EggStart1");
  popup->Init(countdown);
  EXPECT_EQ(NowText(), "01:06:40");
  EXPECT_FLOAT_EQ(NowBar(), -158) << "nothing has passed yet";
  EXPECT_EQ(AfterText(), "46:40");
  // After the skip 1200 of 4000 seconds count as passed, which is 0.3 of the width: 47.4 - 158 =
  // -110.6.
  EXPECT_FLOAT_EQ(AfterBar(), 1200.0f / 4000 * 158 - 158);
}

TEST_F(SpeedUpTimerTest, SkippedMinutesCountAsPassedAndTheSecondsRoundUp) {
  countdown->SetTime(3600.0, false, "EggStart1");
  countdown->SetSkipMinutes(34);
  engine::WallClock::Advance(0.5);  // 5 min 59.5 s left after the skip
  popup->Init(countdown);
  // 3600 s less 34 minutes (2040 s) and the half second leaves 1559.5 s, or 25 min 59.5 s, which
  // rounds up to 26:00. Another 1200 s off leaves 359.5 s for the second display.
  EXPECT_EQ(NowText(), "26:00");
  EXPECT_EQ(AfterText(), "06:00");
}

TEST_F(SpeedUpTimerTest, LessThanTwentyMinutesLeftSkipsToTheEnd) {
  countdown->SetTime(600.0, false, "EggStart1");
  popup->Init(countdown);
  EXPECT_EQ(NowText(), "10:00");
  // 600 - 1200 is below 0, so the finished branch writes the text and the bar.
  EXPECT_EQ(AfterText(), "00:00");
  EXPECT_FLOAT_EQ(AfterBar(), 0) << "a full bar";
}

TEST_F(SpeedUpTimerTest, TimeLeftText) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The rows at 59.5 and 3599.5 cover the carry from seconds into minutes and on into hours; 0.2
  // shows that a started second counts as a whole one.
  for (auto [seconds, text] : std::initializer_list<Case>{
           {59.5, "01:00"}, {60, "01:00"}, {0.2, "00:01"}, {3599.5, "01:00:00"}, {7325, "02:02:05"}, {0, "00:00"}})
    EXPECT_EQ(SpeedUpTimer::FormatTimeLeft(seconds), text) << seconds;
}

}  // namespace
