/*
 * Checks the ride-on car frame by frame: the formulas for its direction and drive time, a whole
 * ride, the honk, the stop at the room's edge, and dragging the empty car. Apart from the formula
 * test, each test builds its car with `MakeCar`, and the ride tests put a cat on it through the
 * fixture's `RideOn`. Frame counts rest on a default step of 1/64 s, so 5 s are 320 frames. Tests
 * that need a fixed course overwrite the car's direction and timer fields after the pet is seated.
 */
#include "toys/rides/toy_car.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/random.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToyCarTest : public rides::testing::RideFixture {
 protected:
  // The edges lie one unit either side of the car's middle, so a car at x = 7 has its right end at
  // 8. The edge test relies on that offset.
  ToyCar* MakeCar(float x) {
    engine::GameObject* go = MakeRide("ToyCar", ToyType::Car, {x, 0, 0},
                                      R"(, "rigidBody": {"ref": "toy"}, "lights": {"ref": "lights"},
        "frontWheel": {"ref": "front"}, "backWheel": {"ref": "back"}, "leftEdge": {"ref": "left"},
        "rightEdge": {"ref": "right"}, "engineAudioSource": {"ref": "toy"})",
                                      R"(, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "AudioSource", "loop": true})",
                                      R"(, {"id": "lights", "name": "Lights", "active": false},
        {"id": "front", "name": "FrontWheel", "position": [0.6, 0.2, 0]},
        {"id": "back", "name": "BackWheel", "position": [-0.6, 0.2, 0]},
        {"id": "left", "name": "LeftEdge", "position": [-1, 0, 0]},
        {"id": "right", "name": "RightEdge", "position": [1, 0, 0]})");
    auto* car = go->GetComponent<ToyCar>();
    car->carHonk = engine::AudioClip::Create("CarHonk", 0.5f);
    car->engineAudioSource->SetClip(engine::AudioClip::Create("CarEngine", 1));
    car->originalAnimalParentTransform = world->gameParentObject;
    return car;
  }
  // Folds the angle into a signed one, so a wheel at 340 degrees reads as −20 and can be compared
  // with a backward turn.
  static float WheelAngle(ToyCar* car) {
    float z = car->frontWheel->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(ToyCarTest, TheDirectionFollowsTheCarsShareOfTheRoomAndTheDriveTimeStaysBetweenThreeAndFiveSeconds) {
  // The share is compared with n as a percentage: (−5 + 10) / 20 is 25 %, so n = 24 gives −1 and n
  // = 25 already gives 1. At the left end the share is 0, and even n = 0 drives right; at the
  // right end it is 100, and 99 still drives left.
  struct Direction {
    float x;
    int n;
    int expected;
  };
  // A room of 10 + 10: at −5 a quarter of it lies left of the car.
  for (const Direction& c : std::initializer_list<Direction>{
           {-5, 10, -1}, {-5, 30, 1}, {-5, 24, -1}, {-5, 25, 1}, {-10, 0, 1}, {10, 99, -1}})
    EXPECT_EQ(ToyCar::DirectionFor(c.x, 10, 10, c.n), c.expected) << c.x << " n " << c.n;
  // The time grows towards the right: 4 s at x = 5 gains 2.5 % and becomes 4.1, 3 s at x = 10
  // gains 5 % and becomes 3.15. At the limits, 5 s at x = 10 stays 5 and 3 s at x = −10 stays 3.
  struct Time {
    float r, x, expected;
  };
  for (const Time& c : std::initializer_list<Time>{{4, 0, 4}, {4, 5, 4.1f}, {5, 10, 5}, {3, -10, 3}, {3, 10, 3.15f}})
    EXPECT_FLOAT_EQ(ToyCar::DriveTimeFor(c.r, c.x, 10, 10), c.expected) << c.r << " at " << c.x;
}

TEST_F(ToyCarTest, ACarStopsFiveSecondsAfterTheLastTapLetsThePetOffTwoSecondsLaterAndEveryRideGetsItsFullTime) {
  ToyCar* car = MakeCar(0);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-3, 0, 0});
  // The second ride shows that the timers start over; a timer left from the first would shorten
  // the frame counts below.
  for (int ride = 1; ride <= 2; ++ride) {
    ASSERT_TRUE(RideOn(pet, car)) << ride;
    EXPECT_EQ(pet->transform()->parent(), car->transform()) << "the pet rides under the car";
    EXPECT_EQ(Playing(pet), "IdleLeft");
    EXPECT_TRUE(car->engineAudioSource->isPlaying());
    EXPECT_NE(car->drivingDirection, 0);
    Vector3 taken = car->beginPos;
    Vector3 carAt = car->transform()->position();
    int frames = 0;
    // The frame limit turns a car that never stops into a failed count instead of an endless loop.
    while (!car->stoppedDueToNoninteraction && frames < 1000) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, 321) << "ride " << ride << ": drives 5 s (320 frames) and stops on the frame after";
    EXPECT_EQ(car->drivingDirection, 0);
    EXPECT_TRUE(car->engineAudioSource->isPaused());
    frames = 0;
    while (car->state == ToyState::Equipped && frames < 1000) {
      Step();
      ++frames;
    }
    // 2 s are 128 frames, and the pet is let off on the one after.
    EXPECT_EQ(frames, 129) << "then stands 2 s";
    ASSERT_EQ(car->state, ToyState::Removing);
    EXPECT_FALSE(car->engineAudioSource->isPlaying()) << "the engine stops";
    EXPECT_EQ(pet->transform()->parent(), world->gameParent());
    Vector3 moved = car->transform()->position() - carAt;
    EXPECT_NE(moved.x, 0);
    EXPECT_FLOAT_EQ(car->beginPos.x, taken.x + moved.x) << "the return point moved with the car";
    ASSERT_TRUE(StepUntil([&] { return car->state == ToyState::Removed; }, 600));
    EXPECT_FLOAT_EQ(pet->transform()->position().x, taken.x + moved.x) << "it lands there";
    EXPECT_EQ(pet->State, AnimalState::Walking);
    StepSeconds(3);  // the cooldown
    // Back to the left of the car, from where the first ride started too.
    pet->transform()->SetPosition({-3, 0, 0});
  }
}

