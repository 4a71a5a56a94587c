/*
 * Whole rides are played with a cat that starts 3 units to the left of a trampoline at x 4,
 * checking how long, how high and how far each bounce goes and how the ride ends. A landing is
 * found by counting "TrampolineHit" sounds: it is also the next take-off, so the count grows by
 * one a bounce. The sound history is thus shared state, to be cleared only between measuring
 * loops.
 */
#include "toys/rides/toy_trampoline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/physics3d/physics.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToyTrampolineTest : public rides::testing::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    engine::GameObject* go = MakeRide("ToyTrampoline", ToyType::Trampoline, {4, 0, 0},
                                      R"(, "animator": {"ref": "toy"}, "trampolineAnimation": "Bounce")",
                                      R"(, {"type": "Animator", "clips": [{"name": "Bounce", "length": 0.5}]})");
    trampoline = go->GetComponent<ToyTrampoline>();
    pet = SpawnPet(AnimalTypes::cat, {1, 0, 0});
  }

  /// One bounce from its take-off to its landing: its highest point above the seat and whether it
  /// turned; the frames it took.
  struct Bounce {
    int frames = 0;
    float top = -100;
  };
  // Steps until one more hit is heard than at the call, so from mid-bounce it measures only the
  // rest. The landing frame is counted; 200 frames end the loop when no landing comes.
  Bounce StepBounce() {
    Bounce b;
    int hits = static_cast<int>(HeardSounds("TrampolineHit").size());
    while (static_cast<int>(HeardSounds("TrampolineHit").size()) == hits && b.frames < 200) {
      Step(1, ARC_FRAME);
      ++b.frames;
      b.top = std::max(b.top, pet->transform()->position().y - 1);
    }
    return b;
  }
  // Brings an angle of 0 to 360 into the range above -180 up to 180: 350 becomes -10. Rounding
  // near a half turn can give either sign, so callers expecting 180 take the absolute value.
  static float Tilt(AnimalBehaviour* pet) {
    float z = pet->transform()->eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  ToyTrampoline* trampoline = nullptr;
  AnimalBehaviour* pet = nullptr;
};

TEST_F(ToyTrampolineTest, APetBouncesFiveTimesOneAndAHalfHighThenJumpsBack) {
  ASSERT_TRUE(RideOn(pet, trampoline, ARC_FRAME));
  EXPECT_EQ(HeardSounds("TrampolineHit").size(), 1u) << "the landing from the jump in is the first bounce's take-off";
  EXPECT_FLOAT_EQ(HeardSounds("TrampolineHit")[0].x, 4);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(pet->myCollider.get(), trampoline->myCollider.get()));
  EXPECT_FLOAT_EQ(pet->transform()->GetChild(0)->localPosition().y, -0.6f) << "the pivot is raised";
  EXPECT_EQ(Playing(pet, 0), "Squat");
  for (int i = 1; i <= 5; ++i) {
    Bounce b = StepBounce();
    EXPECT_EQ(b.frames, 32) << "bounce " << i << ": 2/3 s";
    EXPECT_FLOAT_EQ(b.top, 0.6f + 1.5f) << "bounce " << i << ": 1.5 above the raised pivot";
    // The take-off before the loop already played the clip once, hence 2 plays after the first
    // bounce.
    EXPECT_EQ(trampoline->animator->playCount(), i + 1);
  }
  EXPECT_EQ(trampoline->state, ToyState::Removing) << "the sixth take-off is the jump back";
  EXPECT_EQ(HeardSounds("TrampolineHit").size(), 6u);
  EXPECT_TRUE(HeardSounds("AnimalYaaYY").empty());
  EXPECT_FLOAT_EQ(pet->transform()->GetChild(0)->localPosition().y, 0);
  ASSERT_TRUE(StepUntil([&] { return trampoline->state == ToyState::Empty; }, 300, ARC_FRAME));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(pet->myCollider.get(), trampoline->myCollider.get()));
  EXPECT_EQ(pet->State, AnimalState::Walking);

  // The next ride bounces five times too.
  StepSeconds(3);
  pet->transform()->SetPosition({1, 0, 0});
  engine::Audio::ClearHistory();
  ASSERT_TRUE(RideOn(pet, trampoline, ARC_FRAME));
  int frames = 0;
  while (trampoline->state == ToyState::Equipped && frames < 1000) {
    Step(1, ARC_FRAME);
    ++frames;
  }
  EXPECT_EQ(frames, 5 * 32);
}

