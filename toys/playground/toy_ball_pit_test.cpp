/*
 * Drives a ball pit built from content text through whole rides, one 1/64 s frame at a time, with
 * pets dropped in or bumping into it and finger events pushed into the input feed. The balls have
 * neither gravity nor contacts, so a ball that moves was kicked or placed by the test. A frame of
 * 1/64 s is exact in binary, which lets the tests name the very frame on which a timer runs out.
 * Some tests write the pit's timers directly to bring on a hop or a ride's end.
 */
#include "toys/playground/toy_ball_pit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics3d/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector3;

// A ball that floats where it is put (no gravity, no contacts), drawn with one of three materials.
const char* BALL = R"({"objects": [{"id": "ball", "name": "Ball", "components": [
    {"type": "Rigidbody", "useGravity": false, "detectCollisions": false}, {"type": "SphereCollider", "radius": 0.1},
    {"type": "MeshFilter"}, {"type": "MeshRenderer"},
    {"type": "BallPitBall", "rb": {"ref": "ball"}, "mr": {"ref": "ball"}, "mats": ["BallRed", "BallBlue", "BallGreen"]}]}]})";

// The ball pit at (2, 0, 1): the seat point 0.5 above it, 20 balls, a kick of 4, and a touch area over it
// that hands touches to the pit.
const char* PIT = R"({"objects": [{"id": "pit", "name": "BallPit", "tag": "Toy", "position": [2, 0, 1], "components": [
    {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
    {"type": "ToyBallPit", "toy_type": "BallPit", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"},
     "myCollider": {"ref": "pit"}, "timeInToy": 5, "ballPrefab": {"template": "TestBall"}, "ballParent": {"ref": "balls"},
     "ballCount": 20, "ballForce": 4, "ballCover": {"ref": "cover"}}],
  "children": [
    {"id": "seat", "name": "Seat", "position": [0, 0.5, 0]},
    {"id": "balls", "name": "Balls"},
    {"id": "cover", "name": "Cover"},
    {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "BallPit", "ballPit": {"ref": "pit"}, "toy": {"ref": "pit"}}]},
    {"id": "front", "name": "Front", "position": [0, -1, -0.1], "components": [{"type": "BoxCollider2D", "size": [3, 0.5]},
      {"type": "BallPitSeat", "ballPit": {"ref": "pit"}, "myCollider": {"ref": "front"}},
      {"type": "Touchable", "touchableType": "BallPitSeat", "ballPitSeat": {"ref": "front"}, "myCollider": {"ref": "front"}}]}]}]})";

class ToyBallPitTest : public playground::testing::PlaygroundFixture {
 protected:
  void SetUp() override {
    PlaygroundFixture::SetUp();
    // Comes before the pit is made, because the pit's content names this template.
    engine::Prefab::FromText("TestBall", BALL);
    pit = Instantiate(PIT, "BallPit")->GetComponent<ToyBallPit>();
    // The pit makes its balls in Start, so homes can only be filled after a frame. This frame also
    // counts towards the cover's second.
    Step();
    for (auto& b : pit->balls) homes.push_back(b->transform()->position());
  }
  /// A pet of `kind` dropped in the pit, at the frame its jump in lands (the balls were just kicked).
  AnimalBehaviour* Land(AnimalTypes kind) {
    AnimalBehaviour* pet = SpawnPet(kind, {-2, 0, 1});
    Drop(pet, pit);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this method returns the
    // pet. The pet is not yet riding here: tests that need a ride wait for Equipped themselves.
    EXPECT_TRUE(StepUntil([&] { return pit->jumpState == AnimalJumpState::End; }, 300));
    return pet;
  }
  /// Every ball back where it was made, at rest.
  void Settle() {
    // Both steps matter before a second kick is measured: a drifting ball could have left the
    // kick's range, and one still moving would be counted as kicked.
    for (size_t i = 0; i < pit->balls.size(); ++i) {
      pit->balls[i]->transform()->SetPosition(homes[i]);
      pit->balls[i]->rb->SetVelocity({0, 0, 0});
    }
  }
  /// The speeds of the balls that move, each with its distance from the pit as made.
  struct Kicked {
    float speed, from;
  };
  std::vector<Kicked> Moving() const {
    std::vector<Kicked> out;
    for (size_t i = 0; i < pit->balls.size(); ++i) {
      float speed = pit->balls[i]->rb->velocity().Magnitude();
      // Distance is taken from where the ball was made, as a kicked ball may already have moved.
      // Balls 1 to 5 and 10 to 13 lie within 1 of the pit; ball 6, offset by 0.8 and 0.6, lies at
      // 1 but for rounding, hence the 1.0001 in the checks.
      if (speed > 1e-4f) out.push_back({speed, Vector3::Distance(homes[i], {2, 0, 1})});
    }
    return out;
  }
  /// Frames until the hop under way ends.
  int HopFrames() {
    int frames = 0;
    // The cap turns a hop that never lands into a failed check instead of an endless loop.
    while (pit->midair && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  }
  /// A finger on the pit's front touch area: down for one frame (the tap reaches the pit then), up on the
  /// next.
  void TapFront() {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen({2, -1, 1})});
    Step();
    // Left in the feed for the caller's next step, so on return only the frame with the finger
    // down has run.
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen({2, -1, 1})});
  }

  ToyBallPit* pit = nullptr;
  std::vector<Vector3> homes;
};

