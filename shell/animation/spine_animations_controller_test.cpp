/*
 * Checks the track driver on a small skeleton written as text, stepping frames and reading track
 * entries, bones and the log. The fixture binds Idle and Run to track 0, Wag to track 1 and Eat to
 * track 2, so the first two replace each other while Wag runs beside them. Expected times are the
 * animation lengths in the text divided by the speed in force. The last two tests load scenes of
 * their own, for references read from content and for the preloader.
 */
#include "shell/animation/spine_animations_controller.h"

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/testing/engine_fixture.h"
#include "shell/animation/spine_preloader.h"
#include "shell/shell_components.h"

namespace {

using engine::AnimationReference;
using engine::TrackEntry;

// Each bone shows which track is posing it: Run turns only the body and Wag only the tail. Wag
// starts at rotation 10 while the setup pose has 0, so a tail above 10 proves that Wag is at work.
// Eat moves no bone and carries just an event halfway through.
const char* const PET = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}, {"name": "tail", "parent": "body"}],
  "animations": {
    "Idle": {"duration": 1, "bones": {"body": [{"time": 0, "y": 1}, {"time": 1, "y": 1.5}]}},
    "Run": {"duration": 0.5, "bones": {"body": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 20}]}},
    "Wag": {"duration": 0.5, "bones": {"tail": [{"time": 0, "rotation": 10}, {"time": 0.5, "rotation": 40}]}},
    "Eat": {"duration": 1, "events": [{"time": 0.5, "name": "bite"}]}
  }})";

// Holds an animation reference set in content, as the game's animation lists do.
class RefHolder : public engine::Component {
 public:
  AnimationReference ani;
  void Load(const engine::Values& values) override { values.Get("ani", ani); }
};

class SpineAnimationsControllerTest : public engine::testing::EngineFixture {
 protected:
  // Scene text names components by type, so these must be registered before a scene that uses them
  // is loaded.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
    engine::ComponentRegistry::Register<RefHolder>("RefHolder");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // The data is made under the name "Pet" first, because the scene's component and the
    // references from `Ref` both look it up by that name.
    ASSERT_TRUE(engine::SkeletonData::FromText("Pet", PET));
    LoadScene(R"({"objects": [{"name": "Pet", "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Pet"}]}]})");
    skeleton = engine::FindObjectOfType<engine::SkeletonAnimation>();
    ASSERT_TRUE(skeleton && skeleton->valid());
    driver = std::make_unique<SpineAnimationsController>(skeleton);
    // Explicit numbers put Idle and Run on the same track; automatic numbering would have
    // separated them.
    idle = driver->AddRef(Ref("Idle"), 0);
    run = driver->AddRef(Ref("Run"), 0);
    wag = driver->AddRef(Ref("Wag"), 1);
    eat = driver->AddRef(Ref("Eat"), 2);
  }
  static AnimationReference Ref(const char* name) { return AnimationReference("Pet", name); }
  engine::AnimationState* state() { return skeleton->state(); }
  engine::Bone* Bone(const char* name) { return skeleton->skeleton()->FindBone(name); }

  engine::SkeletonAnimation* skeleton = nullptr;
  std::unique_ptr<SpineAnimationsController> driver;
  SpineAni idle, run, wag, eat;
};

TEST_F(SpineAnimationsControllerTest, AddRefBindsTracksAndMovesTheNextFreeOne) {
  // A new driver is needed because the fixture's bindings have already moved its own counter to 3.
  SpineAnimationsController fresh(skeleton);
  EXPECT_EQ(fresh.aniInd, 0);
  EXPECT_TRUE(fresh.tracks.empty());
  EXPECT_EQ(fresh.AddRef(Ref("Idle"), 2).ind, 2);
  EXPECT_EQ(fresh.aniInd, 3);
  EXPECT_EQ(fresh.AddRef(Ref("Run")).ind, 3);
  EXPECT_EQ(fresh.aniInd, 4);
  auto list = fresh.AddRef({Ref("Run"), Ref("Wag")}, 1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ind, 1);
  EXPECT_EQ(list[1].ind, 1);
  // Binding the list to track 1 takes the counter back from 4 to 2.
  EXPECT_EQ(fresh.aniInd, 2);
}