TEST_F(ToyTrampolineTest, ATapMakesTheNextBounceATrickOnlyTheLastTapCountsAndTheCountRestarts) {
  ASSERT_TRUE(RideOn(pet, trampoline, ARC_FRAME));
  StepBounce();
  // Tapping 8 frames into the bounce leaves 32 - 8 = 24 of it; the two taps take no frames
  // themselves.
  Step(8, ARC_FRAME);
  TouchToy(trampoline, pet->transform()->position());
  TouchToy(trampoline, pet->transform()->position());
  BonusAction chosen = trampoline->bonusAction;
  ASSERT_NE(chosen, BonusAction::None);
  float degrees = 0;
  for (const auto& [action, d] : trampoline->bonusPairs)
    if (action == chosen) degrees = d;
  engine::Audio::ClearHistory();
  Bounce rest = StepBounce();  // the rest of the plain bounce
  EXPECT_EQ(rest.frames, 24);
  EXPECT_FLOAT_EQ(trampoline->bonusRotation, degrees) << "the last tap's trick";
  EXPECT_EQ(HeardSounds("AnimalYaaYY").size(), 1u);
  EXPECT_EQ(trampoline->jumpCounter, 1) << "the count restarted with the trick";
  float turned = 0;
  Bounce trick;
  // The loop of `StepBounce` is written out because the tilt must be sampled on each frame: a full
  // turn lands upright and would look like no turn at the end.
  int hits = static_cast<int>(HeardSounds("TrampolineHit").size());
  while (static_cast<int>(HeardSounds("TrampolineHit").size()) == hits && trick.frames < 200) {
    Step(1, ARC_FRAME);
    ++trick.frames;
    trick.top = std::max(trick.top, pet->transform()->position().y - 1);
    turned = std::max(turned, std::fabs(Tilt(pet)));
  }
  EXPECT_GT(turned, 90) << "the pet turns";
  EXPECT_EQ(trick.frames, 32);
  EXPECT_FLOAT_EQ(trick.top, 0.6f + 2.5f) << "a trick bounce is 1 higher";
  // The half turn's landing is already the take-off of its forced second half, which adds a shout.
  EXPECT_EQ(HeardSounds("AnimalYaaYY").size(), chosen == BonusAction::Rotate180 ? 2u : 1u);
  // After the trick (and the half turn's second half, if it was one) five plain bounces, then the jump.
  int frames = 0;
  while (trampoline->state == ToyState::Equipped && frames < 1000) {
    Step(1, ARC_FRAME);
    ++frames;
  }
  // The trick was bounce 1 of the new count, so four are left, 128 frames. A half turn restarts
  // the count with its second half, which leaves that one and four plain ones, 160 frames.
  EXPECT_EQ(frames, (chosen == BonusAction::Rotate180 ? 5 : 4) * 32);
}

TEST_F(ToyTrampolineTest, AHalfTurnLandsThePetUpsideDownAndTheNextBounceTurnsItUpright) {
  ASSERT_TRUE(RideOn(pet, trampoline, ARC_FRAME));
  // Set directly because a tap gives no say in which trick comes.
  trampoline->bonusAction = BonusAction::Rotate180;
  engine::Audio::ClearHistory();
  StepBounce();  // the plain bounce ends; the half turn takes off
  EXPECT_TRUE(trampoline->rotate);
  StepBounce();  // the half turn ends upside down; the second half takes off
  EXPECT_NEAR(std::fabs(Tilt(pet)), 180, 1e-3) << "upside down";
  EXPECT_TRUE(trampoline->rotate) << "the second half turn is forced";
  EXPECT_FLOAT_EQ(trampoline->currentRotation, -180);
  EXPECT_EQ(HeardSounds("AnimalYaaYY").size(), 2u) << "with the trick's sound";
  // Frame 16 of 32 is the middle of the bounce, near the top of 0.6 + 2.5 = 3.1; a plain one would
  // reach only 2.1.
  Step(16, ARC_FRAME);
  EXPECT_GT(pet->transform()->position().y - 1, 0.6f + 2.4f) << "and the trick's height";
  StepBounce();
  EXPECT_NEAR(Tilt(pet), 0, 1e-3) << "upright";
  EXPECT_FALSE(trampoline->rotate) << "and the bounce after is plain";
  EXPECT_EQ(HeardSounds("AnimalYaaYY").size(), 2u);
}

}  // namespace
