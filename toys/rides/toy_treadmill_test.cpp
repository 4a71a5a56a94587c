/*
 * A cat walks or is dropped onto a treadmill built from content text, and the tests follow the
 * ride to each of its ends: the throw at the fifth tap, a runner's jump out at the end of a loop,
 * and a standing pet's when its time is up. Small helpers read the belt, the pet and the sounds
 * from the playing tracks and the audio history. Plain steps are 1/64 s, which makes the belt's
 * loops whole numbers of frames, so ride lengths are checked to the frame.
 */
#include "toys/rides/toy_treadmill.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/skeleton/skeleton_data.h"
#include "toys/rides/ride_test_support.h"

namespace {

using engine::Vector3;

class ToyTreadmillTest : public rides::testing::RideFixture {
 protected:
  // The normal run's 0.75 s, 48 frames a loop, is what the runner's ride length is worked out
  // from. The skeleton must exist before `MakeTreadmill` names it.
  void SetUp() override {
    RideFixture::SetUp();
    engine::SkeletonData::FromText("TestTreadmill", R"({"bones": [{"name": "root"}], "animations": {
      "Idle": {"duration": 1}, "RunNormal": {"duration": 0.75}, "RunCrazy": {"duration": 0.5}}})");
  }
  ToyTreadmill* MakeTreadmill(float x, bool withSmoke = true) {
    if (withSmoke) engine::Prefab::FromText("TestSmoke", R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem"}]}]})");
    engine::GameObject* go = MakeRide("ToyTreadmill", ToyType::Treadmill, {x, 0, 0},
                                      withSmoke ? R"(, "smoke": {"template": "TestSmoke"})" : "",
                                      R"(, {"type": "SkeletonAnimation", "skeletonDataAsset": "TestTreadmill"},
        {"type": "AnimationListTreadmill", "skeleton": {"ref": "toy"}})");
    auto* treadmill = go->GetComponent<ToyTreadmill>();
    // `Start` finds the animation list, which `Belt` follows unchecked.
    Step();  // the treadmill starts
    return treadmill;
  }
  // Reads only the current entry of track 0, so a queued belt animation shows up once the one
  // before it has finished its loop.
  static std::string Belt(ToyTreadmill* t) {
    engine::TrackEntryPtr e = t->animList->skeleton->state()->GetCurrent(0);
    return e && e->animation() ? e->animation()->name : "";
  }
  static float PetSpeed(AnimalBehaviour* pet) { return pet->animList->TrackMovement->timeScale; }
  /// The pitch of the last switch sound.
  static float LastTurnOnPitch() {
    float pitch = -1;
    for (const auto& p : engine::Audio::History())
      if (p.clip == "TreadmillTurnOn") pitch = p.pitch;
    return pitch;
  }
  // Asks what plays now, where `HeardSounds` also lists sounds that have ended since the last
  // clear.
  static bool Sounding(const std::string& clip) {
    for (const auto& p : engine::Audio::Sounding())
      if (p.clip == clip) return true;
    return false;
  }
};

