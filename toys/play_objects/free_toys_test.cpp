#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics3d/rigidbody.h"
#include "toys/play_objects/toy_ball.h"
#include "toys/play_objects/toy_box.h"
#include "toys/play_objects/toy_owl.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::FingerEvent;
using engine::Vector3;

class FreeToysTest : public toys::testing::ToyFixture {
 protected:
  /// The packaged toy `name` standing on the floor at `at`, started.
  template <class T>
  T* Place(const char* name, Vector3 at) {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load(name), at);
    Step();
    engine::Audio::ClearHistory();
    return go->GetComponent<T>();
  }

  /// A contact with `other` as the toy sees it.
  static engine::Collision Contact(engine::GameObject* other, Vector3 relativeVelocity = {}, Vector3 normal = {0, 1, 0}) {
    engine::Collision c;
    c.gameObject = other;
    c.collider = other->GetComponent<engine::Collider>();
    c.relativeVelocity = relativeVelocity;
    c.contacts.push_back({other->transform()->position(), normal});
    return c;
  }

  static engine::GameObject* Floor() { return engine::GameObject::Find("Floor"); }

  void Finger(FingerEvent::Kind kind, Vector3 at) {
    engine::InputFeed::Push({kind, 0, Screen(at)});
    Step();
  }
};

// --- the ball ---

// A grab lifts the ball to its middle without gravity or material and makes it interesting for 5 s; a fast
// throw leaves at exactly 12 along the throw, and the ball comes back down to its foot, bouncy again.
TEST_F(FreeToysTest, AThrownBallLeavesAtMostAtTwelveAlongItsThrow) {
  auto* ball = Place<ToyBall>("ToyBall", {0, 0, 1});
  Step(30);  // at rest on the floor
  Vector3 foot = ball->transform()->position();
  Finger(FingerEvent::Kind::Down, {foot.x, foot.y + ball->offsetY, 1});
  ASSERT_TRUE(ball->dragging);
  EXPECT_FALSE(ball->rb->useGravity());
  EXPECT_EQ(ball->myCollider->sharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(ball->interestTimer(), ToyBall::INTEREST_TIME);
  EXPECT_FLOAT_EQ(ball->sphereCollider->center().y, 0);
  EXPECT_FLOAT_EQ(ball->pivotTransform->transform()->localPosition().y, 0);

  Vector3 grab{foot.x, foot.y + ball->offsetY, 1};
  Finger(FingerEvent::Kind::Move, {grab.x + 3, grab.y + 4, 1});
  Step(2);
  EXPECT_FLOAT_EQ(ball->interestTimer(), ToyBall::INTEREST_TIME) << "no countdown while held";
  Finger(FingerEvent::Kind::Up, {grab.x + 3, grab.y + 4, 1});
  EXPECT_FALSE(ball->dragging);
  Vector3 v = ball->rb->velocity();
  EXPECT_NEAR(v.Magnitude(), 12, 1e-4);
  EXPECT_NEAR(v.x / v.Magnitude(), 0.6, 1e-3) << "along the throw";
  EXPECT_NEAR(v.y / v.Magnitude(), 0.8, 1e-3);
  EXPECT_TRUE(ball->rb->useGravity());
  EXPECT_EQ(ball->myCollider->sharedMaterial(), ball->pMat);
  EXPECT_FLOAT_EQ(ball->sphereCollider->center().y, ball->offsetY);
  EXPECT_FLOAT_EQ(ball->pivotTransform->transform()->localPosition().y, ball->offsetY);
}

// The interest runs down from 5 s once the ball is free, never below 0; the house reads the ball through
// `World::ball` (a pet within 4 units chases it, one further away does not), which empties when it goes.
TEST_F(FreeToysTest, TheBallStaysInterestingForFiveSecondsAfterAGrab) {
  auto* ball = Place<ToyBall>("ToyBall", {0, 0, 1});
  EXPECT_EQ(world->ball.get(), ball);
  AnimalBehaviour* near = SpawnPet(AnimalTypes::cat, {-3, 0, 1});
  AnimalBehaviour* far = SpawnPet(AnimalTypes::bunny, {6, 0, 1});
  engine::Vector2 at = Screen(ball->transform()->position());
  ball->OnTouch(std::make_shared<PipTouch>(at.x, at.y, camera));
  ball->touch->touch.phase = engine::TouchPhase::Ended;
  Step();  // let go
  Step(64);
  EXPECT_FLOAT_EQ(ball->interestTimer(), 4);
  EXPECT_TRUE(near->interestedInBall);
  EXPECT_FALSE(far->interestedInBall);
  StepSeconds(4);
  EXPECT_FLOAT_EQ(ball->interestTimer(), 0);
  Step(10);
  EXPECT_FLOAT_EQ(ball->interestTimer(), 0);
  engine::Destroy(ball->gameObject());
  Step();
  EXPECT_EQ(world->ball.get(), nullptr);
}

// Free, every contact sounds `BallHit` at the impact speed over 15 (none while held); a pet it hits reacts,
// and only a pet chasing it kicks it away: 2 along the contact normal (pointing away from the pet whichever
// way the contact reports it) and 1 up.
TEST_F(FreeToysTest, TheBallSoundsByImpactAndIsKickedByAChasingPet) {
  auto* ball = Place<ToyBall>("ToyBall", {0, 0, 1});
  struct Hit {
    Vector3 speed;
    float volume;
  };
  for (auto [speed, volume] : std::initializer_list<Hit>{{{9, 12, 0}, 1}, {{0, -3, 4}, 1.0f / 3}, {{0, 0, 0}, 0}}) {
    engine::Audio::ClearHistory();
    ball->OnCollisionEnter(Contact(Floor(), speed));
    auto heard = HeardSounds("BallHit");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].volume, volume);
  }
  engine::Audio::ClearHistory();
  ball->dragging = true;
  ball->OnCollisionEnter(Contact(Floor(), {9, 12, 0}));
  EXPECT_TRUE(HeardSounds("BallHit").empty()) << "held";
  ball->dragging = false;

  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-1, 0, 1});
  struct Kick {
    bool chasing;
    Vector3 normal;
    Vector3 velocity;
  };
  for (auto [chasing, normal, velocity] : std::initializer_list<Kick>{
           {true, {-1, 0, 0}, {2, 1, 0}}, {true, {1, 0, 0}, {2, 1, 0}}, {false, {1, 0, 0}, {0, 0, 0}}}) {
    pet->interestedInBall = chasing;
    pet->ResetTrack(pet->animList->TrackEmotion);
    ball->rb->SetVelocity({0, 0, 0});
    ball->OnCollisionEnter(Contact(pet->gameObject(), {1, 0, 0}, normal));
    Vector3 v = ball->rb->velocity();
    EXPECT_NEAR(v.x, velocity.x, 1e-5) << chasing;
    EXPECT_NEAR(v.y, velocity.y, 1e-5) << chasing;
    EXPECT_NEAR(v.z, velocity.z, 1e-5) << chasing;
    std::string reaction = Playing(pet, 1);
    EXPECT_TRUE(reaction == "Happy" || reaction == "Surprise" || reaction == "EyesClose" || reaction == "TongueEyes")
        << "the pet's contact reaction, not " << reaction;
  }
}

