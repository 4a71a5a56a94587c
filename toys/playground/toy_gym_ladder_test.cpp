/*
 * Runs the ladder in frames of 1/64 s and checks how taps become climbs, how long a climb lasts
 * and what must not disturb it. Climber brings a seated pet, TapOn starts a climb and Climb steps
 * frames until isJumping falls; the last case sets up its own ladder because it needs the moments
 * before the pet sits. The expected frame counts rest on one tap taking three frames, which the
 * ride and the climb both live through.
 */
#include "toys/playground/toy_gym_ladder.h"

#include <gtest/gtest.h>

#include <string>

#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector3;

class ToyGymLadderTest : public playground::testing::PlaygroundFixture {
 protected:
  /// The ladder at x 2, its foot (the seat point) 1 up, and a pet dropped on it, once it sits there.
  AnimalBehaviour* Climber(const std::string& extra = "") {
    ladder = static_cast<ToyGymLadder*>(MakeToy(ToyType::GymLadder, {2, 0, 0}, {0, 1, 0}, 0, extra, "ToyGymLadder"));
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-2, 0, 0});
    Drop(pet, ladder);
    // EXPECT is used here because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns a pet.
    EXPECT_TRUE(StepUntil([&] { return ladder->state == ToyState::Equipped; }, 300));
    engine::Audio::ClearHistory();
    return pet;
  }
  /// A tap on the pet where it is now.
  void TapOn(AnimalBehaviour* pet) { Tap(pet->transform()->position() + Vector3{0, 0.6f, 0}); }
  /// The climb under way, to its end.
  void Climb() {
    // A failed ASSERT leaves only this helper, not the test that called it. The 100 frames leave
    // ample room for a climb of 43.
    ASSERT_TRUE(StepUntil([&] { return !ladder->isJumping; }, 100));
  }
  ToyGymLadder* ladder = nullptr;
};

TEST_F(ToyGymLadderTest, FourTapsClimbTheFourBarsAndTheFifthJumpsOff) {
  AnimalBehaviour* pet = Climber();
  // The counter names the bar the next tap leads to, so it is 1 at the foot and 5 once the pet
  // stands on the fourth bar.
  EXPECT_EQ(ladder->currenctBar, 1);
  for (int bar = 1; bar <= 4; ++bar) {
    TapOn(pet);
    ASSERT_TRUE(ladder->isJumping) << bar;
    EXPECT_FLOAT_EQ(ladder->finalJumpHeight, 1);
    Climb();
    // Each bar lies 0.65 above the last, counted from the seat point at 1: bar 1 is at 1.65 and
    // bar 4 at 3.6.
    ExpectAt(pet->transform(), {2, 1 + 0.65f * static_cast<float>(bar), 0}, "on bar " + std::to_string(bar));
    EXPECT_EQ(ladder->currenctBar, bar + 1);
    EXPECT_EQ(ladder->jumpAnimPhase, 0);
    EXPECT_EQ(Playing(pet), "Idle") << "landed on bar " << bar;
  }
  EXPECT_EQ(HeardSounds("AnimalJump").size(), 4u) << "one jump sound per climb";
  EXPECT_EQ(ladder->state, ToyState::Equipped);
  TapOn(pet);
  EXPECT_EQ(ladder->state, ToyState::Removing) << "the fifth tap";
  ASSERT_TRUE(StepUntil([&] { return ladder->state == ToyState::Empty; }, 300));
  EXPECT_EQ(pet->State, AnimalState::Walking);
}

TEST_F(ToyGymLadderTest, AClimbTakesTwoThirdsOfASecondAndATapDuringItOnlyRestartsTheRideTime) {
  AnimalBehaviour* pet = Climber(", \"timeInToy\": 5");
  TapOn(pet);  // three frames of the climb
  int frames = 3;
  Step(17);
  frames += 17;
  float before = ladder->equipedTimer;
  TapOn(pet);
  frames += 3;
  // The tap sets the timer to zero in its first frame, and the tap's three frames then count up to
  // 3/64.
  EXPECT_FLOAT_EQ(ladder->equipedTimer, 3 / 64.0f) << "restarted (from " << before << ")";
  EXPECT_EQ(ladder->currenctBar, 1) << "still on its way to the first bar";
  EXPECT_EQ(HeardSounds("AnimalJump").size(), 1u);
  while (ladder->isJumping && frames < 100) {
    Step();
    ++frames;
  }
  // Each frame adds 1.5/64 of the climb, so 42 frames fall just short and the 43rd completes it.
  EXPECT_EQ(frames, 43) << "1.5 of the climb per second: 2/3 s, 43 frames of 1/64 s";
  ExpectAt(pet->transform(), {2, 1.65f, 0}, "on the first bar");

  // The pet leaves by itself five seconds after the last tap.
  int ridden = 0;
  while (ladder->state == ToyState::Equipped && ridden < 1000) {
    Step();
    ++ridden;
  }
  // The second tap ended at frame 23 and the climb at 43, so 3 + 20 frames of the 320 were gone
  // before this count began, which leaves 297.
  EXPECT_EQ(ridden, 5 * 64 - 3 - (43 - 23)) << "five seconds from the second tap";
}

TEST_F(ToyGymLadderTest, ASecondPetDroppedOnTheBusyLadderLeavesTheClimbAsItIs) {
  // Without the hover highlight the ladder's touch area stays in place during a ride: a drop reaches it.
  AnimalBehaviour* pet = Climber(", \"useHoverFeedback\": false");
  TapOn(pet);
  Climb();
  TapOn(pet);  // on the way to bar 2
  ASSERT_TRUE(ladder->isJumping);
  AnimalBehaviour* other = SpawnPet(AnimalTypes::bunny, {-4, 0, 0});
  Drop(other, ladder);
  EXPECT_NE(other->State, AnimalState::InToy) << "refused";
  EXPECT_EQ(other->activeToy(), nullptr);
  // The spawn and the drop must fit into the rest of the climb, or the flag would be down simply
  // because the pet had landed.
  EXPECT_TRUE(ladder->isJumping);
  EXPECT_EQ(ladder->currenctBar, 2);
  EXPECT_EQ(ladder->animal.get(), pet);
  Climb();
  ExpectAt(pet->transform(), {2, 1 + 2 * 0.65f, 0}, "the climb went on to bar 2");
  EXPECT_EQ(ladder->currenctBar, 3);
}

TEST_F(ToyGymLadderTest, ATapWhileThePetGetsOnDoesNotStopItFromSittingDown) {
  ladder = static_cast<ToyGymLadder*>(MakeToy(ToyType::GymLadder, {2, 0, 0}, {0, 1, 0}, 0, "", "ToyGymLadder"));
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  ASSERT_TRUE(BumpInto(pet, ladder));
  // The tap has to fall into this phase, since the case is about a touch that arrives before the
  // ride has begun.
  ASSERT_EQ(ladder->jumpState, AnimalJumpState::Start) << "squatting before it takes off";
  TapOn(pet);
  EXPECT_FALSE(ladder->isJumping) << "no climb before it sits";
  ASSERT_TRUE(StepUntil([&] { return ladder->state == ToyState::Equipped; }, 300)) << "the take-off squat still ends";
  ExpectAt(pet->transform(), {2, 1, 0}, "at the foot");
  TapOn(pet);
  EXPECT_TRUE(ladder->isJumping);
}

}  // namespace
