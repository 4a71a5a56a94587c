/*
 * Sends a cat down a sloped 2D collider onto a 2D ground and checks both ways the ride can end: on
 * reaching the bottom and by a swipe. `SetUp` builds the slide, the ground and the pet for both
 * tests. Whether a ride slides or rolls is drawn at random, so the first test reads `slide->slide`
 * after each boarding and picks its expectations from it.
 */
#include "toys/rides/toy_slide.h"

#include <gtest/gtest.h>

#include "engine/physics2d/rigidbody2d.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToySlideTest : public rides::testing::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    float floor = World::FloorY(1);
    // A slope from 2.2 above the slide's foot down to the floor 4.5 to the right, and the room's 2D ground.
    engine::GameObject* go = MakeRide("ToySlide", ToyType::Slide, {0, floor, 1}, "",
                                      R"(, {"type": "PolygonCollider2D", "points": [[-2.5, 2.2], [2, 0], [-2.5, 0]]})",
                                      "", {-1.5f, 1.8f, 0});
    slide = go->GetComponent<ToySlide>();
    // The box is one unit high and centred half a unit below the floor, which puts its top exactly
    // at floor height.
    Instantiate(R"({"objects": [{"name": "Ground2D", "position": [0, )" + std::to_string(floor - 0.5f) + R"(, 1],
      "components": [{"type": "BoxCollider2D", "size": [40, 1]}, {"type": "Ground2D"}]}]})");
    pet = SpawnPet(AnimalTypes::cat, {-4, World::FloorY(1), 1});
  }
  ToySlide* slide = nullptr;
  AnimalBehaviour* pet = nullptr;
};

TEST_F(ToySlideTest, ThePetSlidesOrRollsDownWithItsSoundAndWalksOnFromTheBottomWithoutAJump) {
  bool slid = false, rolled = false;
  // Rides on until both kinds have been seen, at most eight times. With even draws, all eight come
  // out alike once in 128 runs of the loop.
  for (int ride = 0; ride < 8 && !(slid && rolled); ++ride) {
    pet->transform()->SetPosition({-4, World::FloorY(1), 1});
    // Keeps the sounds of the ride before out of the counts below.
    engine::Audio::ClearHistory();
    ASSERT_TRUE(RideOn(pet, slide)) << ride;
    ASSERT_TRUE(pet->rb2d) << "down the slide under 2D physics";
    EXPECT_EQ(pet->rb2d->GetComponent<engine::CircleCollider2D>()->sharedMaterial(), slide->slide ? pet->pMat2DSlide : pet->pMat2D);
    EXPECT_EQ(pet->transform()->parent(), slide->transform());
    double rideStart = engine::Time::time();
    // Just long enough for the delayed slide sound, which is due exactly 1 s after the ride
    // starts.
    StepSeconds(1.0);
    auto slideDown = HeardSounds("SlideDown");
    auto roll = HeardSounds("ToySlideRoll");
    if (slide->slide) {
      slid = true;
      ASSERT_EQ(slideDown.size(), 1u);
      EXPECT_NEAR(slideDown[0].time - rideStart, 1, 1e-6) << "a second late";
      EXPECT_FLOAT_EQ(slideDown[0].volume, 0.7f);
      EXPECT_FLOAT_EQ(slideDown[0].x, 0);
      EXPECT_TRUE(roll.empty());
    } else {
      rolled = true;
      ASSERT_EQ(roll.size(), 1u);
      EXPECT_NEAR(roll[0].time, rideStart, 1e-6) << "at once";
      EXPECT_FLOAT_EQ(roll[0].volume, 0.7f);
      EXPECT_TRUE(slideDown.empty());
    }
    // Down to the room's 2D ground: the ride ends where the pet is.
    ASSERT_TRUE(StepUntil([&] { return slide->state != ToyState::Equipped; }, 64 * 10));
    Vector3 at = pet->transform()->position();  // where the ground stopped it (no physics step since)
    EXPECT_FLOAT_EQ(slide->beginPos.x, at.x + 0.25f) << "the return point: a little on from the bottom";
    EXPECT_FLOAT_EQ(slide->beginPos.y, World::FloorY(1)) << "on the floor of its depth";
    EXPECT_EQ(slide->state, ToyState::Removed) << "no jump out";
    EXPECT_EQ(pet->State, AnimalState::Walking);
    EXPECT_EQ(pet->transform()->parent(), world->gameParent()) << "back among the house's pets";
    // The 2D body exists only for the ride; the pet walks on with its 3D one.
    EXPECT_FALSE(pet->rb2d);
    EXPECT_TRUE(pet->rb);
    EXPECT_TRUE(HeardSounds("AnimalJump").size() == 1) << "the jump in only";
    if (slide->slide) EXPECT_NEAR(pet->transform()->eulerAngles().z, 0, 1) << "slid down upright";
    StepSeconds(3);  // the cooldown
  }
  EXPECT_TRUE(slid && rolled) << "both ways down";
}

TEST_F(ToySlideTest, ASwipeEndsTheSlideWhereThePetIs) {
  ASSERT_TRUE(RideOn(pet, slide));
  // Four frames are 1/16 s, so the pet is still on its way down when the swipe comes.
  Step(4);
  Vector3 at = pet->transform()->position();
  Swipe({at.x, at.y + 0.6f, at.z}, 1.5f);
  // The swipe only asks for the end and a later riding step carries it out, hence a few frames of
  // grace.
  ASSERT_TRUE(StepUntil([&] { return slide->state != ToyState::Equipped; }, 8));
  EXPECT_EQ(slide->state, ToyState::Removed);
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_LT(engine::Vector3::Distance(pet->transform()->position(), at), 1.5f) << "where it was, not back at the start";
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
}

}  // namespace
