/*
 * Tests the track logic alone, on a small puppet written as text, and then the SkeletonAnimation
 * component on scenes and packaged content. In the first group the fixture's listeners write
 * notifications to trace as animation name plus what happened, and Run or Clock advance the state
 * by fixed frames, so a test can compare both the order of notifications and the frame of a
 * change. The second group steps the engine instead.
 */
#include "engine/skeleton/animation_state.h"

#include <string>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// The keys make poses easy to predict: during walk the leg's rotation is 64 times the animation
// time, and during wave the arm's y is twice the time. Kick holds the leg at -30 and so competes
// with walk for that bone.
const char* const PUPPET = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "leg", "parent": "root"}],
  "animations": {
    "walk": {"duration": 1, "bones": {"leg": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 64}]},
             "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step"}]},
    "wave": {"duration": 0.5, "bones": {"arm": [{"time": 0, "y": 0}, {"time": 0.5, "y": 1}]}},
    "kick": {"duration": 0.25, "bones": {"leg": [{"time": 0, "rotation": -30}]}}
  }})";

// A power of two, so these sums of frames are exact in float and a boundary such as 0.25 is hit
// exactly after 16 frames.
constexpr float DT = 1.0f / 64;

class AnimationStateTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    data = SkeletonData::FromText("Puppet", PUPPET);
    ASSERT_TRUE(data);
    state = std::make_unique<AnimationState>(data);
    state->Start.Add([this](TrackEntry* e) { Note(e, "start"); });
    state->End.Add([this](TrackEntry* e) { Note(e, "end"); });
    state->Complete.Add([this](TrackEntry* e) { Note(e, "complete"); });
    state->Event.Add([this](TrackEntry* e, const AnimationEvent& ev) { Note(e, ev.name); });
  }
  void Note(TrackEntry* e, const std::string& what) { trace.push_back(e->animationName() + " " + what); }
  // Updates in frames of DT until `seconds` have passed.
  void Run(float seconds) {
    // The margin of half a frame rounds to whole frames: Run(0.25) makes 16 updates and Run(0)
    // none.
    for (float t = 0; t + DT / 2 < seconds; t += DT) state->Update(DT);
  }
  // Returns the time of the updates made before the condition first held, 0 if it held from the
  // start, or -1 after maxFrames checks.
  float Clock(const std::function<bool()>& until, int maxFrames = 1000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (until()) return frame * DT;
      state->Update(DT);
    }
    return -1;
  }

  std::shared_ptr<const SkeletonData> data;
  std::unique_ptr<AnimationState> state;
  std::vector<std::string> trace;
};

TEST_F(AnimationStateTest, SetAnimationReplacesAtOnce) {
  auto walk = state->SetAnimation(0, "walk", true);
  ASSERT_TRUE(walk);
  EXPECT_EQ(state->GetCurrent(0), walk);
  auto wave = state->SetAnimation(0, "wave", false);
  EXPECT_EQ(state->GetCurrent(0), wave);
  // No Update was needed: SetAnimation delivers its notifications before it returns.
  EXPECT_EQ(trace, (std::vector<std::string>{"walk start", "walk end", "wave start"}));
  EXPECT_FALSE(state->GetCurrent(1)) << "other tracks stay empty";
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackGivesNull) {
  EXPECT_FALSE(state->SetAnimation(0, "fly", false));
  EXPECT_TRUE(LogContains("AnimationState::SetAnimation: Puppet has no animation fly"));
  // The name is known, so the call gets past the lookup and it is the track that is refused.
  EXPECT_FALSE(state->AddAnimation(-1, "walk", false, 0));
  EXPECT_TRUE(LogContains("AnimationState::AddAnimation: no track -1"));
}

TEST_F(AnimationStateTest, OnceCompletesOnceAndHoldsItsLastPose) {
  auto kick = state->SetAnimation(0, "kick", false);
  // Fifteen frames reach 0.234375, one frame short of kick's length of 0.25.
  Run(0.25f - DT);
  EXPECT_FALSE(kick->isComplete());
  Run(1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "kick complete"), 1);
  EXPECT_EQ(state->GetCurrent(0), kick) << "stays current after its end";
}

