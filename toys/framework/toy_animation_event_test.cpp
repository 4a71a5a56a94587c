#include "toys/framework/toy_animation_event.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/toy_skate.h"
#include "toys/testing/toy_fixture.h"

namespace {

/// The skateboard as its receiver sees it: its own animation set, the rider the test gives and the trick.
class StandInSkate : public engine::Component, public ToySkate {
 public:
  engine::Ref<AnimationListSkate> list;
  engine::Ref<engine::Animator> animator;
  AnimalBehaviour* rider = nullptr;
  // Starts away from 0, so that a reset by the event is visible.
  int trick = 3;
  AnimationListSkate* skateAnimations() const override { return list.get(); }
  AnimalBehaviour* skateRider() const override { return rider; }
  int currentTrick() const override { return trick; }
  void SetCurrentTrick(int t) override { trick = t; }
  engine::Animator* trickAnimator() const override { return animator.get(); }
  void Load(const engine::Values& v) override {
    v.Get("list", list);
    v.Get("animator", animator);
  }
};

class ToyAnimationEventSkateTest : public toys::testing::ToyFixture {
 protected:
  void RegisterComponents() override {
    ToyFixture::RegisterComponents();
    engine::ComponentRegistry::Register<StandInSkate>("StandInSkate");
  }
  void SetUp() override {
    ToyFixture::SetUp();
    engine::SkeletonData::FromText("TestBoard", R"({"bones": [{"name": "root"}], "animations": {
      "Idle": {"duration": 0.5}, "RideLeft": {"duration": 0.5}, "RideRight": {"duration": 0.5}}})");
    // The sprite sits 0.5 to the right of a board at x 3, so a sound at 3.5 proves that the
    // receiver's position is used and not the board's. The receiver stands beside the `Animator`,
    // where its `Start` looks for it.
    engine::GameObject* go = Instantiate(R"({"objects": [{"id": "skate", "name": "Skate", "position": [3, 0, 1],
      "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "TestBoard"},
                     {"type": "AnimationListSkate", "skeleton": {"ref": "skate"}},
                     {"type": "StandInSkate", "list": {"ref": "skate"}, "animator": {"ref": "sprite"}}],
      "children": [{"id": "sprite", "name": "Sprite", "position": [0.5, 0, 0], "components": [
        {"type": "Animator", "clips": [
          {"name": "Left", "length": 0.5, "events": [{"time": 0.125, "function": "ChangeWheelDirection", "int": -1}]},
          {"name": "Right", "length": 0.5, "events": [{"time": 0.125, "function": "ChangeWheelDirection", "int": 1}]},
          {"name": "Cycle", "length": 0.25, "loop": true, "events": [{"time": 0.25, "function": "IdleCycleCompleted"}]},
          {"name": "Air", "length": 0.5, "events": [{"time": 0, "function": "BeginInAirAnim"},
            {"time": 0.25, "function": "EndInAirAnim"}, {"time": 0.5, "function": "EndAnimationCompleted"},
            {"time": 0.5, "function": "ResetTrickNumber"}]}]},
        {"type": "ToyAnimationEventSkate"}]}]}]})");
    skate = go->GetComponent<StandInSkate>();
    // Creates the driver; without it the receiver would skip the board's animation.
    skate->list->Init();
    receiver = go->GetComponentInChildren<ToyAnimationEventSkate>();
    animator = skate->animator.get();
    skate->rider = SpawnPet(AnimalTypes::cat, {3, 0, 1}, AnimalState::Waiting);
    // Until this step the receiver has no subscriptions, and a clip played earlier would go
    // unheard.
    Step();  // the receiver starts
  }
  std::string Board() const {
    // Looks at track 0 of the skeleton itself and gives "" when nothing plays there.
    engine::TrackEntryPtr e = skate->list->skeleton->state()->GetCurrent(0);
    return e && e->animation() ? e->animation()->name : "";
  }
  StandInSkate* skate = nullptr;
  ToyAnimationEventSkate* receiver = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(ToyAnimationEventSkateTest, AChangeOfDirectionTurnsBoardAndRiderAndPlaysTheWheelsAQuarterSecondLate) {
  ASSERT_EQ(receiver->skate, skate) << "found among the parents";
  struct Case {
    const char* clip;
    const char* board;
    const char* rider;
  };
  for (const Case& c : std::initializer_list<Case>{{"Left", "RideLeft", "IdleLeft"}, {"Right", "RideRight", "IdleRight"}}) {
    // Forgets the sound of the previous row, so the count of one below belongs to this row alone.
    engine::Audio::ClearHistory();
    animator->Play(c.clip);
    Step(8);  // the event at 0.125 s
    // Taken right after the steps that reach the event, as the zero point for measuring the delay.
    double at = engine::Time::time();
    EXPECT_EQ(Board(), c.board) << c.clip;
    EXPECT_EQ(Playing(skate->rider, 0), c.rider) << c.clip;
    // Board and rider have already turned while the wheels are still silent, which shows that the
    // delay applies to the sound only.
    EXPECT_TRUE(HeardSounds("SkateboardRide").empty()) << c.clip;
    StepSeconds(0.25);
    auto heard = HeardSounds("SkateboardRide");
    ASSERT_EQ(heard.size(), 1u) << c.clip;
    EXPECT_NEAR(heard[0].time - at, 0.25, 1e-9) << c.clip;
    EXPECT_FLOAT_EQ(heard[0].x, 3.5f) << "at the receiver's x";
    EXPECT_FLOAT_EQ(heard[0].volume, 1);
  }
}

TEST_F(ToyAnimationEventSkateTest, TheCountersTheRiderInTheAirAndTheTrickNumberFollowTheEvents) {
  animator->Play("Cycle");
  // The clip lasts 0.25 s with its event at the very end, so three events need at least 0.75 s.
  Step(48);  // three passes
  EXPECT_EQ(receiver->cyclesCompleted, 3);
  // Completed idle cycles raise the count but leave the flag alone; that belongs to
  // `EndAnimationCompleted`.
  EXPECT_FALSE(receiver->isCycleCompleted);

  animator->SetInteger("trickNum", 3);
  animator->Play("Air");
  // `BeginInAirAnim` lies at time 0 of the clip, so a single step is enough to fire it.
  Step();
  EXPECT_EQ(Playing(skate->rider, 0), "InTheAir");
  EXPECT_EQ(Playing(skate->rider, 1), "Surprise");
  // Past 0.25 s, where `EndInAirAnim` must have replaced the animations on both tracks.
  Step(16);
  EXPECT_EQ(Playing(skate->rider, 0), "Idle");
  EXPECT_EQ(Playing(skate->rider, 1), "ToungeOut");
  // Past 0.5 s, the clip's end, where two events share the same time and both have to arrive.
  Step(16);
  EXPECT_TRUE(receiver->isCycleCompleted);
  EXPECT_EQ(skate->trick, 0);
  EXPECT_EQ(animator->GetInteger("trickNum"), 0);

  receiver->Reset();
  EXPECT_EQ(receiver->cyclesCompleted, 0);
  EXPECT_FALSE(receiver->isCycleCompleted);
}

}  // namespace