TEST_F(ToyCarTest, DrivingTurnsTheWheelsFiveDegreesAFrameAndAHonkEndsAPauseAtOnce) {
  ToyCar* car = MakeCar(0);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-3, 0, 0});
  ASSERT_TRUE(RideOn(pet, car));
  // Replaces the direction and time the ride chose itself, so that the distance and the first
  // pause are known. 0.5 s is shorter than a regular drive and brings the pause on soon.
  car->drivingDirection = 1;
  car->lastDirection = 1;
  car->driveTime = 0.5f;
  float x = car->transform()->position().x;
  // Frames of double length tell the two rules apart: the wheels turn 4 × 5 = 20 degrees by frame
  // count, while the car covers 4 × 1.5 / 32 = 0.1875 units by time.
  Step(4, 1.0 / 32);
  EXPECT_NEAR(WheelAngle(car), -20, 1e-3) << "5 degrees a frame, whatever its length, about (0, 0, -1)";
  EXPECT_FLOAT_EQ(car->transform()->position().x, x + 4 * 1.5f / 32) << "1.5 units a second";
  StepUntil([&] { return car->drivingDirection == 0; }, 100);
  EXPECT_TRUE(car->engineAudioSource->isPaused());
  // While the car stands, `driveTime` holds the length of the pause.
  EXPECT_GE(car->driveTime, 1) << "a pause of 1 to 2 s";
  engine::Audio::ClearHistory();
  // Any value above 0 will do: it makes the reset by the tap visible.
  car->lastInteractionTimer = 3;
  TouchToy(car, pet->transform()->position());
  EXPECT_FLOAT_EQ(car->lastInteractionTimer, 0);
  auto honks = HeardSounds("CarHonk");
  ASSERT_EQ(honks.size(), 1u);
  EXPECT_FLOAT_EQ(honks[0].volume, 1);
  EXPECT_TRUE(car->lights->activeSelf());
  Step();
  EXPECT_EQ(car->drivingDirection, -1) << "the pause ended at once: it drives back";
  EXPECT_EQ(car->lastDirection, -1);
  EXPECT_FALSE(car->engineAudioSource->isPaused());
  EXPECT_TRUE(car->engineAudioSource->isPlaying());
  // The flash: on 0.25 s, off 0.25 s, twice; a honk during it does not start another.
  TouchToy(car, pet->transform()->position());
  EXPECT_EQ(HeardSounds("CarHonk").size(), 1u);
  std::vector<bool> lit;
  // Sixteen frames are 0.25 s, so each sample falls into the next phase of the flash; the fifth
  // shows that the lights stay off.
  for (int i = 0; i < 5; ++i) {
    lit.push_back(car->lights->activeSelf());
    Step(16);
  }
  EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(ToyCarTest, ACarAtTheRoomsEdgeStopsWaitsOutItsDriveAndTurns) {
  ToyCar* car = MakeCar(7);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {4, 0, 0});
  ASSERT_TRUE(RideOn(pet, car));
  car->drivingDirection = 1;
  car->lastDirection = 1;
  car->driveTime = 3;
  StepUntil([&] { return car->drivingDirection == 0; }, 200);
  EXPECT_FLOAT_EQ(car->driveTimer, 0);
  EXPECT_TRUE(car->engineAudioSource->isPaused());
  float stoppedAt = car->transform()->position().x;
  // The 1 is the distance from the car's middle to its right edge. One frame of driving covers 1.5
  // / 64, about 0.023 units, so the upper bound of 8.05 leaves room for two frames beyond 8.
  EXPECT_GT(stoppedAt + 1 + ToyCar::EdgeBufferSize, 10) << "its right end a unit short of the wall";
  EXPECT_LT(stoppedAt, 8.05f);
  int frames = 0;
  while (car->drivingDirection == 0 && frames < 400) {
    Step();
    ++frames;
  }
  // `driveTimer` began again at 0 when the car stopped, so it stands for 3 × 64 = 192 frames and
  // turns on the next.
  EXPECT_EQ(frames, 193) << "the rest of the 3 s drive, then it drives off";
  EXPECT_EQ(car->drivingDirection, -1);
  EXPECT_FLOAT_EQ(car->transform()->position().x, stoppedAt) << "it stood still";
}