TEST_F(AnimationStateTest, LoopCompletesEveryPassWithItsEvents) {
  state->SetAnimation(0, "walk", true);
  // 127 frames stop one short of the end of the second pass, so the events of two passes are in
  // but only one completion.
  Run(2 - DT);
  EXPECT_EQ(trace, (std::vector<std::string>{"walk start", "walk step", "walk step", "walk complete", "walk step",
                                             "walk step"}));
  // This frame lands on 2 exactly, both the end of the second pass and time 0 of the third, so it
  // raises two notifications.
  Run(DT);
  EXPECT_EQ(trace.back(), "walk step") << "the next pass begins where the last one completes";
  EXPECT_EQ(trace[trace.size() - 2], "walk complete");
}

TEST_F(AnimationStateTest, QueueRuleForDelays) {
  struct Case {
    const char* first;
    bool loop;
    float playedBeforeAdd;
    float delay;
    float startsAt;  // seconds after the add
  };
  for (auto c : std::initializer_list<Case>{
           {"walk", false, 0, 0, 1},         // from the end of the entry before
           {"walk", false, 0, -0.25f, 0.75f},  // a quarter second before that end
           {"walk", false, 0.25f, 0.5f, 0.25f},  // a positive delay counts from the start of the entry before
           {"walk", true, 1.25f, 0, 0.75f},   // a loop: the end of its current pass
           {"walk", true, 0.25f, -0.5f, 0.25f},
           {"walk", false, 1.5f, 0, DT},      // already past its end: with the next update
       }) {
    state->ClearTracks();
    auto first = state->SetAnimation(0, c.first, c.loop);
    Run(c.playedBeforeAdd);
    auto queued = state->AddAnimation(0, "wave", false, c.delay);
    EXPECT_EQ(state->GetCurrent(0), first) << "waits behind the current entry";
    EXPECT_EQ(first->next(), queued);
    // Clock counts from the add. In the fourth case the switch lies at 2 on walk's track time and
    // 1.25 has been played, which leaves 0.75.
    float at = Clock([&] { return state->GetCurrent(0) == queued; });
    EXPECT_FLOAT_EQ(at, c.startsAt) << c.loop << " " << c.playedBeforeAdd << " " << c.delay;
  }
}

TEST_F(AnimationStateTest, QueuedEntryKeepsTheTimeLeftOverFromItsSwitch) {
  auto walk = state->SetAnimation(0, "walk", false);
  auto wave = state->AddAnimation(0, "wave", false, 0);
  // Walk uses 1 second up to its end, and wave receives the remaining 0.25 within the same update.
  state->Update(1.25f);
  EXPECT_EQ(state->GetCurrent(0), wave);
  EXPECT_FLOAT_EQ(wave->trackTime(), 0.25f);
  EXPECT_FLOAT_EQ(walk->trackTime(), 1);
}

TEST_F(AnimationStateTest, EmptyTrackWaitsForTheDelayOfItsFirstEntry) {
  Skeleton skeleton(data);
  auto wave = state->AddAnimation(2, "wave", false, 0.5f);
  EXPECT_EQ(state->GetCurrent(2), wave);
  // Of the 0.75 seconds the delay takes 0.5, so wave has played 0.25 and puts the arm at 0.5.
  Run(0.75f);
  EXPECT_FLOAT_EQ(wave->trackTime(), 0.25f);
  state->Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->y, 0.5f);
}

TEST_F(AnimationStateTest, CompletionAndEndEventsInOrderAcrossAQueue) {
  auto walk = state->SetAnimation(0, "walk", false);
  std::vector<std::string> own;
  walk->Complete.Add([&](TrackEntry*) { own.push_back("walk's own complete"); });
  state->AddAnimation(0, "kick", false, 0);
  state->AddAnimation(0, "wave", false, 0);
  // Walk ends at 1, kick at 1.25, and wave completes at 1.75. Wave has no successor, so it raises
  // no end.
  Run(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"walk start", "walk step", "walk step", "walk complete", "walk end",
                                             "kick start", "kick complete", "kick end", "wave start",
                                             "wave complete"}));
  EXPECT_EQ(own, (std::vector<std::string>{"walk's own complete"}));
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeStateListenersAndCanBeRemoved) {
  auto kick = state->SetAnimation(0, "kick", false);
  trace.clear();
  int id = kick->Complete.Add([&](TrackEntry*) { trace.push_back("entry listener"); });
  int stateId = state->Complete.Add([&](TrackEntry*) { trace.push_back("second state listener"); });
  // Only the listener added again may answer; a removal without effect would show its line twice.
  kick->Complete.Remove(id);
  int again = kick->Complete.Add([&](TrackEntry*) { trace.push_back("entry listener"); });
  (void)again;
  state->Complete.Remove(stateId);
  Run(0.25f);
  EXPECT_EQ(trace, (std::vector<std::string>{"entry listener", "kick complete"}));
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsWhileNotified) {
  state->Complete.Add([this](TrackEntry* e) {
    // This call runs inside a drain, so its own Drain returns at once and the outer one delivers
    // the end and the start.
    if (e->animationName() == "kick") state->SetAnimation(0, "walk", true);
  });
  state->SetAnimation(0, "kick", false);
  Run(0.25f);
  ASSERT_TRUE(state->GetCurrent(0));
  EXPECT_EQ(state->GetCurrent(0)->animationName(), "walk");
}