TEST_F(SpineAnimationsControllerTest, FirstUseOfATrackPutsAnEmptyAnimationOnItAlone) {
  // None of the fixture's animations is bound to track 3, so this is surely its first use.
  SpineTrack* three = driver->GetTrack(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->index, 3);
  EXPECT_FLOAT_EQ(three->timeScale, 1);
  ASSERT_TRUE(state()->GetCurrent(3));
  EXPECT_EQ(state()->GetCurrent(3)->animationName(), "<empty>");
  EXPECT_EQ(three->track, state()->GetCurrent(3));
  EXPECT_FALSE(state()->GetCurrent(0)) << "track 0 untouched";
  EXPECT_EQ(driver->GetTrack(3), three) << "made once";
}

TEST_F(SpineAnimationsControllerTest, TrackSpeedSurvivesTheNextPlay) {
  driver->GetTrack(0)->setTimeScale(2);
  auto entry = driver->PlayAni(run, false);
  ASSERT_TRUE(entry);
  EXPECT_FLOAT_EQ(entry->timeScale, 2);
  EXPECT_EQ(driver->GetTrack(0)->track, entry);
  // At speed 2 the 0.5-second Run lasts 0.25 seconds. Checking one frame before that and then at
  // it fixes both sides of the limit.
  StepSeconds(0.25 - FRAME);
  EXPECT_FALSE(entry->isComplete());
  Step();
  EXPECT_TRUE(entry->isComplete()) << "the half-second run ends in a quarter second";
  auto next = driver->PlayAni(idle, true);
  EXPECT_FLOAT_EQ(next->timeScale, 2);
}

TEST_F(SpineAnimationsControllerTest, PlayAniReplacesWhatPlaysAndIsQueued) {
  driver->PlayAni(idle, true);
  driver->AddToPlaySequence(run, false, 0, 1);
  // Eat is bound to track 0 here, not to its usual track 2, so that it meets the playing Idle and
  // the queued Run.
  auto eating = driver->PlayAni(SpineAni{Ref("Eat"), 0}, false);
  EXPECT_EQ(state()->GetCurrent(0), eating);
  EXPECT_FALSE(eating->next());
  // Three seconds is well past the end of the 1-second Eat. A Run left in the queue would have
  // taken over by then; with none, the finished entry stays current.
  StepSeconds(3);
  EXPECT_EQ(state()->GetCurrent(0), eating);
}

TEST_F(SpineAnimationsControllerTest, RandomPlayDrawsUniformlyFromTheList) {
  driver->PlayRandomAni({wag}, true);
  EXPECT_EQ(state()->GetCurrent(1)->animationName(), "Wag") << "a one-element list always plays it";

  std::vector<SpineAni> list{idle, run, SpineAni{Ref("Eat"), 0}};
  // The same seed is set twice: the first draw foretells the index and the second is left to
  // `PlayRandomAni`. This holds only while that method makes its first draw over the same range of
  // 0 to 3.
  for (uint64_t seed : {3u, 5u, 8u, 13u}) {
    engine::Random::InitState(seed);
    int expected = engine::Random::Range(0, 3);
    engine::Random::InitState(seed);
    driver->PlayRandomAni(list, false);
    EXPECT_EQ(state()->GetCurrent(0)->animationName(), list[expected].refAni.animationName()) << seed;
  }
  driver->PlayRandomAni({}, false);
  EXPECT_TRUE(LogContains("SpineAnimationsController::PlayRandomAni: no animations to choose from"));
}