// On the floor the ball and the owl keep the depth of the last physics step: a contact with a "Bottom" body
// puts a free toy back at that depth with no depth speed (a held one is left alone). Thrown with a depth
// speed, the owl lands and stays at one depth.
TEST_F(FreeToysTest, FloorToysKeepTheirDepthOnTheFloor) {
  for (const char* name : {"ToyBall", "ToyOwl"}) {
    auto* toy = Place<FloorToy>(name, {0, 0, 1});
    Step(30);
    float z = toy->lastZ;
    for (bool stay : {false, true}) {
      Vector3 p = toy->transform()->position();
      toy->transform()->SetPosition({p.x, p.y, z + 0.5f});
      toy->rb->SetVelocity({1, 0, 3});
      if (stay) {
        toy->OnCollisionStay(Contact(Floor()));
      } else {
        toy->OnCollisionEnter(Contact(Floor()));
      }
      EXPECT_FLOAT_EQ(toy->transform()->position().z, z) << name << (stay ? " stay" : " enter");
      EXPECT_FLOAT_EQ(toy->rb->velocity().z, 0) << name;
      EXPECT_FLOAT_EQ(toy->rb->velocity().x, 1) << name;
    }
    toy->dragging = true;
    toy->transform()->SetPosition({0, 0.5f, z + 0.5f});
    toy->OnCollisionStay(Contact(Floor()));
    EXPECT_FLOAT_EQ(toy->transform()->position().z, z + 0.5f) << name << " held";
    engine::Destroy(toy->gameObject());
    Step();
  }

  auto* owl = Place<FloorToy>("ToyOwl", {0, 2, 1});
  owl->rb->SetVelocity({1, 0, 3});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(owl->rb->velocity().z, 0);
  float z = owl->transform()->position().z;
  EXPECT_GT(z, 1) << "it drifted until it met the floor";
  StepSeconds(1);
  EXPECT_FLOAT_EQ(owl->transform()->position().z, z);
}