TEST_F(AnimationStateTest, TimeScalesOfEntryAndState) {
  struct Case {
    float entryScale;
    float stateScale;
    float completesAt;
  };
  for (auto [entryScale, stateScale, completesAt] :
       std::initializer_list<Case>{{1, 1, 1}, {2, 1, 0.5f}, {1, 0.5f, 2}, {2, 0.25f, 2}}) {
    state->ClearTracks();
    state->timeScale = stateScale;
    auto walk = state->SetAnimation(0, "walk", false);
    walk->timeScale = entryScale;
    // The two scales multiply: at 2 and 0.25 walk moves at half speed and needs 2 seconds for its
    // length of 1.
    EXPECT_FLOAT_EQ(Clock([&] { return walk->isComplete(); }), completesAt) << entryScale << " " << stateScale;
  }
}

TEST_F(AnimationStateTest, ZeroTimeScaleHoldsTheEntryAndItsQueue) {
  auto walk = state->SetAnimation(0, "walk", false);
  auto wave = state->AddAnimation(0, "wave", false, 0);
  // Wave waits for time 1 on walk's own clock, so stopping walk also stops the queue.
  walk->timeScale = 0;
  Run(3);
  EXPECT_EQ(state->GetCurrent(0), walk);
  EXPECT_FLOAT_EQ(walk->trackTime(), 0);
  walk->timeScale = 1;
  Run(1);
  EXPECT_EQ(state->GetCurrent(0), wave);
}

TEST_F(AnimationStateTest, EmptyAnimationCompletesAtOnceAndKeysNothing) {
  Skeleton skeleton(data);
  skeleton.FindBone("leg")->rotation = 12;
  auto empty = state->SetEmptyAnimation(1);
  EXPECT_EQ(empty->animationName(), "<empty>");
  // An update by 0 is enough, because the first step counts from before time 0 and so reaches a
  // length of 0.
  state->Update(0);
  state->Apply(skeleton);
  EXPECT_TRUE(empty->isComplete());
  EXPECT_FLOAT_EQ(skeleton.FindBone("leg")->rotation, 12);
}

TEST_F(AnimationStateTest, ClearTrackEndsItsEntryAndDropsItsQueueButKeepsThePose) {
  Skeleton skeleton(data);
  state->SetAnimation(0, "walk", false);
  state->AddAnimation(0, "wave", false, 0);
  Run(0.5f);
  state->Apply(skeleton);
  trace.clear();
  state->ClearTrack(0);
  EXPECT_FALSE(state->GetCurrent(0));
  EXPECT_EQ(trace, (std::vector<std::string>{"walk end"}));
  Run(2);
  EXPECT_EQ(trace.size(), 1u) << "the dropped queue never starts";
  state->Apply(skeleton);
  // The value comes from the Apply at time 0.5, where 64 * 0.5 is 32; the later Apply finds no
  // current entry and changes nothing.
  EXPECT_FLOAT_EQ(skeleton.FindBone("leg")->rotation, 32);
}

TEST_F(AnimationStateTest, HigherTracksWinOnTheBonesTheyShare) {
  Skeleton skeleton(data);
  state->SetAnimation(0, "walk", true);
  state->SetAnimation(1, "kick", false);
  state->SetAnimation(2, "wave", false);
  Run(0.25f);
  state->Apply(skeleton);
  // Walk alone would put the leg at 16 here; kick is applied after it and overwrites that.
  EXPECT_FLOAT_EQ(skeleton.FindBone("leg")->rotation, -30);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->y, 0.5f);
}