TEST_F(ToyBallPitTest, ItFillsItselfWithBallsInRowsOfEightUnderACoverForOneSecond) {
  ASSERT_EQ(pit->balls.size(), 20u);
  struct Case {
    int ball;
    Vector3 at;
  };
  // Ball 19 is in column 19 % 8 = 3 and row 19 / 8 = 2: x = 2 - 1 + 3 x 0.3 = 1.9 and y = 2 x 0.6
  // = 1.2.
  for (auto [ball, at] : std::initializer_list<Case>{{0, {1, 0, 1.6f}}, {7, {3.1f, 0, 1.6f}}, {9, {1.3f, 0.6f, 1.6f}}, {19, {1.9f, 1.2f, 1.6f}}})
    ExpectAt(pit->balls[ball]->transform(), at, "ball " + std::to_string(ball));
  std::vector<std::shared_ptr<engine::Material>> mats{engine::Material::Shared("BallRed"), engine::Material::Shared("BallBlue"),
                                                      engine::Material::Shared("BallGreen")};
  for (auto& b : pit->balls) {
    EXPECT_EQ(b->transform()->parent(), pit->ballParent->transform());
    EXPECT_EQ(b->pit.get(), pit->gameObject());
    EXPECT_FLOAT_EQ(b->returnTimer, 3);
    EXPECT_NE(std::find(mats.begin(), mats.end(), b->mr->sharedMaterial), mats.end()) << "drawn with one of its materials";
  }
  // With the frame in SetUp that makes 63, leaving 1/64 s of cover time; the next frame brings it
  // to exactly 0.
  Step(62);
  EXPECT_TRUE(pit->ballCover->activeSelf()) << "63 frames in";
  Step();
  EXPECT_FALSE(pit->ballCover->activeSelf()) << "one second in";
}

TEST_F(ToyBallPitTest, ATapHopsAtOnceOnTheFirstRideAndHalfASecondAfterEachLandingOrRide) {
  AnimalBehaviour* pet = Land(AnimalTypes::cat);
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 100));
  Step();  // the first wading frame
  engine::Audio::ClearHistory();
  TapFront();
  EXPECT_TRUE(pit->midair) << "no wait before the first ride's first hop";
  // Still the full speed, because the frame that starts a hop does not move the pet yet.
  EXPECT_FLOAT_EQ(pit->velocity, 5);
  EXPECT_EQ(Clips({"AnimalJump", "BallPitWalk"}), (std::vector<std::string>{"AnimalJump", "BallPitWalk"}));
  EXPECT_EQ(Playing(pet), "InTheAir");
  // 5 up against 9.81 down: 2 x 5 / 9.81 = 1.02 s, on frames of 1/64 s the 67th crosses the ground.
  EXPECT_EQ(HopFrames(), 67);
  EXPECT_FLOAT_EQ(pit->jumpDelay, 0.5f);
  EXPECT_EQ(Clips({"AnimalInBallPit"}).size(), 1u) << "a landing kicks the balls";
  EXPECT_EQ(Playing(pet), pit->walkDir > 0 ? "WalkRight" : "WalkLeft");

  TapFront();
  // Starts at 1 for the frame TapFront ran, which already took 1/64 s off the delay: 0.5 s is 32
  // frames.
  int frames = 1;
  while (!pit->midair && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 32) << "half a second after the landing";
  HopFrames();

  // The next ride (another pet: this one keeps away from ball pits for a while) waits half a second too.
  pit->BeginRemove();
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Empty; }, 300));
  Land(AnimalTypes::bunny);
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 100));
  Step();
  TapFront();
  frames = 1;
  while (!pit->midair && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 32);
}

TEST_F(ToyBallPitTest, LandingsKickTheNearBallsAndALowHopsLandingKicksHalfAsHard) {
  Land(AnimalTypes::cat);
  std::vector<Kicked> kicked = Moving();
  // Holds whatever the random steps are: they skip at most one ball at a time, so at least two of
  // balls 1 to 5 are kicked.
  ASSERT_FALSE(kicked.empty());
  for (auto [speed, from] : kicked) {
    EXPECT_NEAR(speed, 4, 1e-4f) << "the jump in's landing: a kick of the full force";
    EXPECT_LT(from, 1.0001f) << "only balls near the pit";
  }
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 100));
  Step();
  Settle();
  // Set after the first wading frame, which draws this delay anew and would overwrite it. One
  // frame's worth makes the next step start the low hop.
  pit->lowJumpDelay = 1 / 64.0f;
  Step();
  ASSERT_TRUE(pit->midair);
  EXPECT_TRUE(pit->isLowJump);
  EXPECT_FLOAT_EQ(pit->velocity, 4);
  EXPECT_GE(pit->lowJumpDelay, 1) << "the next low hop in 1 to 3 s";
  EXPECT_LE(pit->lowJumpDelay, 3);
  HopFrames();
  EXPECT_FALSE(pit->isLowJump);
  kicked = Moving();
  ASSERT_FALSE(kicked.empty());
  for (auto [speed, from] : kicked) {
    EXPECT_NEAR(speed, 2, 1e-4f) << "half as hard after a low hop";
    EXPECT_LT(from, 1.0001f);
  }
}