// The owl is dragged and let go as the ball is, but silently, without pet reactions or a speed cap.
TEST_F(FreeToysTest, TheOwlIsDraggedLikeTheBallWithoutItsExtras) {
  auto* owl = Place<ToyOwl>("ToyOwl", {3, 0, 1});
  Step(30);
  Vector3 foot = owl->transform()->position();
  Finger(FingerEvent::Kind::Down, {foot.x, foot.y + owl->offsetY, 1});
  ASSERT_TRUE(owl->dragging);
  EXPECT_FALSE(owl->rb->useGravity());
  EXPECT_EQ(owl->myCollider->sharedMaterial(), nullptr);
  EXPECT_NEAR(owl->transform()->position().y, foot.y + owl->offsetY, 1e-4) << "lifted to its middle";
  Finger(FingerEvent::Kind::Move, {foot.x - 3, foot.y + 4, 1});
  Step(2);
  Finger(FingerEvent::Kind::Up, {foot.x - 3, foot.y + 4, 1});
  EXPECT_FALSE(owl->dragging);
  EXPECT_GT(owl->rb->velocity().Magnitude(), 12) << "no cap";
  EXPECT_TRUE(owl->rb->useGravity());
  EXPECT_EQ(owl->myCollider->sharedMaterial(), owl->pMat);
  engine::Audio::ClearHistory();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 1});
  pet->interestedInBall = true;
  owl->OnCollisionEnter(Contact(pet->gameObject(), {9, 12, 0}));
  owl->OnCollisionEnter(Contact(Floor(), {9, 12, 0}));
  EXPECT_TRUE(HeardSounds("BallHit").empty());
  EXPECT_TRUE(HeardSounds("BoxDrop").empty());
}

// --- the box ---

// A walking pet picks the free box up: 2/3 s onto its head, riding upside down until 5 s have passed, then
// a 2/3 s jump to the floor below (0.15 further forward from a pet in a toy), `ToyBoxDrop` at 0.6 of it,
// upright and free again.
TEST_F(FreeToysTest, AWalkingPetCarriesTheBoxForFiveSeconds) {
  struct Case {
    AnimalState riderState;
    float depthStep;
  };
  float x = -4;
  for (auto [riderState, depthStep] : std::initializer_list<Case>{{AnimalState::Walking, 0}, {AnimalState::InToy, 0.15f}}) {
    auto* box = Place<ToyBox>("ToyBox", {x + 2, 0, 1});
    AnimalBehaviour* pet = SpawnPet(riderState == AnimalState::Walking ? AnimalTypes::cat : AnimalTypes::bunny, {x, 0, 1});
    x += 8;
    box->OnCollisionEnter(Contact(pet->gameObject()));
    ASSERT_TRUE(box->onAnimal);
    EXPECT_EQ(box->animal.get(), pet);
    EXPECT_EQ(HeardSounds("ToyBoxPickup").size(), 1u);
    EXPECT_TRUE(box->rb->isKinematic());
    EXPECT_FALSE(box->rb->useGravity());
    EXPECT_FALSE(box->myCollider->enabled());
    EXPECT_FLOAT_EQ(pet->coolDownTimer->assignedTime, 60);
    EXPECT_EQ(pet->coolDownTimer->timerObject.get(), box->gameObject());

    Step(42);
    EXPECT_FALSE(box->snap);
    Step(1);
    EXPECT_TRUE(box->snap) << "on the head after 2/3 s";
    Step(100);
    Vector3 head = pet->transform()->position() + box->offset;
    EXPECT_NEAR(box->transform()->position().x, head.x, 1e-4);
    EXPECT_NEAR(box->transform()->position().y, head.y, 1e-4);
    EXPECT_NEAR(box->transform()->up().y, -1, 1e-4) << "upside down";

    pet->State = riderState;
    Step(320 - 143 - 1);
    EXPECT_TRUE(box->onAnimal);
    Step(1);  // 5 s: the jump off begins
    Vector3 from = box->startPos;
    Step(24);
    EXPECT_TRUE(HeardSounds("ToyBoxDrop").empty());
    Step(1);
    EXPECT_EQ(HeardSounds("ToyBoxDrop").size(), 1u) << "at 0.6 of the jump";
    Step(16);
    EXPECT_TRUE(box->onAnimal);
    Step(1);
    EXPECT_FALSE(box->onAnimal);
    EXPECT_FALSE(box->snap);
    Vector3 p = box->transform()->position();
    EXPECT_NEAR(p.z, from.z - depthStep, 1e-5);
    EXPECT_NEAR(p.y, World::FloorY(from.z - depthStep), 1e-5);
    EXPECT_NEAR(p.x, from.x, 1e-5);
    EXPECT_FALSE(box->rb->isKinematic());
    EXPECT_TRUE(box->rb->useGravity());
    EXPECT_TRUE(box->myCollider->enabled());
    EXPECT_NEAR(box->transform()->up().y, 1, 1e-6) << "upright";
    EXPECT_EQ(HeardSounds("ToyBoxDrop").size(), 1u);
    engine::Audio::ClearHistory();
  }
}