TEST_F(SpineAnimationsControllerTest, QueuedAnimationsFollowInOrderWithTheirCompletions) {
  std::vector<std::string> trace;
  state()->Complete.Add([&](TrackEntry* e) { trace.push_back(e->animationName() + " complete"); });
  state()->Start.Add([&](TrackEntry* e) { trace.push_back(e->animationName() + " start"); });
  state()->End.Add([&](TrackEntry* e) { trace.push_back(e->animationName() + " end"); });
  driver->PlayAni(run, false);
  auto queued = driver->AddToPlaySequence(idle, false, 0, 1);
  // The delay of 0.25 counts from the start of Idle. Run ends at 0.5 seconds, so this entry starts
  // at 0.75 and cuts the 1-second Idle short.
  auto last = driver->AddToPlaySequence(run, true, 0.25f, 1);
  // Drops what setting the first Run reported, so the trace covers only the stepped time.
  trace.clear();
  StepSeconds(0.5);
  EXPECT_EQ(state()->GetCurrent(0), queued) << "after the run's end";
  StepSeconds(0.25);
  EXPECT_EQ(state()->GetCurrent(0), last) << "a quarter second after the idle started";
  // Idle ends without a "complete" because it was cut off before its full second.
  EXPECT_EQ(trace, (std::vector<std::string>{"Run complete", "Run end", "Idle start", "Idle end", "Run start"}));
}

TEST_F(SpineAnimationsControllerTest, QueueingSetsTheTrackSpeedButTheQueuedEntryRunsAtDefault) {
  auto current = driver->PlayAni(run, false);
  // Queueing slows the Run that is already playing: 0.5 seconds of animation at half speed take 1
  // second, and only then does Idle start.
  auto queued = driver->AddToPlaySequence(idle, true, 0, 0.5f);
  EXPECT_FLOAT_EQ(driver->GetTrack(0)->timeScale, 0.5f);
  EXPECT_FLOAT_EQ(current->timeScale, 0.5f);
  EXPECT_FLOAT_EQ(queued->timeScale, 1);
  StepSeconds(1 - FRAME);
  EXPECT_EQ(state()->GetCurrent(0), current) << "the half-second run takes a second at half speed";
  Step();
  EXPECT_EQ(state()->GetCurrent(0), queued);
  EXPECT_EQ(driver->PlayAni(run, false)->timeScale, 0.5f) << "the stored speed holds for later plays";
}

TEST_F(SpineAnimationsControllerTest, ResetTrackSnapsToSetupPoseWhileOtherTracksPoseAgain) {
  driver->PlayAni(run, true);
  driver->PlayAni(wag, true);
  StepSeconds(0.25);
  // Both bones must have left the setup pose by now, or the zero checks after the reset would
  // prove nothing.
  ASSERT_NE(Bone("body")->rotation, 0);
  ASSERT_NE(Bone("tail")->rotation, 0);
  // A speed other than 1 shows that the empty animation left by the reset takes the stored speed
  // too.
  driver->GetTrack(0)->setTimeScale(3);
  driver->ResetTrack(driver->GetTrack(0));
  EXPECT_FLOAT_EQ(Bone("body")->rotation, 0) << "the cleared track's bones are in the setup pose";
  Step();
  // Still zero after another frame: the empty animation on track 0 does not bring the old pose
  // back.
  EXPECT_FLOAT_EQ(Bone("body")->rotation, 0);
  EXPECT_GT(Bone("tail")->rotation, 10) << "the other track poses the skeleton again";
  auto empty = state()->GetCurrent(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->animationName(), "<empty>");
  EXPECT_EQ(driver->GetTrack(0)->track, empty);
  EXPECT_FLOAT_EQ(empty->timeScale, 3);
}

TEST_F(SpineAnimationsControllerTest, ClearTrackAndRemoveAnimation) {
  driver->PlayAni(run, true);
  driver->PlayAni(wag, true);
  StepSeconds(0.25);
  float bodyRotation = Bone("body")->rotation;
  driver->ClearTrack(driver->GetTrack(0));
  Step();
  EXPECT_FLOAT_EQ(Bone("body")->rotation, bodyRotation) << "clearing keeps the pose";
  EXPECT_EQ(state()->GetCurrent(0)->animationName(), "<empty>");
  // Wag is on track 1, yet the body goes back to its setup pose as well. Track 0 holds only an
  // empty animation by now, so nothing turns the body again.
  driver->RemoveAnimation(wag);
  EXPECT_FLOAT_EQ(Bone("tail")->rotation, 0);
  EXPECT_FLOAT_EQ(Bone("body")->rotation, 0) << "removal resets the whole skeleton";
  EXPECT_EQ(state()->GetCurrent(1)->animationName(), "<empty>");
}

