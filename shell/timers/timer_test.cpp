/*
 * Drives the widget through starting, ticking, skipping, hiding, resuming and a simulated restart,
 * using the fixture's clock and a real save store. Frame steps exercise the game-time countdown,
 * while advancing the wall clock without frames imitates time spent in the background or closed.
 * The later tests write start texts and flags by hand and check which reading SetTime picks. Now
 * is 14 March 2026, 10:00, unless a test moves the clock.
 */
#include "shell/timers/timer.h"

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tasks.h"
#include "foundation/saved_data.h"
#include "shell/input/touchable.h"
#include "shell/testing/shell_fixture.h"
#include "shell/timers/countdown_dates.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::WallClock;
using Pipwick::SavedData;

constexpr const char* KEY = "EggStart7";

class TimerTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Launch();
  }
  // Separate from SetUp because the restart test has to open the save store a second time.
  void Launch() {
    SavedData::Init();
    Flush();
  }
  static void Flush() {
    // Waiting comes first, so that anything the pool tasks queue for the main thread is there to
    // be drained.
    engine::TaskPool::WaitIdle();
    engine::MainThread::Drain();
  }
  // An egg with its countdown display: the widget lifts itself out of "Display" when it is created.
  Timer* MakeEggTimer() {
    GameObject* egg = Instantiate(R"({"objects": [{"name": "Egg", "children": [{"name": "Display", "children": [
        {"name": "Countdown", "components": [{"type": "Timer", "timerText": {"ref": "t"}, "box": {"ref": "b"},
                                              "progressBar": {"ref": "f"}}],
         "children": [{"id": "t", "name": "Text", "components": [{"type": "TextMesh"}]},
                      {"id": "b", "name": "Box", "components": [{"type": "SpriteRenderer"}]},
                      {"name": "Bar", "children": [{"id": "f", "name": "Fill"}]}]}]}]}]})");
    return egg->GetComponentInChildren<Timer>();
  }
  static std::string Text(const Timer* t) { return t->timerText->text; }
  static DateTime Now() { return WallClock::Now(); }
};

TEST_F(TimerTest, StartingSavesTheStartAsInvariantTextAndShowsTheTimeLeft) {
  Timer* timer = MakeEggTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->transform()->parent()->gameObject()->name(), "Egg") << "moved up one level";
  // The argument has to be a double to pick the overload that takes seconds instead of the one
  // that takes a target date.
  timer->SetTime(90.0, false, KEY);
  EXPECT_EQ(SavedData::GetString(KEY), "03/14/2026 10:00:00");
  EXPECT_EQ(SavedData::GetInt(std::string(KEY) + "CultureInvariant"), 1);
  EXPECT_TRUE(timer->started);
  EXPECT_TRUE(timer->showing);
  EXPECT_EQ(timer->cachedSaveDataKey(), KEY);
  EXPECT_DOUBLE_EQ(timer->totalTime, 90);
  EXPECT_EQ(Text(timer), "<mspace=0.6em>01:30");
  // Thirty seconds of frames take 90 s down to 60 s, so a third of the bar is filled.
  StepSeconds(30);
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 60);
  EXPECT_EQ(Text(timer), "<mspace=0.6em>01:00");
  EXPECT_FLOAT_EQ(timer->progressBar->transform()->localScale().x, 1.0f / 3);
}

TEST_F(TimerTest, TheTextShowsHoursOnlyWhenThereAreAny) {
  Timer* timer = MakeEggTimer();
  struct Case {
    double seconds;
    const char* text;
  };
  for (auto [seconds, text] : std::initializer_list<Case>{{3600.5, "01:00:00"},
                                                          {3599.5, "59:59"},
                                                          {3600 + 5 * 60 + 9, "01:05:09"},
                                                          {59, "00:59"},
                                                          {36000, "10:00:00"}}) {
    // This text rounds down, unlike the skip popup's: 3599.5 s reads 59:59 here and 01:00:00
    // there. Restarting the same widget for each row works because SetTime redraws at once.
    timer->SetTime(seconds, false, KEY);
    EXPECT_EQ(Text(timer), std::string("<mspace=0.6em>") + text) << seconds;
  }
  // SetText writes plain mm:ss without the spacing tag, and 125.5 s floors to 2 minutes and 5
  // seconds.
  timer->SetText(125.5f);
  EXPECT_EQ(Text(timer), "02:05");
}