TEST_F(ToyTreadmillTest, AWalkedInPetStandsUntilTappedThenEveryTapSpeedsItUpAndTheFifthThrowsItOff) {
  ToyTreadmill* treadmill = MakeTreadmill(4);
  EXPECT_EQ(Belt(treadmill), "Idle");
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  ASSERT_TRUE(BumpInto(pet, treadmill));
  ASSERT_TRUE(StepUntil([&] { return treadmill->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(treadmill->equipType, EquipType::Auto);
  EXPECT_EQ(Belt(treadmill), "Idle") << "stands on the idle belt";
  EXPECT_FALSE(Sounding("TreadmillRun"));
  Step(64);
  EXPECT_EQ(Belt(treadmill), "Idle");

  struct Tap {
    float pitch;
    float beltSpeed, petSpeed;
    const char* movement;  // the pet's animation on its movement track
    const char* emotion;   // and on its emotion track ("" for no change to check)
    bool smoke;
  };
  Vector3 at = pet->transform()->position();
  int n = 0;
  // The rows follow the four cases of `IncreaseSpeed`. The pitch is 1 + (n - 1) / 10, as the count
  // is read before it goes up, and the second row's 2.1 is 1.5 + 1.2 / 4 * 2. The gallop plays on
  // the movement track, so the tongue stays out on the emotion track.
  for (const Tap& t : std::initializer_list<Tap>{{1.0f, 1, 1.5f, "WalkRight", "", false},
                                                 {1.1f, 2.1f, 2.1f, "WalkRight", "ToungeOut", false},
                                                 // the wild belt is queued at its own speed, 1
                                                 {1.2f, 1, 1, "GalopRun", "ToungeOut", false},
                                                 {1.3f, 1, 1, "GalopRun", "TongueEyes", true}}) {
    ++n;
    TouchToy(treadmill, at);
    EXPECT_EQ(treadmill->clickCounter, n);
    EXPECT_FLOAT_EQ(LastTurnOnPitch(), t.pitch) << "tap " << n;
    EXPECT_FLOAT_EQ(treadmill->treadmillIdle->pitch(), t.pitch) << "the run loop takes the switch's pitch";
    EXPECT_FLOAT_EQ(treadmill->animList->TrackMovement->timeScale, t.beltSpeed) << "tap " << n;
    EXPECT_FLOAT_EQ(PetSpeed(pet), t.petSpeed) << "tap " << n;
    EXPECT_EQ(Playing(pet, 0), t.movement) << "tap " << n;
    if (*t.emotion) EXPECT_EQ(Playing(pet, 1), t.emotion) << "tap " << n;
    EXPECT_EQ(treadmill->smokeObj.get() != nullptr, t.smoke) << "tap " << n;
    EXPECT_TRUE(Sounding("TreadmillRun")) << "tap " << n;
    Step();
  }
  EXPECT_EQ(treadmill->equipType, EquipType::Force) << "a tapped pet runs";
  EXPECT_TRUE(treadmill->isMaxSpeed);
  Vector3 smokeAt = treadmill->smokeObj->transform()->position();
  EXPECT_FLOAT_EQ(smokeAt.x, 4);
  EXPECT_FLOAT_EQ(smokeAt.y, 0.35f);
  EXPECT_FLOAT_EQ(smokeAt.z, 1);
  EXPECT_EQ(treadmill->smokeObj->transform()->parent(), treadmill->transform());
  // At speed 1 the running loop has at most 48 frames left, so 64 are enough to reach the queued
  // belt.
  StepUntil([&] { return Belt(treadmill) == "RunCrazy"; }, 64);
  EXPECT_EQ(Belt(treadmill), "RunCrazy") << "the wild belt after the loop that ran";

  engine::Audio::ClearHistory();
  TouchToy(treadmill, at);
  // The throw sets the count back to 0, but the pitch was worked out before it: 1 + 4 / 10.
  EXPECT_FLOAT_EQ(LastTurnOnPitch(), 1.4f);
  EXPECT_EQ(HeardSounds("TreadmillBreakdown").size(), 1u);
  EXPECT_EQ(pet->State, AnimalState::PhysicsTakeOver);
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(pet->myCollider.get(), treadmill->myCollider.get()));
  EXPECT_EQ(treadmill->state, ToyState::Removed);
  EXPECT_EQ(treadmill->animal.get(), nullptr) << "the toy lets go of the thrown pet";
  EXPECT_EQ(treadmill->animalObject.get(), nullptr);
  EXPECT_EQ(treadmill->clickCounter, 0);
  EXPECT_FALSE(treadmill->isMaxSpeed);
  EXPECT_EQ(Belt(treadmill), "Idle");
  // The throw plays two animations in a row; being on different tracks, neither replaces the
  // other.
  EXPECT_EQ(Playing(pet, 1), "EyesClose");
  EXPECT_EQ(Playing(pet, 0), "Idle");
  EXPECT_FLOAT_EQ(PetSpeed(pet), 1);
  EXPECT_TRUE(pet->coolDownTimer->IsCoolDownCompleteForObject(treadmill->gameObject())) << "no cooldown";
  Step(2);  // the first physics step after the throw
  EXPECT_FALSE(Sounding("TreadmillRun"));
  Vector3 v = pet->rb->velocity();
  EXPECT_NEAR(v.x, -6.75f, 1e-4) << "the velocity change, to the left";
  // Expects gravity to have acted for exactly one fixed step; more frames before this check would
  // let another in and lower the value.
  EXPECT_NEAR(v.y, 4.95f - 9.81f * static_cast<float>(engine::Time::fixedDeltaTime()), 1e-3) << "and up";
  EXPECT_NEAR(pet->rb->angularVelocity().z, -1, 1e-4) << "with a spin";
  EXPECT_FALSE(pet->rb->isKinematic());
  EXPECT_TRUE(pet->rb->useGravity());

  EXPECT_EQ(treadmill->state, ToyState::Empty) << "free again";
  // With the toy empty, `OnTouch` goes no further than the base's handling, and the throw must
  // have left hovering allowed.
  TouchToy(treadmill, {4, 1, 0});
  EXPECT_TRUE(treadmill->hoverFeedback->hovering) << "an empty treadmill swells under a finger";
  EXPECT_TRUE(treadmill->hoverFeedback->canHover);
  // With the 2 frames above, 66 have passed since the throw, more than the 64 of the smoke's
  // linger.
  StepSeconds(1);
  EXPECT_EQ(engine::GameObject::Find("Smoke"), nullptr) << "the smoke goes 1 s after it stopped";
}

TEST_F(ToyTreadmillTest, ARunningPetLeavesAtTheEndOfTheFirstLoopAfterItsTimeAndAStandingOneAfterItsTime) {
  // Dropped (and with no smoke in its content): it runs at once; with a ride time of 1 s it leaves at the
  // end of the belt's second 0.75 s loop, the first to end after 1 s.
  ToyTreadmill* treadmill = MakeTreadmill(4, false);
  treadmill->timeInToy = 1;
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  Drop(pet, treadmill);
  EXPECT_EQ(HeardSounds("TreadmillPreLoop").size(), 1u) << "the pre-loop while it jumps in";
  ASSERT_TRUE(StepUntil([&] { return treadmill->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(treadmill->equipType, EquipType::Force);
  EXPECT_EQ(treadmill->clickCounter, 1) << "a dropped pet starts at the first speed";
  EXPECT_FLOAT_EQ(PetSpeed(pet), 1.5f);
  EXPECT_EQ(Belt(treadmill), "RunNormal");
  EXPECT_EQ(Playing(pet, 0), "WalkRight");
  int frames = 0;
  while (treadmill->state == ToyState::Equipped && frames < 1000) {
    Step();
    ++frames;
  }
  // `timeInToy` is reached on frame 64, but the first loop ended on frame 48, so the ride waits 32
  // more frames for the next end.
  EXPECT_EQ(frames, 96) << "the belt's second loop ends on frame 96 (1.5 s), and the ride with it";
  EXPECT_EQ(Belt(treadmill), "Idle");
  ASSERT_TRUE(StepUntil([&] { return treadmill->state == ToyState::Empty; }, 300));
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FALSE(pet->coolDownTimer->IsCoolDownCompleteForObject(treadmill->gameObject())) << "a ride's end: the cooldown";

  // Walked in and left alone: it stands for its 5 s and leaves.
  treadmill->timeInToy = 5;
  // The first ride left a cooldown for this treadmill, as just checked; it is reset so that the
  // pet can be taken again.
  pet->coolDownTimer->Reset();
  pet->transform()->SetPosition({2, 0, 0});
  ASSERT_TRUE(BumpInto(pet, treadmill));
  ASSERT_TRUE(StepUntil([&] { return treadmill->state == ToyState::Equipped; }, 300));
  frames = 0;
  while (treadmill->state == ToyState::Equipped && frames < 1000) {
    Step();
    ++frames;
  }
  // 5 * 64 = 320: with no loop end to wait for, the pet leaves on the very frame its time is up.
  EXPECT_EQ(frames, 320) << "5 s";
  EXPECT_EQ(treadmill->smokeObj.get(), nullptr);
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
