/*
 * Runs the cannon through whole rides in the toy fixture: a pet is dropped on, fingers are fed in
 * or touches handed over directly, and the frames are stepped by hand. The cases cover aiming and
 * the shot, a barrel that stands exactly upright, a rider destroyed during the ride and a touch
 * while the camera is panned. FingerUp works on the cannon that MakeCannon made last, so
 * MakeCannon has to run first.
 */
#include "toys/rides/toy_cannon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/physics3d/rigidbody.h"
#include "shell/input/camera_movement.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToyCannonTest : public rides::testing::RideFixture {
 protected:
  ToyCannon* MakeCannon(bool withShootFx) {
    // Registers the template under the name that the cannon's content refers to below, so it has
    // to exist before MakeRide instantiates that content.
    if (withShootFx) engine::Prefab::FromText("TestShot", R"({"objects": [{"name": "ShootFx"}]})");
    // The barrel turns about a pivot 1.5 above the foot; the seat sits in its mouth, above the cannon's collider.
    engine::GameObject* go = MakeRide("ToyCannon", ToyType::Cannon, {4, 0, 0},
                                      std::string(R"(, "pivotRotTransform": {"ref": "pivot"}, "fakePivot": {"ref": "fake"},
        "shootForce": 10, "timeInToy": 1)") + (withShootFx ? R"(, "shootFx": {"template": "TestShot"})" : ""),
                                      "", R"(, {"id": "pivot", "name": "Pivot", "position": [0, 1.5, 0], "children": [
          {"id": "mouth", "name": "Mouth", "position": [0, 1, 0]}]},
        {"id": "fake", "name": "FakePivot", "position": [0, 1.5, 0]})");
    auto* cannon = go->GetComponent<ToyCannon>();
    // Replaces the fixture's fixed seat with the mouth, a child of the pivot. The pet then swings
    // with the barrel, which the position checks depend on.
    cannon->toySnapPosition = engine::GameObject::Find("Mouth");
    current = cannon;
    return cannon;
  }
  /// A finger lands on the riding pet.
  void FingerDown(AnimalBehaviour* pet) {
    Vector3 p = pet->transform()->position();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen({p.x, p.y + 0.6f, p.z})});
    Step();
  }
  void FingerTo(Vector3 world) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, Screen(world)});
    Step();
  }
  /// The finger lifts; the cannon sees it on the frame its record is retired.
  void FingerUp(Vector3 world) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen(world)});
    // Two frames at most, and the result is not looked at here: if the shot fails to come, the
    // caller's check of the state reports it.
    StepUntil([&] { return !touchRecordLive(); }, 2);
  }
  ToyCannon* current = nullptr;
  // Goes by the cannon's state, not by the touch itself: true while the pet is still in the
  // barrel.
  bool touchRecordLive() const { return current && current->state == ToyState::Equipped; }
  static float Angle(ToyCannon* c) {
    float z = c->pivotRotTransform->transform()->eulerAngles().z;
    // Brings 0..360 into -180..180, so 350 reads as -10. Positive angles lean left, negative ones
    // right.
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(ToyCannonTest, APetStaysInTheCannonUntilAimedAndLetGoAndTheAimIsClampedAboveThePivot) {
  ToyCannon* cannon = MakeCannon(true);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {1, 0, 0});
  ASSERT_TRUE(RideOn(pet, cannon));
  EXPECT_EQ(cannon->cannonState, CannonStates::Ready);
  EXPECT_EQ(pet->transform()->parent(), cannon->transform());
  StepSeconds(3);
  EXPECT_EQ(cannon->state, ToyState::Equipped) << "three times its ride time: no way out but the shot";
  // Clears the jump flag first, so that a jump still marked as running cannot be the reason why
  // the pet stays.
  cannon->SetJump(false);
  cannon->BeginRemove();  // what a swipe on the riding pet asks for
  Step(2);
  EXPECT_EQ(cannon->state, ToyState::Equipped) << "nor by a swipe";

  FingerDown(pet);
  ASSERT_TRUE(cannon->dragging);
  struct Aim {
    Vector3 finger;  // relative to the pivot
    float angle;     // the barrel's, about the viewing axis
  };
  // The four fingers aim at (-0.5, 2), (1, 5), (-0.4, 0.8) and (-1, 0.8) after clamping, which
  // makes about 14, -11.3, 26.6 and 51.3 degrees. The first lies inside the limits and the others
  // each hit at least one.
  for (const Aim& a : std::initializer_list<Aim>{
           {{-0.5f, 2, 0}, std::atan2(0.5f, 2.0f) * engine::Mathf::Rad2Deg},
           {{6, 8, 0}, -std::atan2(1.0f, 5.0f) * engine::Mathf::Rad2Deg},     // at most 1 aside, 5 up
           {{-0.4f, -3, 0}, std::atan2(0.4f, 0.8f) * engine::Mathf::Rad2Deg},  // never below 0.8 up
           {{-9, 0.1f, 0}, std::atan2(1.0f, 0.8f) * engine::Mathf::Rad2Deg}}) {
    // The cannon stands at x 4 and its pivot is 1.5 up, so this turns the offset into a world
    // point.
    FingerTo(Vector3(4, 1.5f, 0) + a.finger);
    Step();
    EXPECT_NEAR(Angle(cannon), a.angle, 1e-2) << a.finger.x << ", " << a.finger.y;
    Vector3 mouth = cannon->toySnapPosition->transform()->position();
    EXPECT_FLOAT_EQ(pet->transform()->position().x, mouth.x) << "the pet is held in the barrel's mouth";
  }
  // This finger is (0.5, 2) from the pivot, so the barrel leans about 14 degrees to the right and
  // the shot should go towards positive x.
  FingerTo({4.5f, 3.5f, 0});
  Step();
  float angle = Angle(cannon);
  // Forgets the sounds of boarding, so that the count below covers the shot alone.
  engine::Audio::ClearHistory();
  FingerUp({4.5f, 3.5f, 0});
  EXPECT_EQ(cannon->state, ToyState::Removed);
  EXPECT_EQ(cannon->cannonState, CannonStates::Idle);
  EXPECT_EQ(cannon->animal.get(), nullptr);
  EXPECT_EQ(pet->State, AnimalState::MidAir);
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  EXPECT_FALSE(pet->coolDownTimer->IsCoolDownCompleteForObject(cannon->gameObject())) << "its cooldown runs";
  EXPECT_EQ(HeardSounds("CannonShoot").size(), 1u);
  EXPECT_NE(engine::GameObject::Find("ShootFx"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("ShootFx")->transform()->parent(), cannon->toySnapPosition->transform());
  Step(2);  // a physics step after the shot
  Vector3 v = pet->rb->velocity();
  float rad = angle * engine::Mathf::Deg2Rad;
  // At -14 degrees this is about 2.4 to the right. Equating the impulse with the speed takes the
  // pet's body to have a mass of 1.
  EXPECT_NEAR(v.x, -std::sin(rad) * 10, 1e-4) << "an impulse of 10 along the barrel (gravity pulls only on y)";
  // The shot gives about 9.7 upwards; the looser bound leaves room for the gravity of the steps
  // since.
  EXPECT_GT(v.y, 9);
  EXPECT_TRUE(pet->rb->useGravity());
  ASSERT_TRUE(StepUntil([&] { return pet->State == AnimalState::Walking; }, 64 * 10)) << "lands and walks on";
  EXPECT_EQ(cannon->state, ToyState::Empty);
}

TEST_F(ToyCannonTest, ABarrelStraightUpFiresHalfADegreeOffAndACannonWithoutAShotEffectStillFires) {
  ToyCannon* cannon = MakeCannon(false);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {1, 0, 0});
  ASSERT_TRUE(RideOn(pet, cannon));
  ASSERT_EQ(Angle(cannon), 0) << "straight up";
  // Called directly, without a touch, because aiming first could move the barrel away from exactly
  // 0.
  cannon->EndRemove();  // the shot
  EXPECT_NEAR(Angle(cannon), 0.5f, 1e-4);
  EXPECT_EQ(pet->State, AnimalState::MidAir);
  Step(2);
  // The sine of half a degree times 10 is about 0.087, so the pet barely drifts, but not straight
  // up.
  EXPECT_NEAR(pet->rb->velocity().x, -std::sin(0.5f * engine::Mathf::Deg2Rad) * 10, 1e-4) << "a little to the left";
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(ToyCannonTest, ARiderThatGoesAwayFreesTheCannonWithoutAShot) {
  ToyCannon* cannon = MakeCannon(true);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {1, 0, 0});
  ASSERT_TRUE(RideOn(pet, cannon));
  engine::Audio::ClearHistory();
  // Destroys the pet without telling the cannon, which has to notice by itself that Rider() has
  // become null.
  engine::Destroy(pet->gameObject());
  Step(3);
  EXPECT_EQ(cannon->state, ToyState::Empty);
  EXPECT_EQ(cannon->cannonState, CannonStates::Idle);
  EXPECT_TRUE(HeardSounds("CannonShoot").empty());
  EXPECT_EQ(engine::GameObject::Find("ShootFx"), nullptr);
}

TEST_F(ToyCannonTest, NoAimWhileTheCameraIsPanned) {
  ToyCannon* cannon = MakeCannon(false);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {1, 0, 0});
  ASSERT_TRUE(RideOn(pet, cannon));
  // The case relies on this being the same camera object that OnTouch reaches through the input
  // manager.
  world->camMovement->dragging = true;
  TouchToy(cannon, pet->transform()->position());
  EXPECT_FALSE(cannon->dragging);
  world->camMovement->dragging = false;
  // The same touch is accepted once the panning stops, which shows that the panning alone had
  // blocked it.
  TouchToy(cannon, pet->transform()->position());
  EXPECT_TRUE(cannon->dragging);
}

}  // namespace