TEST_F(TimerTest, TheWidgetBecomesTappableAndItsTouchBoxFollowsShowing) {
  Timer* timer = MakeEggTimer();
  // The collider and the Touchable are added in Start, so one frame has to run before they can be
  // looked up.
  Step();
  ASSERT_TRUE(timer->myCollider);
  EXPECT_TRUE(timer->myCollider->isTrigger());
  EXPECT_EQ(timer->myCollider->size(), engine::Vector2(1.25f, 0.8f));
  auto* touchable = timer->GetComponent<Touchable>();
  ASSERT_NE(touchable, nullptr);
  EXPECT_EQ(touchable->type, TouchableTypes::Timer);
  EXPECT_EQ(touchable->timer.get(), timer);
  EXPECT_EQ(timer->transform()->localScale(), engine::Vector3(1.1f, 1.1f, 1.1f));
  EXPECT_FLOAT_EQ(timer->timerText->transform()->localScale().x, 0.9f);
  EXPECT_FALSE(timer->myCollider->enabled()) << "idle and hidden";

  timer->SetTime(60.0, false, KEY);
  // SetTime turns showing on but leaves the box to the next Update.
  EXPECT_FALSE(timer->myCollider->enabled()) << "follows on the next frame";
  Step();
  EXPECT_TRUE(timer->myCollider->enabled());
  timer->Hide();
  // The visible parts are switched inside Hide itself, so they are checked before the next frame,
  // and the box after it.
  EXPECT_FALSE(timer->timerText->isVisible());
  EXPECT_FALSE(timer->box->GetComponent<engine::SpriteRenderer>()->isVisible());
  EXPECT_FALSE(timer->progressBar->transform()->parent()->gameObject()->activeSelf());
  Step();
  EXPECT_FALSE(timer->myCollider->enabled());
  timer->Show();
  EXPECT_TRUE(timer->timerText->isVisible());
  EXPECT_TRUE(timer->progressBar->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(TimerTest, IsDoneReportsTheEndOnce) {
  Timer* timer = MakeEggTimer();
  timer->SetTime(0.5, false, KEY);
  // The frames add up to exactly the countdown's length, which leaves 0 and shows that the end
  // needs a value below 0.
  StepSeconds(0.5);
  EXPECT_FALSE(timer->IsDone()) << "exactly 0 left is not yet done";
  Step();
  EXPECT_TRUE(timer->IsDone());
  EXPECT_FALSE(timer->started);
  EXPECT_FALSE(timer->IsDone());
  // The first report cleared the started flag, and the ten further frames show that nothing sets
  // it again.
  Step(10);
  EXPECT_FALSE(timer->IsDone()) << "the remaining time stays negative, but the end was reported";
}

TEST_F(TimerTest, SkippedMinutesCountOnlyTheirDifference) {
  Timer* timer = MakeEggTimer();
  timer->SetTime(3600.0, false, KEY);
  timer->SetSkipMinutes(20);
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 2400);
  timer->SetSkipMinutes(40);
  // The second call takes off only the 20 minutes added since the first: 3600 - 1200 - 1200 =
  // 1200.
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 1200) << "40 minutes in all";
  EXPECT_EQ(timer->skipMinutes(), 40);
  // Starting with load false resets the skipped minutes; loading would have kept them.
  timer->SetTime(600.0, false, KEY);
  EXPECT_EQ(timer->skipMinutes(), 0) << "a new start clears them";
}