TEST_F(ToyCarTest, TheEmptyCarIsDraggedWithinTheRoomAndScrollsTheCameraAtTheScreensEdge) {
  ToyCar* car = MakeCar(0);
  engine::Vector2 s = Screen({0, 1, 0});
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, s});
  Step();
  ASSERT_TRUE(car->dragging);
  EXPECT_FLOAT_EQ(car->touchOffset.x, 0);
  // The offset is the car's position less the touched point: the finger went down one unit above
  // the car. Keeping it stops the car from jumping to the finger.
  EXPECT_FLOAT_EQ(car->touchOffset.y, -1);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, {s.x + PX, s.y}});
  Step();
  EXPECT_NEAR(car->transform()->position().x, 1, 1e-5);
  EXPECT_NEAR(WheelAngle(car), -75, 1e-3) << "75 degrees a unit";
  // To 8.5 units right of the screen's middle: within 128 pixels of its right edge.
  engine::Vector2 edge{s.x + 8.5f * PX, s.y};
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, edge});
  Step();
  // Read after the finger has arrived, so that the difference covers exactly one frame of
  // scrolling with the finger held still.
  float camAt = camera->transform()->position().x;
  Step();
  // The depth into the 128 pixel strip sets the speed, up to 16 units a second at the screen's
  // edge. Halfway in, at 64 pixels, one frame scrolls 0.5 × 16 / 64 = 0.125 units.
  float scroll = (edge.x - (1920 - 128)) / 128 * 16 / 64;
  EXPECT_NEAR(camera->transform()->position().x - camAt, scroll, 1e-4);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, {s.x + 20 * PX, s.y}});
  Step();
  // The limit holds for the car's middle, not its right edge, so a dragged car gets further than a
  // driving one, which stops near 8.
  EXPECT_FLOAT_EQ(car->transform()->position().x, 10) << "never past the room's right end";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, {s.x - 30 * PX, s.y}});
  Step();
  EXPECT_FLOAT_EQ(car->transform()->position().x, -10);
  EXPECT_FLOAT_EQ(car->transform()->position().y, 0) << "along the floor only";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, {s.x - 30 * PX, s.y}});
  Step(2);
  EXPECT_FALSE(car->dragging);
}

}  // namespace
