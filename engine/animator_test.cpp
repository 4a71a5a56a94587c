/*
 * Drives animators built from JSON content through fixed frame steps and checks which clip plays,
 * how far it has got and which events and transitions follow. Eight steps come to 0.125 s, so one
 * step is 1/64 s, and the times under test are exact binary fractions that can be compared for
 * equality. A test alternates calls such as `Play` or `SetTrigger` with `Step`, because clip time
 * moves and triggers are taken only in the frame step.
 */
#include "engine/animator.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class AnimatorTest : public testing::EngineFixture {
 protected:
  Animator* MakeAnimator() {
    GameObject* go = Instantiate(R"({"objects": [{"name": "Bottle", "components": [{"type": "Animator", "clips": [
        {"name": "Attention", "length": 0.5}, {"name": "Wobble", "length": 0.25, "loop": true}]}]}]})");
    return go ? go->GetComponent<Animator>() : nullptr;
  }
};

TEST_F(AnimatorTest, PlaysAClipFromContentUntilItsLengthAndTellsSinceWhen) {
  Animator* animator = MakeAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->ClipLength("Attention"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("Missing"), -1);
  EXPECT_EQ(animator->currentClipName(), "");
  Step(8);  // 0.125 s
  // Playing after 8 steps rather than at once makes the start time differ from 0, so it has to
  // come from the game clock.
  ASSERT_TRUE(animator->Play("Attention"));
  EXPECT_DOUBLE_EQ(animator->playingSince(), 0.125);
  // 31 steps are 31/64 = 0.484375 s, one step short of the 0.5 s length, which pins the end to its
  // exact frame.
  Step(31);
  EXPECT_TRUE(animator->IsPlaying());
  Step(1);  // 0.5 s of clip
  EXPECT_FALSE(animator->IsPlaying());
  Step(8);
  EXPECT_EQ(animator->currentClipName(), "Attention") << "a finished clip stays the current one";
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0.5) << "and holds at its end";

  // A failed `Play` must leave the finished clip current and must not add to the play count.
  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_TRUE(LogContains("Animator::Play: Bottle has no clip Missing"));
  EXPECT_EQ(animator->currentClipName(), "Attention");
  EXPECT_EQ(animator->playCount(), 1);
}

TEST_F(AnimatorTest, ClipTimeRunsOnlyWhileEnabledAndLoopingClipsNeverEnd) {
  Animator* animator = MakeAnimator();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->Play("Wobble"));
  Step(8);
  animator->SetEnabled(false);
  Step(16);
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0.125);
  animator->SetEnabled(true);
  // 64 steps add 1 s to the 0.125 s kept while disabled: 1.125 s is four and a half passes of the
  // 0.25 s clip, so clip time does not wrap.
  Step(64);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_DOUBLE_EQ(animator->clipTime(), 1.125);
  animator->Play("Wobble");
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0) << "playing again starts from the beginning";
  animator->Stop();
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(animator->currentClip(), nullptr);
}

// A trick board: "Idle" loops with an event every pass, "Trick" fires two events and leads to the state the
// int parameter "trickNum" names, else to "Idle"; "Flip" leads back to "Idle".
class TrickAnimatorTest : public testing::EngineFixture {
 protected:
  Animator* MakeAnimator() {
    // "Trick" lists its later event first, so firing in time order has to come from the animator
    // and not from the content. "Flip" has its event exactly at its length, the edge where the
    // transition could swallow it.
    GameObject* go = Instantiate(R"({"objects": [{"name": "Board", "components": [{"type": "Animator",
        "parameters": {"trickNum": 0, "air": false}, "defaultState": "Idle", "clips": [
        {"name": "Idle", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Cycle"}]},
        {"name": "Trick", "length": 0.25, "events": [{"time": 0.125, "function": "Turn", "int": -1},
                                                     {"time": 0, "function": "Turn", "int": 1}],
         "next": "Idle", "nextBy": {"parameter": "trickNum", "states": {"2": "Flip"}}},
        {"name": "Flip", "length": 0.125, "events": [{"time": 0.125, "function": "Land", "string": "soft"}],
         "next": "Idle"}]}]}]})");
    return go ? go->GetComponent<Animator>() : nullptr;
  }
  std::vector<std::string> calls;
  // Declared after `calls` and so destroyed before it: the handlers that write to `calls` go
  // first.
  std::vector<Subscription> subscriptions;
  void Listen(Animator* a) {
    for (const char* f : {"Cycle", "Turn", "Land"})
      subscriptions.push_back(a->RegisterEvent(f, [this, f](const AnimatorEvent& e) {
        // The int and the string run together: "Turn" with -1 gives "Turn -1", and "Land" with the
        // default 0 and "soft" gives "Land 0soft".
        calls.push_back(std::string(f) + " " + std::to_string(e.intParameter) + e.stringParameter);
      }));
  }
};