// The egg saves its countdown; the child closes the game; two hours later the egg is loaded again and
// the countdown reports its end exactly once.
TEST_F(TimerTest, ASavedCountdownFiresOnceAfterARestartPastItsTarget) {
  Timer* timer = MakeEggTimer();
  timer->SetTime(3600.0, false, KEY);
  DateTime target = timer->targetTime;
  // The start has to be on disk before the restart, because the second launch can only find what
  // was saved.
  ASSERT_TRUE(SavedData::Save());
  Flush();

  RestartProcess();
  // Two hours pass with no frames at all, so only the wall clock can reveal that the one-hour
  // countdown is over.
  WallClock::Advance(2 * 3600);
  Launch();
  // The pointer from before the restart is replaced here and must not be used past this point.
  timer = MakeEggTimer();
  DateTime start;
  ASSERT_TRUE(CountdownDates::TryParseInvariant(SavedData::GetString(KEY), start));
  // The target is rebuilt as saved start plus duration, the way an owner would do it that stores
  // only the start and knows the length.
  timer->SetTime(start.AddSeconds(3600), true, KEY);
  EXPECT_EQ(timer->targetTime, target);
  EXPECT_EQ(timer->startTime, EngineFixture::StartTime());
  EXPECT_DOUBLE_EQ(timer->totalTime, 3600);
  // The target was 3600 s after the start and 7200 s have passed, so the remaining time is an hour
  // below 0.
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), -3600);
  Step();
  int fired = 0;
  for (int i = 0; i < 5; ++i) {
    // IsDone is asked before the events, so every reload attempt meets a countdown that has
    // already ended. If Reload went on regardless, SetTime would mark it started again and the
    // count would go above 1.
    fired += timer->IsDone() ? 1 : 0;
    engine::Engine::SendApplicationFocus(false);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationFocus(true);
    engine::Engine::SendApplicationPause(false);
    // A frame between the rounds clears the per-frame reload flag, so each round tests the started
    // check and not that flag.
    Step();
  }
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->started) << "regaining focus does not restart an ended countdown";
}

TEST_F(TimerTest, ResumingRecomputesTheTimeLeftFromTheWallClockOnce) {
  Timer* timer = MakeEggTimer();
  timer->SetTime(7200.0, false, KEY);
  timer->SetSkipMinutes(20);
  // This frame moves both the countdown and the wall clock, which is why one FRAME is subtracted
  // in the expected value below.
  Step();
  // The application is in the background for an hour: no frames run.
  engine::Engine::SendApplicationPause(true);
  WallClock::Advance(3600);
  // Focus arrives first and does the reload: 7200 s less the hour away and the 1200 skipped
  // seconds leaves 2400, less that one frame.
  engine::Engine::SendApplicationFocus(true);
  EXPECT_TRUE(timer->timerWasResetThisFrame);
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 7200 - 3600 - 1200 - static_cast<float>(FRAME));
  timer->remainingTime = 5;  // a second reload in the same frame would overwrite this
  // The resume event comes in the same frame, so Reload returns early and the 5 set by hand
  // survives.
  engine::Engine::SendApplicationPause(false);
  EXPECT_FLOAT_EQ(timer->GetRemainingTime(), 5);
  Step();
  // Update cleared the flag, so the next focus or resume event can reload again.
  EXPECT_FALSE(timer->timerWasResetThisFrame);
}

TEST_F(TimerTest, ResumingKeepsAHiddenCountdownHidden) {
  Timer* timer = MakeEggTimer();
  timer->SetTime(600.0, false, KEY);
  timer->Hide();
  Step();
  // The reload passes through SetTime, which switches showing on, so this fails if Reload does not
  // put the hidden state back.
  engine::Engine::SendApplicationFocus(true);
  EXPECT_FALSE(timer->showing);
  Step();
  EXPECT_FALSE(timer->myCollider->enabled());
  // Hidden does not mean stopped: the countdown keeps running without its display.
  EXPECT_TRUE(timer->started);
}