TEST_F(ToyBallPitTest, ThePetWadesToAndFroAndLeavesOnlyOnTheGroundOnceItsTimeIsUp) {
  AnimalBehaviour* pet = Land(AnimalTypes::cat);
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 100));
  Step();
  pit->lowJumpDelay = 1000;  // no low hops in this test
  float x0 = pit->walkX;
  Step(16);
  EXPECT_FLOAT_EQ(pit->walkX, x0 + 16 / 64.0f * static_cast<float>(pit->walkDir));
  Vector3 seat = pit->toySnapPosition->transform()->position();
  ExpectAt(pet->transform(), seat + Vector3{pit->walkX * 0.8f, 0, 0}, "wading along the seat's right");
  engine::Audio::ClearHistory();
  // An exact comparison works because the pit sets walkX to 1 when it reaches or passes the end.
  ASSERT_TRUE(StepUntil([&] { return pit->walkX == 1; }, 200));
  EXPECT_EQ(pit->walkDir, -1) << "turned at the end";
  EXPECT_EQ(Playing(pet), "WalkLeft");
  EXPECT_EQ(Clips({"BallPitWalk"}).size(), 1u);
  Step();
  EXPECT_FLOAT_EQ(pit->walkX, 1 - 1 / 64.0f);

  // Its time runs out mid-hop: it leaves on landing.
  TapFront();
  ASSERT_TRUE(pit->midair);
  // Set after the tap, which puts the ride time back to 0. Forty frames add 0.625 s, taking it
  // past 5 while the 67-frame hop is still going.
  pit->equipedTimer = 4.5f;
  Step(40);
  EXPECT_EQ(pit->state, ToyState::Equipped) << "still in the air after its five seconds";
  HopFrames();
  EXPECT_EQ(pit->state, ToyState::Removing) << "out on the frame it lands";
  EXPECT_FLOAT_EQ(pit->jumpDelay, 0.5f);
  EXPECT_FALSE(pit->triggerJump);
  EXPECT_EQ(pit->walkX, 0);
}

TEST_F(ToyBallPitTest, AStrayBallComesBackAfterThreeSecondsAwayInAll) {
  BallPitBall* ball = pit->balls[0].get();
  engine::Transform* t = ball->transform();
  t->SetPosition({8, 0, 1});
  Step(128);
  EXPECT_FLOAT_EQ(ball->returnTimer, 1) << "two seconds away";
  // About 0.87 from the pit, well inside the return distance of 2.
  t->SetPosition({2.5f, 0.5f, 1.5f});
  Step(64);
  EXPECT_FLOAT_EQ(ball->returnTimer, 1) << "back by itself: the count is kept";
  t->SetPosition({-4, 3, 1});
  // One second was left, so 63 frames leave 1/64 s and the 64th puts the ball back.
  Step(63);
  ExpectAt(t, {-4, 3, 1}, "63 frames more away");
  Step();
  ExpectAt(t, {2, 1, 1.75f}, "put back above the pit");
  EXPECT_FLOAT_EQ(ball->returnTimer, 3);
}

TEST_F(ToyBallPitTest, ARiderWhoseObjectGoesMidRideFreesThePit) {
  AnimalBehaviour* pet = Land(AnimalTypes::cat);
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 100));
  Step(8);
  engine::Destroy(pet->gameObject());
  // Allows a few frames for the pit to notice that its rider is gone.
  ASSERT_TRUE(StepUntil([&] { return pit->state != ToyState::Equipped; }, 3));
  EXPECT_EQ(pit->state, ToyState::Removed);
  EXPECT_FALSE(pit->hadAnimal);
  Step();
  EXPECT_EQ(pit->state, ToyState::Empty) << "free for the next pet";
  AnimalBehaviour* next = Land(AnimalTypes::bunny);
  EXPECT_EQ(pit->animal.get(), next);
}

TEST_F(ToyBallPitTest, ATapWhileThePetGetsInHopsOnceItIsIn) {
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 1});
  ASSERT_TRUE(BumpInto(pet, pit));
  ASSERT_EQ(pit->jumpState, AnimalJumpState::Start) << "squatting before it takes off";
  TapFront();
  EXPECT_TRUE(pit->triggerJump);
  // Would time out if the tap had replaced the squat with the idle animation.
  ASSERT_TRUE(StepUntil([&] { return pit->state == ToyState::Equipped; }, 300)) << "the take-off squat still ends";
  Step();
  // The jump in's landing does not set jumpDelay, so on a first ride it is still 0 and the waiting
  // tap fires in the first riding update.
  EXPECT_TRUE(pit->midair) << "the tap's hop comes as soon as it is in";
}

}  // namespace
