#include "toys/rides/toy_skate_board.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/skeleton/skeleton_data.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToySkateBoardTest : public rides::testing::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    engine::SkeletonData::FromText("TestBoard", R"({"bones": [{"name": "root"}], "animations": {
      "Idle": {"duration": 0.5}, "RideLeft": {"duration": 0.5}, "RideRight": {"duration": 0.5}}})");
    // The ride: an idle cycle of 0.5 s that counts itself, and an end of 0.25 s that ends the ride.
    engine::GameObject* go = MakeRide("ToySkate", ToyType::Skate, {4, 0, 0},
                                      R"(, "spineObject": {"ref": "board"}, "animator": {"ref": "board"},
        "skateboard": {"ref": "board"}, "tricks": ["Ollie", "Kickflip", "Shuvit"])",
                                      R"(, {"type": "SkeletonAnimation", "skeletonDataAsset": "TestBoard"},
        {"type": "AnimationListSkate", "skeleton": {"ref": "toy"}})",
                                      R"(, {"id": "board", "name": "Board", "components": [
          {"type": "Animator", "clips": [
            {"name": "skate_begin", "length": 0.5, "loop": true, "events": [{"time": 0.5, "function": "IdleCycleCompleted"}]},
            {"name": "skate_end", "length": 0.25, "events": [{"time": 0.25, "function": "EndAnimationCompleted"}]}]},
          {"type": "ToyAnimationEventSkate"}]})");
    skate = go->GetComponent<ToySkateBoard>();
    Step();  // the board and its receiver start
  }
  std::vector<std::string> BoardStates() const { return skate->animator->history(); }
  ToySkateBoard* skate = nullptr;
};

TEST_F(ToySkateBoardTest, AWalkedOnPetRidesOneCycleThenTheBoardsEndTakesItOffAndThePivotIsRaisedMeanwhile) {
  ASSERT_EQ(skate->animationEvent.get(), skate->spineObject->GetComponent<ToyAnimationEventSkate>());
  ASSERT_EQ(skate->animationEvent->skate, static_cast<ToySkate*>(skate)) << "the receiver found the board";
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  ASSERT_TRUE(BumpInto(pet, skate));
  ASSERT_TRUE(StepUntil([&] { return skate->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(skate->equipType, EquipType::Auto);
  EXPECT_EQ(BoardStates(), std::vector<std::string>{"skate_begin"});
  EXPECT_EQ(Playing(pet, 1), "ToungeOut");
  engine::Transform* picture = pet->transform()->GetChild(0);
  EXPECT_FLOAT_EQ(picture->localPosition().y, -0.6f) << "the picture stays while the pivot is raised";

  // The board tips: the rider stands 0.6 along its up direction above the seat, turned with the seat.
  skate->skateboard->transform()->SetLocalEulerAngles({0, 0, 30});
  skate->toySnapPosition->transform()->SetLocalEulerAngles({0, 0, 30});
  Step();
  Vector3 seat = skate->toySnapPosition->transform()->position();
  Vector3 p = pet->transform()->position();
  EXPECT_NEAR(p.x, seat.x - 0.3f, 1e-5);
  EXPECT_NEAR(p.y, seat.y + 0.6f * 0.8660254f, 1e-5);
  EXPECT_NEAR(pet->transform()->eulerAngles().z, 30, 1e-3);

  ASSERT_TRUE(StepUntil([&] { return skate->state != ToyState::Equipped; }, 200));
  // One cycle, then the end; the jump off starts the end once more (the board's own stop).
  EXPECT_EQ(BoardStates(), (std::vector<std::string>{"skate_begin", "skate_end", "skate_end"}));
  EXPECT_EQ(skate->state, ToyState::Removing);
  EXPECT_FLOAT_EQ(picture->localPosition().y, 0) << "the pivot is lowered for the jump off";
  EXPECT_FALSE(skate->animationEvent->isCycleCompleted);
  ASSERT_TRUE(StepUntil([&] { return skate->state == ToyState::Empty; }, 200));
  EXPECT_EQ(pet->State, AnimalState::Walking);
}

TEST_F(ToySkateBoardTest, TapsPickATrickAndRestartTheCountSoATappedRiderStaysThenRidesFiveCycles) {
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  ASSERT_TRUE(BumpInto(pet, skate));
  ASSERT_TRUE(StepUntil([&] { return skate->state == ToyState::Equipped; }, 300));
  std::set<int> tricks;
  for (int i = 0; i < 40; ++i) {
    TouchToy(skate, pet->transform()->position());
    EXPECT_EQ(skate->animationEvent->cyclesCompleted, 0);
    int trick = skate->animator->GetInteger("trickNum");
    EXPECT_EQ(trick, skate->currentTrick());
    EXPECT_GE(trick, 1) << "trick 0 is the plain ride";
    EXPECT_LE(trick, 2) << "one of the three clips less the first";
    tricks.insert(trick);
    Step(24);  // 0.375 s: less than a cycle of the 0.5 s ride (1 cycle would end an untapped ride)
    ASSERT_EQ(skate->state, ToyState::Equipped) << "tap " << i;
  }
  EXPECT_EQ(tricks, (std::set<int>{1, 2}));
  EXPECT_EQ(skate->equipType, EquipType::Force);
  // Untapped from now: the count goes up to five cycles, then the board plays its end (0.25 s) and the ride ends.
  int counted = 0, last = 0;
  while (BoardStates().back() != "skate_end" && counted < 10) {
    Step();
    if (skate->animationEvent->cyclesCompleted > last) ++counted;
    last = skate->animationEvent->cyclesCompleted;
  }
  EXPECT_EQ(counted, 5) << "the fifth cycle is counted; the board's end starts on the next frame";
  EXPECT_EQ(skate->animationEvent->cyclesCompleted, 0);
  int frames = 0;
  while (skate->state == ToyState::Equipped && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 16) << "the end clip, 0.25 s";
}

}  // namespace