// Starts saved before the flag keys existed are text in the culture the device had then.
TEST_F(TimerTest, AStartWithoutTheFlagIsReadAsAnOldSave) {
  engine::Application::Facts().cultureName = "de-DE";
  SavedData::SetString(KEY, "14.03.2026 09:00:00");
  Timer* timer = MakeEggTimer();
  timer->SetTime(Now().AddSeconds(600), true, KEY);
  EXPECT_EQ(timer->startTime, DateTime::FromParts(2026, 3, 14, 9, 0, 0));
  // The start is an hour before now and the target ten minutes after it: 3600 + 600 = 4200 s.
  EXPECT_DOUBLE_EQ(timer->totalTime, 4200);
  EXPECT_EQ(timer->skipMinutes(), 0);
}

// A start without its flag is an old save even when it would also read as invariant text: on a day-first
// device "05/03/2026" is 5 March, not 3 May.
TEST_F(TimerTest, AMissingFlagMeansAnOldSaveNotInvariantText) {
  engine::Application::Facts().cultureName = "en-GB";
  SavedData::SetString(KEY, "05/03/2026 09:00:00");
  Timer* timer = MakeEggTimer();
  // Neither the key's own flag nor the global egg flag is set, so the text goes straight to the
  // tolerant parser and is read in the device's day-first culture.
  timer->SetTime(Now().AddSeconds(600), true, KEY);
  EXPECT_EQ(timer->startTime, DateTime::FromParts(2026, 3, 5, 9, 0, 0));
}

TEST_F(TimerTest, AFlaggedStartThatIsNotInvariantTextIsReadAsAnOldSave) {
  engine::Application::Facts().cultureName = "de-DE";
  SavedData::SetString(KEY, "14.03.2026 09:00:00");
  // The flag claims invariant text, but 14 cannot be a month. The invariant parse fails, one
  // warning is logged, and the tolerant parser reads the date in the German culture.
  SavedData::SetInt(std::string(KEY) + "CultureInvariant", 1);
  Timer* timer = MakeEggTimer();
  timer->SetTime(Now().AddSeconds(600), true, KEY);
  EXPECT_EQ(timer->startTime, DateTime::FromParts(2026, 3, 14, 9, 0, 0));
  EXPECT_TRUE(LogContains("Timer::SetTime: not invariant date text, read as an old save: \"14.03.2026 09:00:00\""));
}

TEST_F(TimerTest, TheGlobalEggFlagMarksStartsAsInvariant) {
  SavedData::SetString(KEY, "03/10/2026 09:00:00");
  // The key's own flag stays unset, so the global one alone has to select the invariant reading.
  SavedData::SetInt("EggTimerCultureInvariant", 1);
  engine::Application::Facts().cultureName = "en-GB";  // would read 3 October
  Timer* timer = MakeEggTimer();
  timer->SetTime(Now().AddSeconds(600), true, KEY);
  EXPECT_EQ(timer->startTime, DateTime::FromParts(2026, 3, 10, 9, 0, 0));
}

TEST_F(TimerTest, AnUnreadableStartIsNow) {
  struct Case {
    const char* text;
    int flag;
  };
  // The flagged rows try the invariant parser before the tolerant one, and the unflagged row goes
  // to the tolerant one directly. All of them end at now.
  for (auto [text, flag] : std::initializer_list<Case>{{"not a date", 1}, {"not a date", 0}, {"", 1}}) {
    SavedData::SetString(KEY, text);
    SavedData::SetInt(std::string(KEY) + "CultureInvariant", flag);
    Timer* timer = MakeEggTimer();
    timer->SetTime(Now().AddSeconds(600), true, KEY);
    EXPECT_EQ(timer->startTime, Now()) << text << " " << flag;
    // With the start at now, the total is just the 600 s to the target, so the bar would begin
    // empty.
    EXPECT_DOUBLE_EQ(timer->totalTime, 600);
  }
  // Only a flagged row can produce this line, since text without a flag is not tried as invariant.
  EXPECT_TRUE(LogContains("Timer::SetTime: not invariant date text, read as an old save: \"not a date\""));
}

}  // namespace