TEST_F(TrickAnimatorTest, EventsFireOncePerPassInTimeOrderAndTheIntParameterChoosesTheNextState) {
  Animator* a = MakeAnimator();
  ASSERT_NE(a, nullptr);
  Listen(a);
  EXPECT_EQ(a->currentClipName(), "Idle") << "the default state plays from the start";
  Step(32);  // 0.5 s: one pass, its event at 0.25
  Step(32);
  EXPECT_EQ(calls, (std::vector<std::string>{"Cycle 0", "Cycle 0"}));
  EXPECT_DOUBLE_EQ(a->clipTime(), 1.0);

  // Only the value 2 is listed in "nextBy"; 0 and 7 are not, so they fall back to "next", which is
  // "Idle".
  for (auto [trick, after] : std::initializer_list<std::pair<int, const char*>>{{0, "Idle"}, {2, "Flip"}, {7, "Idle"}}) {
    calls.clear();
    a->SetInteger("trickNum", trick);
    // In the third round this cuts short the "Flip" that the second round had just entered, so
    // that "Flip" never reaches its "Land".
    ASSERT_TRUE(a->Play("Trick"));
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Turn 1"})) << "the event at 0 fires on the first step";
    Step(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"Turn 1", "Turn -1"})) << trick;
    EXPECT_EQ(a->currentClipName(), "Trick");
    Step(8);  // 0.25 s: the trick ends on this frame and the next state begins
    EXPECT_EQ(a->currentClipName(), after) << trick;
    // The 16 steps end exactly on the clip's 0.25 s, so no time is left over and the next state
    // starts at the current game time.
    EXPECT_DOUBLE_EQ(a->playingSince(), Time::time()) << trick;
  }
  calls.clear();
  a->SetInteger("trickNum", 2);
  a->Play("Trick");
  Step(16);
  EXPECT_EQ(a->currentClipName(), "Flip");
  Step(8);  // the flip's event at its very end, then back to idle
  EXPECT_EQ(calls, (std::vector<std::string>{"Turn 1", "Turn -1", "Land 0soft"}));
  EXPECT_EQ(a->currentClipName(), "Idle");
  EXPECT_EQ(a->history(), (std::vector<std::string>{"Idle", "Trick", "Idle", "Trick", "Flip", "Trick", "Idle", "Trick",
                                                     "Flip", "Idle"}));
  EXPECT_EQ(a->GetInteger("trickNum"), 2);
  EXPECT_FALSE(a->GetBool("air"));
  a->SetBool("air", true);
  EXPECT_TRUE(a->GetBool("air"));
  EXPECT_EQ(a->GetInteger("unknown"), 0);
}

TEST_F(TrickAnimatorTest, StoppedOrUnheardItCallsNothingAndTellsOnceOfAnEventNoOneTakes) {
  Animator* a = MakeAnimator();
  ASSERT_NE(a, nullptr);
  Step(64);
  EXPECT_TRUE(LogContains("Animator: Board clip Idle: no receiver for the event Cycle"));
  int warnings = 0;
  // Counts the warnings of the whole log, so an unrelated one would fail the test too.
  for (auto& e : Log::History()) warnings += e.type == LogType::Warning;
  EXPECT_EQ(warnings, 1) << "two passes, one line";
  Listen(a);
  a->Stop();
  EXPECT_FALSE(a->running());
  Step(64);
  EXPECT_TRUE(calls.empty());
  // Runs the clip again so that its events come due; the handles are dropped before the first
  // step, so none may reach `calls`.
  a->Play("Idle");
  subscriptions.clear();  // the receiver goes
  Step(64);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class TriggerAnimatorTest : public testing::EngineFixture {
 protected:
  Animator* MakeAnimator() {
    // "Shoot" is named by both "anyState" and "Idle" with different targets, so the state entered
    // tells which transition won. Without a "defaultState" the animator begins stopped.
    GameObject* go = Instantiate(R"({"objects": [{"name": "Cannon", "components": [{"type": "Animator",
        "anyState": {"Shoot": "Fire", "Broken": "Missing"}, "clips": [
        {"name": "Idle", "length": 1, "loop": true, "onTrigger": {"Shoot": "Recoil"}},
        {"name": "Recoil", "length": 0.25, "next": "Idle"},
        {"name": "Fire", "length": 0.25, "events": [{"time": 0, "function": "Flash"}]}]}]}]})");
    return go ? go->GetComponent<Animator>() : nullptr;
  }
};

TEST_F(TriggerAnimatorTest, ATriggerIsTakenOnceByTheClipsOwnTransitionOrFromAnyState) {
  Animator* a = MakeAnimator();
  ASSERT_NE(a, nullptr);
  int flashes = 0;
  Subscription s = a->RegisterEvent("Flash", [&](const AnimatorEvent&) { ++flashes; });

  // Stopped: "anyState" starts it, and the state's event at 0 fires in that same step.
  a->SetTrigger("Shoot");
  EXPECT_TRUE(a->GetTrigger("Shoot"));
  Step();
  EXPECT_EQ(a->currentClipName(), "Fire");
  EXPECT_FALSE(a->GetTrigger("Shoot"));
  EXPECT_EQ(flashes, 1);

  // From Idle the clip's own transition wins over "anyState"; one trigger set twice is taken once.
  a->Play("Idle");
  Step();
  a->SetTrigger("Shoot");
  a->SetTrigger("Shoot");
  Step();
  EXPECT_EQ(a->currentClipName(), "Recoil");
  // A second "Shoot" left over would show here: "Recoil" names no trigger of its own, so
  // "anyState" would lead on to "Fire" and add it to the history.
  Step(16);
  EXPECT_EQ(a->currentClipName(), "Idle");
  EXPECT_EQ(a->history(), (std::vector<std::string>{"Fire", "Idle", "Recoil", "Idle"}));

  // A trigger whose state is missing, or that nothing names, stays set and changes nothing; a reset one is gone.
  a->SetTrigger("Broken");
  a->SetTrigger("Jump");
  Step(2);
  EXPECT_EQ(a->currentClipName(), "Idle");
  EXPECT_TRUE(a->GetTrigger("Broken"));
  EXPECT_TRUE(a->GetTrigger("Jump"));
  a->ResetTrigger("Jump");
  EXPECT_FALSE(a->GetTrigger("Jump"));
  // "Flash" belongs to "Fire", so a count still at 1 shows that neither leftover trigger led
  // there.
  EXPECT_EQ(flashes, 1);
}

}  // namespace
}  // namespace engine