// A pet that carried a box takes no box, that one or another, for 60 s; a pet that is not walking takes
// none; a held box takes nobody.
TEST_F(FreeToysTest, APetTakesNoBoxForSixtySecondsAfterCarryingOne) {
  auto* first = Place<ToyBox>("ToyBox", {0, 0, 1});
  auto* second = Place<ToyBox>("ToyBox", {4, 0, 1});
  AnimalBehaviour* cat = SpawnPet(AnimalTypes::cat, {-2, 0, 1});
  first->OnCollisionEnter(Contact(cat->gameObject()));
  ASSERT_TRUE(first->onAnimal);
  StepSeconds(6);
  ASSERT_FALSE(first->onAnimal);
  AnimalBehaviour* bunny = SpawnPet(AnimalTypes::bunny, {6, 0, 1});
  cat->SetState(AnimalState::Walking);
  for (ToyBox* box : {first, second}) {
    box->OnCollisionEnter(Contact(cat->gameObject()));
    EXPECT_FALSE(box->onAnimal) << "within 60 s";
  }
  second->dragging = true;
  second->OnCollisionEnter(Contact(bunny->gameObject()));
  EXPECT_FALSE(second->onAnimal) << "held";
  second->dragging = false;
  bunny->SetState(AnimalState::Waiting);
  second->OnCollisionEnter(Contact(bunny->gameObject()));
  EXPECT_FALSE(second->onAnimal) << "not walking";
  engine::Destroy(bunny->gameObject());

  StepSeconds(54);
  cat->SetState(AnimalState::Walking);
  second->OnCollisionEnter(Contact(cat->gameObject()));
  EXPECT_TRUE(second->onAnimal) << "60 s later";
}

// Free, a box sounds `BoxDrop` at the impact speed over 40; a car pushes it 12 into the room; a tap while a
// pet carries it makes the pet run faster (run force r × its move force, its walk 1.2 × r as fast).
TEST_F(FreeToysTest, TheBoxSoundsByImpactIsPushedByCarsAndSpeedsItsCarrierUp) {
  auto* box = Place<ToyBox>("ToyBox", {0, 0, 1});
  Step(30);
  box->OnCollisionEnter(Contact(Floor(), {0, -24, 32}));
  auto heard = HeardSounds("BoxDrop");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].volume, 1);

  ToyBase* car = MakeToy(ToyType::Car, {3, 0, 1});
  box->rb->SetVelocity({0, 0, 0});
  box->OnCollisionEnter(Contact(car->gameObject()));
  EXPECT_NEAR(box->rb->velocity().z, 12, 1e-5);
  ToyBase* trampoline = MakeToy(ToyType::Trampoline, {-3, 0, 1});
  box->rb->SetVelocity({0, 0, 0});
  box->OnCollisionEnter(Contact(trampoline->gameObject()));
  EXPECT_NEAR(box->rb->velocity().z, 0, 1e-5) << "only a car pushes";

  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-1, 0, 1});
  box->OnCollisionEnter(Contact(pet->gameObject()));
  ASSERT_TRUE(box->onAnimal);
  box->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
  EXPECT_FALSE(box->dragging);
  float r = pet->runForce / pet->moveForce;
  EXPECT_GE(r, 1.5f);
  EXPECT_LE(r, 2.5f);
  EXPECT_NEAR(pet->animList->TrackMovement->timeScale, r * 1.2f, 1e-5);
}

// Dragged, the box follows the finger without gravity; let go it falls again.
TEST_F(FreeToysTest, TheBoxIsDraggedAndLetGo) {
  auto* box = Place<ToyBox>("ToyBox", {0, 0, 1});
  Step(30);
  Finger(FingerEvent::Kind::Down, {0, 0.35f, 1});
  ASSERT_TRUE(box->dragging);
  EXPECT_FALSE(box->rb->useGravity());
  Finger(FingerEvent::Kind::Move, {1, 2.35f, 1});
  Step(30);
  EXPECT_NEAR(box->transform()->position().x, 1, 0.05);
  EXPECT_NEAR(box->transform()->position().y, 2.35, 0.05) << "its pivot follows the finger";
  Finger(FingerEvent::Kind::Up, {1, 2.35f, 1});
  EXPECT_FALSE(box->dragging);
  EXPECT_TRUE(box->rb->useGravity());
}

}  // namespace