TEST_F(SpineAnimationsControllerTest, PauseHoldsTheTrackAndContinueRestoresItsSpeed) {
  SpineTrack* track = driver->GetTrack(0);
  track->setTimeScale(1.5f);
  auto entry = driver->PlayAni(idle, true);
  // Paused before any frame has run, so the track time must still be exactly 0 a second later.
  track->pause();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0);
  track->continueT();
  // The speed returns to the stored 1.5, not to the default of 1.
  EXPECT_FLOAT_EQ(entry->timeScale, 1.5f);
}

TEST_F(SpineAnimationsControllerTest, EntriesCarryTheirAnimationEvents) {
  auto entry = driver->PlayAni(eat, false);
  driver->TrackEntry(entry);
  std::vector<std::string> heard;
  // `trackableEntry` is the very entry that `PlayAni` returned, so listeners added through it hear
  // the animation on the track: "bite" at 0.5 seconds and the completion at 1.
  driver->trackableEntry->Event.Add([&](TrackEntry*, const engine::AnimationEvent& e) { heard.push_back(e.name); });
  driver->trackableEntry->Complete.Add([&](TrackEntry*) { heard.push_back("done"); });
  StepSeconds(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"bite", "done"}));
}

TEST_F(SpineAnimationsControllerTest, NothingToAnimateGivesNullAndOneLine) {
  SpineAnimationsController none(nullptr);
  EXPECT_EQ(none.PlayAni(idle, true), nullptr);
  EXPECT_TRUE(LogContains("SpineAnimationsController::PlayAni: no skeleton to animate"));
  EXPECT_TRUE(none.GetTrack(0)) << "tracks are still handed out";
  // Must return quietly although the record has no entry and there is no skeleton to pose.
  none.ResetTrack(none.GetTrack(0));
  // Here the skeleton is fine and the animation name is unknown. The result is null again, but the
  // log line comes from the reference.
  EXPECT_EQ(driver->PlayAni(SpineAni{Ref("Fly"), 0}, true), nullptr);
  EXPECT_TRUE(LogContains("AnimationReference: Pet has no animation Fly"));
}

TEST_F(SpineAnimationsControllerTest, ReferencesComeFromContent) {
  LoadScene(R"({"objects": [{"name": "List", "components": [
      {"type": "RefHolder", "ani": {"skeleton": "PipwickIntro", "animation": "introLoop"}}]}]})");
  auto* holder = engine::FindObjectOfType<RefHolder>();
  ASSERT_TRUE(holder->ani);
  EXPECT_EQ(holder->ani.animationName(), "introLoop");
  // The name only shows that the content was read; `animation` shows that it is found in the
  // skeleton's data.
  ASSERT_TRUE(holder->ani.animation());
}

TEST_F(SpineAnimationsControllerTest, PreloaderReadsItsSkeletonsWhenItStarts) {
  LoadScene(R"({"objects": [{"name": "Preload", "components": [
      {"type": "SpinePreloader", "skeletonsToLoad": ["PipwickIntro", "Title", "Nobody"]}]}]})");
  // Loading the scene does not read the skeletons yet; the preloader does that when it starts, in
  // the first frame.
  EXPECT_FALSE(engine::SkeletonData::IsCached("Title"));
  Step();
  EXPECT_TRUE(engine::SkeletonData::IsCached("PipwickIntro"));
  EXPECT_TRUE(engine::SkeletonData::IsCached("Title"));
  EXPECT_TRUE(LogContains("SkeletonData: no skeleton data Nobody"));
}

}  // namespace