class SkeletonAnimationTest : public testing::EngineFixture {};

TEST_F(SkeletonAnimationTest, PackagedIntroReachesItsLoopThroughItsEvents) {
  LoadScene(R"({"objects": [{"name": "Logo", "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": "PipwickIntro", "startingAnimation": "intro"}]}]})");
  auto* logo = FindObjectOfType<SkeletonAnimation>();
  ASSERT_TRUE(logo && logo->valid());
  EXPECT_EQ(logo->AnimationName(), "intro");
  std::vector<std::pair<std::string, double>> events;
  logo->state()->Event.Add([&](TrackEntry*, const AnimationEvent& e) { events.push_back({e.name, Time::time()}); });
  // Declared ahead of the listener, which captures it by reference and reads it only when it runs,
  // after Add has returned the value.
  int id = 0;
  id = logo->state()->Complete.Add([&](TrackEntry*) {
    logo->state()->SetAnimation(0, "introLoop", true);
    // Without the removal, each completed pass of introLoop would set the animation again from
    // time 0.
    logo->state()->Complete.Remove(id);
  });
  // Stops one frame before 2.75, where the intro is expected to complete, so the single step that
  // follows makes the change.
  StepSeconds(2.75 - FRAME);
  EXPECT_EQ(logo->AnimationName(), "intro");
  Step();
  EXPECT_EQ(logo->AnimationName(), "introLoop");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "sound");
  EXPECT_EQ(events[1].first, "loader");
  EXPECT_NEAR(events[1].second, 1.25, FRAME);
  EXPECT_EQ(events[2].first, "wink");
  StepSeconds(4);
  EXPECT_EQ(logo->AnimationName(), "introLoop") << "the loop goes on";
}

TEST_F(SkeletonAnimationTest, ComponentTimeScaleAndGameTimeDriveIt) {
  LoadScene(R"({"objects": [{"name": "Title", "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": "Title", "startingAnimation": "appear", "timeScale": 2}]}]})");
  auto* title = FindObjectOfType<SkeletonAnimation>();
  ASSERT_TRUE(title->valid());
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(title->state()->GetCurrent(0)->trackTime(), 0.5f);
  Time::SetTimeScale(0.5);
  // The game's time scale multiplies in as well: 0.25 * 0.5 * 2 adds 0.25 to the 0.5 already
  // played.
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(title->state()->GetCurrent(0)->trackTime(), 0.75f);
}

TEST_F(SkeletonAnimationTest, BonePositionsFollowTheObject) {
  LoadScene(R"({"objects": [{"name": "Title", "position": [10, 0, 0], "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": "Title"}]}]})");
  auto* title = FindObjectOfType<SkeletonAnimation>();
  Vector3 head = title->BoneWorldPosition("pet_head");
  // The object's x of 10 shifts the bone's -2.2; the object's y is 0, so the expected y is the
  // bone's own.
  EXPECT_NEAR(head.x, 10 - 2.2, 1e-4);
  EXPECT_NEAR(head.y, -1.4 + 0.9, 1e-4);
}

TEST_F(SkeletonAnimationTest, MissingDataLeavesAnInvalidComponentThatDoesNothing) {
  LoadScene(R"({"objects": [{"name": "Ghost", "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": "Ghost", "startingAnimation": "boo"}]}]})");
  auto* ghost = FindObjectOfType<SkeletonAnimation>();
  EXPECT_FALSE(ghost->valid());
  EXPECT_EQ(ghost->AnimationName(), "");
  Step(3);
  EXPECT_TRUE(LogContains("SkeletonData: no skeleton data Ghost"));
}

TEST_F(SkeletonAnimationTest, AnimationReferencesResolveFromContent) {
  // No scene is loaded here: the reference finds its animation by data name and animation name,
  // and an unknown animation gives null with a log line.
  AnimationReference loop("PipwickIntro", "introLoop");
  ASSERT_TRUE(loop.animation());
  EXPECT_FLOAT_EQ(loop.animation()->duration, 1.5f);
  EXPECT_FALSE(AnimationReference("PipwickIntro", "outro").animation());
  EXPECT_TRUE(LogContains("AnimationReference: PipwickIntro has no animation outro"));
}

}  // namespace
}  // namespace engine
