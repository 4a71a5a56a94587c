/*
 * Runs pets through their states in a small scene with a camera, a world, a floor and a left wall,
 * and checks what they do. A test spawns pets, drives them by calling their handlers directly or
 * by stepping frames, and then reads their public fields, animation tracks, saved values and
 * physics bodies. Randomly drawn results are checked by range or by membership in a list. Timed
 * behaviour is checked from both sides, a frame or two before the limit and again once it is
 * reached. Saved flags and the world are shared by the pets of one test, so the order of spawning
 * matters.
 */
#include "house/pets/animal_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/layers.h"
#include "engine/math/interpolation.h"
#include "engine/physics3d/physics.h"
#include "engine/random.h"
#include "foundation/saved_data.h"
#include "house/neighbours.h"
#include "house/pet_keys.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"

namespace {

using Pipwick::SavedData;
using engine::Vector2;
using engine::Vector3;

/// The room's ball, with an interest time the test sets.
class TestBall : public engine::Component, public IToyBall {
 public:
  // Tests write this directly; the world sees it only through `interestTimer()`. A value above
  // zero makes the ball a target.
  float interest = 0;
  float interestTimer() const override { return interest; }
};

// Loads the same scene for each test and keeps its camera and world at hand, with helpers for
// spawning pets and for faking touches and collisions.
class AnimalBehaviourTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    // Registered by name so that the Ball prefab text in the target test can create this
    // component.
    engine::ComponentRegistry::Register<TestBall>("TestBall");
  }

  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    // The floor box is centred at y -10 and is 20 high, so its top lies at y 0. The wall is
    // centred at x -30 and is 20 wide, so its inner face lies at x -20.
    LoadScene(R"({"objects": [
      {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
      {"id": "world", "name": "World",
       "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
                       "animalIds": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]}]},
      {"name": "Floor", "tag": "Bottom", "layer": "Ground",
       "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]},
      {"name": "LeftWall", "tag": "Bounds",
       "components": [{"type": "BoxCollider", "size": [20, 60, 60], "center": [-30, 0, 0]}]}]})",
              "Game");
    // The camera and the world come from the scene, so they can be fetched only after it has
    // loaded.
    camera = engine::Camera::main();
    camera->SetAspect(1.6f);  // half view width 8
    world = World::Instance();
  }

  /// A grown pet of `kind` made as the house makes one: template, creator fields, `InitStart`.
  AnimalBehaviour* Spawn(AnimalTypes kind, Vector3 at, AnimalLifeTypes life = AnimalLifeTypes::Adult,
                         bool greeted = true) {
    // With this flag saved before `InitStart`, the pet skips its greeting and starts out waiting.
    // Passing false for `greeted` leaves the decision to whatever is already saved.
    if (greeted) SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at);
    auto* pet = go->GetComponent<AnimalBehaviour>();
    // The kind and life stage must be in place before `InitStart`, which builds the pet from them.
    pet->initAs = kind;
    pet->lifeType = life;
    pet->forceInit = true;
    pet->InitStart();
    return pet;
  }

  // An empty string stands for no animation state or an empty track, so a wrong expectation fails
  // the comparison and does not crash the test.
  static std::string Playing(AnimalBehaviour* pet, int track) {
    engine::AnimationState* state = pet->skeletonAnimation->state();
    if (!state) return "";
    engine::TrackEntryPtr e = state->GetCurrent(track);
    return e && e->animation() ? e->animation()->name : "";
  }

  // Used where the pet draws an animation at random, so a test can require only that it came from
  // the right list.
  static bool IsOneOf(const std::string& name, const std::vector<SpineAni>& list) {
    for (auto& a : list)
      if (a.refAni.animationName() == name) return true;
    return false;
  }

  /// A touch at screen point (x, y) that the test moves and lifts.
  PipTouchPtr Finger(float x, float y) {
    auto t = std::make_shared<PipTouch>(x, y, camera);
    // The finger counts as held until a test sets the phase to Ended. After changing
    // `touch.position`, a test must also call `updatePos()` to refresh the world position.
    t->touch.phase = engine::TouchPhase::Stationary;
    return t;
  }

  static engine::Collision HitBy(engine::GameObject* other) {
    // Only the other object is filled in. The tests pass this straight to the collision handlers,
    // so no physical contact is needed.
    engine::Collision c;
    c.gameObject = other;
    return c;
  }

  engine::Camera* camera = nullptr;
  World* world = nullptr;
};

// --- start-up ---

TEST_F(AnimalBehaviourTest, AFirstAppearanceGreetsAndSavesItThenEveryLaterStartWaits) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {1, 0, 1}, AnimalLifeTypes::Adult, false);
  std::string key = PetKeys::FirstTimeAppear(2);
  EXPECT_EQ(pet->State, AnimalState::ShowAffection);
  EXPECT_EQ(SavedData::GetInt(key, 0), 1);
  EXPECT_EQ(Playing(pet, 1), "InLove");
  EXPECT_TRUE(pet->rb->isKinematic());
  EXPECT_EQ(pet->gameObject()->name(), "animal cat");
  EXPECT_EQ(pet->animalData.id, 2);
  EXPECT_FLOAT_EQ(pet->transform()->position().y, World::FloorY(1));
  EXPECT_EQ(pet->skeletonAnimation->skeleton()->skin().name, "cat");
  // The greeting lasts two seconds: one frame short of that it still runs, and the next step ends
  // it.
  StepSeconds(2 - FRAME);
  EXPECT_EQ(pet->State, AnimalState::ShowAffection);
  Step();
  EXPECT_EQ(pet->State, AnimalState::Waiting);

  // This pet is also spawned with `greeted` false, so only the flag saved by the first cat can
  // make it wait.
  AnimalBehaviour* again = Spawn(AnimalTypes::cat, {-1, 0, 1}, AnimalLifeTypes::Adult, false);
  EXPECT_EQ(again->State, AnimalState::Waiting);
}

TEST_F(AnimalBehaviourTest, ABabyStartsAtFourFifthsWithItsSavedMeals) {
  // The meals have to be saved before the spawn, because the baby reads its counter while starting
  // up. The key uses the cow's id, 4.
  SavedData::SetInt(PetKeys::BabyFeedCounter(4), 2);
  AnimalBehaviour* baby = Spawn(AnimalTypes::cow, {0, 0, 1}, AnimalLifeTypes::Baby);
  EXPECT_FLOAT_EQ(baby->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(baby->babyScale, -20);
  EXPECT_EQ(baby->babyFeedCounter, 2);
  EXPECT_GE(baby->babyHungerTime, 30);
  EXPECT_LE(baby->babyHungerTime, 90);
  EXPECT_EQ(baby->gameObject()->name(), "animal cow");
  AnimalBehaviour* adult = Spawn(AnimalTypes::cat, {2, 0, 1});
  EXPECT_FLOAT_EQ(adult->transform()->localScale().x, 1);
}

TEST_F(AnimalBehaviourTest, AKindWithoutASkinOrPreBuiltAnimationKeepsTheDefaultWithOneWarning) {
  // A skeleton whose data has only the default skin.
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  // Replacing the data asset takes effect only through `Initialize(true)`. The log is cleared
  // afterwards so that the count covers nothing but the `Init` under test.
  pet->skeletonAnimation->skeletonDataAsset = "Title";
  pet->skeletonAnimation->Initialize(true);
  engine::Log::ClearHistory();
  AnimalData data;
  data.Init(AnimalTypes::dragon, AnimalLifeTypes::Adult);
  pet->Init(data);
  EXPECT_EQ(pet->skeletonAnimation->skeleton()->skin().name, "default");
  int warnings = 0;
  for (auto& e : engine::Log::History()) warnings += e.type == engine::LogType::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(LogContains("AnimalBehaviour::Init: the skeleton has no skin \"dragon\""));

  AnimalBehaviour* baked = Spawn(AnimalTypes::cat, {2, 0, 1});
  baked->isAnimationBaked = true;
  // An unchanged child count shows that a kind without a pre-built animation adds no object to the
  // pet.
  int children = baked->transform()->childCount();
  engine::Log::ClearHistory();
  baked->Init(data);
  EXPECT_EQ(baked->transform()->childCount(), children);
  warnings = 0;
  for (auto& e : engine::Log::History()) warnings += e.type == engine::LogType::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(LogContains("AnimalBehaviour::Init: no pre-built animation for the kind \"dragon\""));
}

// --- walking ---

TEST_F(AnimalBehaviourTest, AWalkTakesItsForceAndPaceFromOneDrawAndFacesItsTarget) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  struct Case {
    float targetX;
    const char* walk;
  };
  for (auto [targetX, walk] : std::initializer_list<Case>{{-5, "WalkLeft"}, {5, "WalkRight"}}) {
    pet->SetDestination({targetX, 0, 2});
    EXPECT_EQ(pet->State, AnimalState::Walking);
    // A destination is a point seen from above: x and z are kept and the height is dropped, so
    // {-5, 0, 2} becomes (-5, 2).
    EXPECT_EQ(pet->destination, (Vector2{targetX, 2}));
    EXPECT_GE(pet->runForce, 1);
    EXPECT_LE(pet->runForce, 2);
    // One draw sets both force and pace, so the legs keep up with the speed: a draw of 1.4 plays
    // the walk at 2.1 times its normal rate.
    EXPECT_FLOAT_EQ(pet->animList->TrackMovement->timeScale, 1.5f * pet->runForce);
    EXPECT_EQ(Playing(pet, 0), walk) << targetX;
    EXPECT_EQ(Playing(pet, 1), "Neutral");
    EXPECT_FALSE(pet->rb->isKinematic());
  }
  // Any other state puts the movement track back to its own pace first.
  pet->SetState(AnimalState::Talking);
  EXPECT_FLOAT_EQ(pet->animList->TrackMovement->timeScale, 1);
}

TEST_F(AnimalBehaviourTest, AWalkingPetReachesItsTargetOnTheFloorAndThenChoosesAgain) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  pet->transform()->SetPosition({0, 0, 1});  // on the floor
  pet->SetDestination({2, 0, 1});
  pet->rb->SetVelocity({0.3f, 0, 0});  // under way
  Vector2 target = pet->destination;
  // On arrival the pet may wait or pick another target at once, so either change ends the loop.
  // The limit is 30 * 64 = 1920 steps.
  bool done = StepUntil([&] { return pet->State != AnimalState::Walking || pet->destination != target; }, 30 * 64);
  ASSERT_TRUE(done);
  // A pet counts as arrived within 0.3 units of its target, so it is expected to stop at that
  // distance and not on the point itself.
  EXPECT_NEAR(Vector2::Distance(pet->GetTopDownPosition(), target), 0.3f, 0.01f);
  EXPECT_TRUE(pet->isGrounded);
  EXPECT_FLOAT_EQ(pet->rb->drag(), 5);
  // The pace is the drawn force against the ground drag: between 0.2 and 0.4 units per second.
  if (pet->State == AnimalState::Walking) {
    pet->rb->SetVelocity({0.3f, 0, 0});
    StepSeconds(3);
    float speed = pet->rb->velocity().Magnitude();
    EXPECT_GT(speed, 0.19f);
    EXPECT_LT(speed, 0.41f);
  }
}

TEST_F(AnimalBehaviourTest, AStuckPetAndOneThatMeetsTheBoundsPickANewTarget) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  engine::GameObject* wall = engine::GameObject::Find("LeftWall");
  engine::GameObject* floor = engine::GameObject::Find("Floor");
  pet->SetDestination({-15, 0, 1});
  // The timer is cleared because a pet that is still ignoring collisions would not react, as the
  // later case with the timer at 1 shows.
  pet->ignoreCollisionTimer = 0;
  pet->rb->SetVelocity({});
  pet->OnCollisionStay(HitBy(floor));  // speed 0: stuck
  EXPECT_NE(pet->destination, (Vector2{-15, 1}));

  pet->SetDestination({-15, 0, 1});
  pet->rb->SetVelocity({-1, 0, 0});
  pet->OnCollisionStay(HitBy(floor));  // moving: not stuck
  EXPECT_EQ(pet->destination, (Vector2{-15, 1}));
  pet->ignoreCollisionTimer = 1;
  pet->OnCollisionEnter(HitBy(wall));  // while collisions are ignored
  EXPECT_EQ(pet->destination, (Vector2{-15, 1}));
  pet->ignoreCollisionTimer = 0;
  pet->OnCollisionEnter(HitBy(wall));
  EXPECT_NE(pet->destination, (Vector2{-15, 1}));
  EXPECT_EQ(pet->State, AnimalState::Walking);
}

TEST_F(AnimalBehaviourTest, ATargetInTheRoomOrTheBallWhileItInterests) {
  world->SetRoomWidthLeft(10);
  world->SetRoomWidthRight(6);
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  // Targets keep 2 units away from each side of the room: a left width of 10 gives -8 and a right
  // width of 6 gives 4. The draw is random, so 200 samples are checked.
  for (int i = 0; i < 200; ++i) {
    Vector2 d = World::newDestinationForAnimal(pet);
    ASSERT_GE(d.x, -8);
    ASSERT_LE(d.x, 4);
    ASSERT_GE(d.y, 0.4f);
    ASSERT_LE(d.y, 3);
  }
  engine::GameObject* ballObject = engine::Content::Instantiate(
      engine::Prefab::FromText("Ball", R"({"objects": [{"name": "Ball", "components": [{"type": "TestBall"}]}]})"),
      Vector3{2, 0.36f, 2});
  auto* ball = ballObject->GetComponent<TestBall>();
  // The world reaches the ball through this pointer, so the test sets it by hand after creating
  // the ball.
  world->ball = ball;
  ball->interest = 5;
  EXPECT_EQ(World::newDestinationForAnimal(pet), (Vector2{2, 2}));
  // A waiting pet runs after it.
  Step();
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_TRUE(pet->interestedInBall);
  EXPECT_EQ(pet->destination, (Vector2{2, 2}));
  // It turns when the ball rolls past it.
  ballObject->transform()->SetPosition({-2, 0.36f, 2});
  Step();
  EXPECT_EQ(pet->destination, (Vector2{-2, 2}));
  EXPECT_EQ(Playing(pet, 0), "WalkLeft");
  ball->interest = 0;
  Step();
  EXPECT_FALSE(pet->interestedInBall);
  // At x 9 the ball lies beyond the room's right width of 6 and the view's half width of 8, so it
  // is not chosen although its interest is above zero.
  ballObject->transform()->SetPosition({9, 0.36f, 2});
  ball->interest = 5;
  Vector2 far = World::newDestinationForAnimal(pet);
  EXPECT_NE(far, (Vector2{9, 2}));
}

TEST_F(AnimalBehaviourTest, APetThatFellOutOfTheRoomComesBack) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {4, 0, 2});
  // The pet is put far below the floor at x 4, z 2, and has to return to x 0, z 1 and not to the
  // spot above it. The height has a tolerance because the same step can also move the body.
  pet->transform()->SetPosition({4, -100.5f, 2});
  Step();
  Vector3 p = pet->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.z, 1);
  EXPECT_NEAR(p.y, World::FloorY(1), 0.05f);
}

// --- carried and thrown ---

TEST_F(AnimalBehaviourTest, APetIsCarriedTowardsTheFingerAndAFastThrowIsCutToTwelve) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  auto finger = Finger(960, 700);
  pet->OnTouch(finger);
  EXPECT_EQ(pet->State, AnimalState::Dragging);
  EXPECT_TRUE(world->isDraggingObject());
  EXPECT_EQ(world->draggingObject(), pet->gameObject());
  EXPECT_EQ(Playing(pet, 0), "InTheAir");
  EXPECT_FALSE(pet->rb->useGravity());
  // The pet follows the finger with some delay, so it gets 16 steps to catch up. It hangs half a
  // unit below the finger and keeps its depth of 1.
  Step(16);
  Vector3 p = pet->transform()->position();
  EXPECT_NEAR(p.x, finger->pos.x, 0.1f);
  EXPECT_NEAR(p.y, finger->pos.y - 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(p.z, 1);

  // Flung at 30 units per second, up and to the left.
  pet->rb->SetVelocity(Vector3{-18, 24, 0});
  finger->touch.phase = engine::TouchPhase::Ended;
  // `Update` is called directly, so no physics step can change the velocity between the release
  // and the check.
  pet->Update();
  Vector3 v = pet->rb->velocity();
  EXPECT_NEAR(v.x, -7.2f, 1e-4f);
  EXPECT_NEAR(v.y, 9.6f, 1e-4f);
  EXPECT_EQ(pet->State, AnimalState::GetBackUp);
  EXPECT_EQ(pet->interact_type, InteractionTypes::Drop);
  EXPECT_TRUE(pet->rb->useGravity());
  EXPECT_FALSE(world->isDraggingObject());
  EXPECT_EQ(pet->touch, nullptr);

  // It lands on the floor and walks off.
  ASSERT_TRUE(StepUntil([&] { return pet->State == AnimalState::Walking; }, 10 * 64));
  EXPECT_LT(pet->transform()->position().y, 0.1f) << "on the floor";
}

TEST_F(AnimalBehaviourTest, ACarriedPetNearAScreenEdgePansTheCamera) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  auto finger = Finger(960, 700);
  pet->OnTouch(finger);
  float width = static_cast<float>(engine::Screen::width());
  struct Case {
    float x, perSecond;
  };
  // The camera pans towards the near edge, faster the closer the finger is: 8 units per second at
  // 64 pixels from the right edge, 12 at 32 pixels from the left, and none in the middle.
  for (auto [x, perSecond] : std::initializer_list<Case>{{width - 64, 8}, {32, -12}, {width / 2, 0}}) {
    finger->touch.position = {x, 700};
    finger->updatePos();
    // The camera keeps the offset from the earlier cases, so each case measures only the movement
    // of its own step.
    float before = camera->transform()->position().x;
    Step();
    EXPECT_NEAR(camera->transform()->position().x - before, perSecond * FRAME, 1e-5f) << x;
  }
}

TEST_F(AnimalBehaviourTest, OnlyAFreePetCanBePickedUp) {
  struct Case {
    AnimalState state;
    bool picked;
  };
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  for (auto [state, picked] : std::initializer_list<Case>{{AnimalState::Walking, true},
                                                           {AnimalState::Waiting, true},
                                                           {AnimalState::GetBackUp, true},
                                                           {AnimalState::Talking, true},
                                                           {AnimalState::MidAir, true},
                                                           {AnimalState::ShowAffection, false},
                                                           {AnimalState::StopForFood, false},
                                                           {AnimalState::InToy, false}}) {
    pet->SetState(state);
    pet->OnTouch(Finger(100, 100));
    EXPECT_EQ(pet->State == AnimalState::Dragging, picked) << AnimalStateName(state);
    // A successful pick-up leaves the world marked as dragging. Clearing the flag by hand keeps
    // one case from deciding the next.
    world->isDraggingObjectFlag = false;
  }
}

// --- meetings ---

TEST_F(AnimalBehaviourTest, PetsMeetingSideBySideTalkAndOthersReact) {
  struct Case {
    float angle;
    bool talk;
    bool firstOnLeft;
  };
  // The angle is the direction from the first pet to the second. Up to 10 degrees from level they
  // talk, and at 31 or 90 they only react; at 170 and 180 the second pet is on the left, so the
  // sides swap.
  for (auto [angle, talk, firstOnLeft] : std::initializer_list<Case>{
           {0, true, true}, {10, true, true}, {170, true, false}, {180, true, false}, {90, false, false}, {31, false, false}}) {
    AnimalBehaviour* a = Spawn(AnimalTypes::cat, {0, 0, 1});
    float rad = angle / 57.29578f;
    AnimalBehaviour* b = Spawn(AnimalTypes::puppy, {std::cos(rad), 0, 1});
    // The position is set again because start-up moves a pet to floor height, which would lose the
    // vertical part of the angle.
    b->transform()->SetPosition(Vector3{std::cos(rad), World::FloorY(1) + std::sin(rad), 1});
    a->ignoreCollisionTimer = 0;
    // Gives the emotion track a known animation beforehand, so that a reaction has to replace it.
    for (AnimalBehaviour* p : {a, b}) p->PlayAnimation(p->animList->Sad, true);
    a->OnCollisionEnter(HitBy(b->gameObject()));
    if (talk) {
      ASSERT_NE(a->dialog, nullptr) << angle;
      EXPECT_EQ(a->dialog->state, AnimalDialogState::InProgress) << angle;
      EXPECT_EQ(a->dialog->animalLeft.get(), firstOnLeft ? a : b) << angle;
      EXPECT_EQ(a->dialog->animalRight.get(), firstOnLeft ? b : a) << angle;
      EXPECT_EQ(a->State, AnimalState::Talking);
      EXPECT_EQ(b->State, AnimalState::Talking);
      EXPECT_TRUE(a->rb->isKinematic());
    } else {
      EXPECT_EQ(a->dialog, nullptr) << angle;
      for (AnimalBehaviour* p : {a, b}) {
        EXPECT_EQ(p->State, AnimalState::Waiting) << angle;
        EXPECT_TRUE(IsOneOf(Playing(p, 1), p->animList->actionOnCollisionEmotions)) << angle << " " << Playing(p, 1);
      }
    }
    // The pair is removed at once, so that no pet from one angle is in the way at the next.
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(b->gameObject());
  }
}

TEST_F(AnimalBehaviourTest, ACarriedPetBumpingAFreeOneMakesBothReact) {
  AnimalBehaviour* a = Spawn(AnimalTypes::cat, {0, 0, 1});
  AnimalBehaviour* b = Spawn(AnimalTypes::puppy, {1, 0, 1});
  a->OnTouch(Finger(960, 540));
  for (AnimalBehaviour* p : {a, b}) p->PlayAnimation(p->animList->Sad, true);
  a->OnCollisionEnter(HitBy(b->gameObject()));
  EXPECT_EQ(a->dialog, nullptr);
  // The carried pet shows the emotion but stays in the player's hand; only the free one changes
  // state.
  EXPECT_EQ(a->State, AnimalState::Dragging);
  EXPECT_EQ(b->State, AnimalState::Waiting);
  for (AnimalBehaviour* p : {a, b}) EXPECT_TRUE(IsOneOf(Playing(p, 1), p->animList->actionOnCollisionEmotions));
  // A pet outside the view meets nobody.
  b->SetState(AnimalState::Walking);
  // With a half view width of 8, x 9 is just out of sight. The emotion set on the next line must
  // therefore survive the collision.
  b->transform()->SetPosition({9, 0, 1});
  b->PlayAnimation(b->animList->Sad, true);
  a->OnCollisionEnter(HitBy(b->gameObject()));
  EXPECT_EQ(Playing(b, 1), "Sad");
}

TEST_F(AnimalBehaviourTest, AfterTalkingAPetIgnoresOthersForTenSecondsOfWalking) {
  AnimalBehaviour* a = Spawn(AnimalTypes::cat, {0, 0, 1});
  a->SetState(AnimalState::Talking);
  // At no more than about 0.4 units per second the pet covers some 4 units in ten seconds, so a
  // target at x -17 keeps it walking for the whole countdown.
  a->destination = {-17, 1};
  a->SetState(AnimalState::Walking, true);
  EXPECT_FLOAT_EQ(a->ignoreCollisionTimer, 10);
  // Places a new puppy one unit to the left at the same height, a meeting that would normally
  // start a talk. It then clears the dialog and removes the puppy, so the check can be repeated on
  // the same pet.
  auto meet = [&] {
    AnimalBehaviour* b = Spawn(AnimalTypes::puppy, {0, 0, 1});
    Vector3 p = a->transform()->position();
    b->transform()->SetPosition({p.x - 1, p.y, p.z});
    a->OnCollisionEnter(HitBy(b->gameObject()));
    bool talked = a->dialog != nullptr;
    a->dialog = nullptr;
    engine::DestroyImmediate(b->gameObject());
    return talked;
  };
  // Two frames of the ignore time are left here, so the first meeting does nothing; the two steps
  // after it use them up.
  StepSeconds(10 - 2 * FRAME);
  ASSERT_EQ(a->State, AnimalState::Walking);
  EXPECT_FALSE(meet());
  Step(2);
  ASSERT_EQ(a->State, AnimalState::Walking);
  EXPECT_TRUE(meet());
}

// Adds a pair of pets and a way to get the wanted kind of conversation, although its type and
// length are drawn at random.
class AnimalDialogTest : public AnimalBehaviourTest {
 protected:
  /// Starts conversations of `a` (left) and `b` until one of `type` with `iterations` exchanges begins.
  void StartDialog(DialogType type, int iterations) {
    a = Spawn(AnimalTypes::cat, {0, 0, 1});
    b = Spawn(AnimalTypes::puppy, {1, 0, 1});
    // Fixed seeds make the search repeatable: the first seed that draws a match is the same on
    // each run. For a short conversation the number of exchanges is not compared.
    for (uint64_t seed = 1; seed < 200; ++seed) {
      engine::Random::InitState(seed);
      a->BeginCommunication(a, b, 0);
      if (a->dialog->dialogType == type && (type == DialogType::Short || a->dialog->iterations == iterations)) return;
      // Both pets leave the unwanted conversation before the next seed is tried.
      a->SetState(AnimalState::Waiting);
      b->SetState(AnimalState::Waiting);
    }
    // `FAIL` can be used only in a function that returns void, which is why the pair is handed
    // over through the members `a` and `b`.
    FAIL() << "no such conversation drawn";
  }
  AnimalBehaviour* a = nullptr;
  AnimalBehaviour* b = nullptr;
};

TEST_F(AnimalDialogTest, ALongConversationOfTwoExchangesAnswersInTurnThenBothWalk) {
  StartDialog(DialogType::Long, 2);
  // The test keeps its own reference, so the dialog can still be inspected after the pets have
  // gone their ways.
  std::shared_ptr<AnimalDialog> d = a->dialog;
  EXPECT_EQ(d->iterationCount, 1);
  // The waiting side is the listener: `a` on the left talks while `b` plays a response towards the
  // left. The count starts at 1 for this first exchange.
  EXPECT_EQ(d->waitingSide, WaitingSide::Right);
  EXPECT_EQ(Playing(a, 0), "IdleRight");
  EXPECT_EQ(Playing(a, 1), "Talk");
  EXPECT_TRUE(IsOneOf(Playing(b, 0), b->animList->directionLeftResponse));
  float left = d->animalLeftTimer;
  float right = d->animalRightTimer;
  ASSERT_GE(left, 2.5f);
  ASSERT_LE(left, 5);
  // The left timer covers the first exchange. Two frames before its end nothing has changed, and
  // the next two steps pass the turn to the right.
  StepSeconds(left - 2 * FRAME);
  EXPECT_EQ(d->iterationCount, 1);
  Step(2);
  EXPECT_EQ(d->iterationCount, 2);
  EXPECT_EQ(d->waitingSide, WaitingSide::Left);
  EXPECT_EQ(Playing(b, 0), "IdleLeft");
  EXPECT_EQ(Playing(b, 1), "Talk");
  EXPECT_TRUE(IsOneOf(Playing(a, 0), a->animList->directionRightResponse));
  // The timer is read again now that it is the right pet's turn, since the value taken at the
  // start need not apply any more.
  right = d->animalRightTimer;
  StepSeconds(right - 2 * FRAME);
  EXPECT_EQ(a->State, AnimalState::Talking);
  EXPECT_EQ(b->State, AnimalState::Talking);
  Step(2);
  EXPECT_EQ(d->state, AnimalDialogState::Completed);
  EXPECT_EQ(a->State, AnimalState::Walking);
  EXPECT_EQ(b->State, AnimalState::Walking);
  // A completed dialog lets go of both pets, so it no longer refers to them once they walk away.
  EXPECT_EQ(d->animalLeft.get(), nullptr);
  EXPECT_EQ(d->animalRight.get(), nullptr);
}

TEST_F(AnimalDialogTest, InAShortConversationAPetPickedUpIsForgottenWhileTheOtherFinishes) {
  StartDialog(DialogType::Short, 0);
  std::shared_ptr<AnimalDialog> d = a->dialog;
  float left = d->animalLeftTimer;
  b->OnTouch(Finger(960, 540));
  // The dialog notices the pick-up only when it is next updated, so one step has to pass before
  // its right side is empty.
  Step();
  EXPECT_EQ(d->animalRight.get(), nullptr);
  EXPECT_EQ(d->animalLeft.get(), a);
  EXPECT_EQ(b->State, AnimalState::Dragging);
  // One step is already spent, so waiting three frames less than the timer leaves two. The next
  // two steps bring it to the end.
  StepSeconds(left - 3 * FRAME);
  EXPECT_EQ(a->State, AnimalState::Talking);
  Step(2);
  EXPECT_EQ(a->State, AnimalState::Walking);
  EXPECT_EQ(b->State, AnimalState::Dragging);
  // The remaining pet walks off first; the dialog is expected to be completed only after one more
  // step.
  Step();
  EXPECT_EQ(d->state, AnimalDialogState::Completed);
}

TEST_F(AnimalBehaviourTest, TheAnimationSetBindsEveryAnimationToItsTrackAndDrawsByDirection) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  AnimalAnimationsList* list = pet->animList.get();
  struct Case {
    const SpineAni* ani;
    const char* name;
    int track;
  };
  // Samples all three tracks: 0 for movement, 1 for emotion and 2 for eating. Binding an animation
  // to the wrong track would make it replace or miss the one it should be layered with.
  for (auto [ani, name, track] : std::initializer_list<Case>{{&list->InLove, "InLove", 1},
                                                             {&list->TongueEyes, "TongueEyes", 1},
                                                             {&list->EatStart, "EatStart", 2},
                                                             {&list->WalkLeft, "WalkLeft", 0},
                                                             {&list->MinigameBallHoldRight, "MinigameBallHoldRight", 0}}) {
    EXPECT_EQ(ani->refAni.animationName(), name);
    EXPECT_EQ(ani->ind, track) << name;
    EXPECT_NE(ani->refAni.animation(), nullptr) << name;
  }
  EXPECT_EQ(list->actionCommunicationEmotions.size(), 8u);
  EXPECT_EQ(list->TrackEat->index, 2);
  // Each call draws at random, so one call could hit the right list by chance; twenty make a wrong
  // list likely to show.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(IsOneOf(list->GetAnimByDirection(Direction::Left).refAni.animationName(), list->directionLeftAnim));
    EXPECT_TRUE(
        IsOneOf(list->GetResponseAnimByDirection(Direction::Right).refAni.animationName(), list->directionRightResponse));
  }
  // Direction values that have no list must give an empty animation reference, not a draw from
  // some other list.
  EXPECT_FALSE(list->GetAnimByDirection(static_cast<Direction>(2)).refAni);
  EXPECT_FALSE(list->GetResponseAnimByDirection(static_cast<Direction>(7)).refAni);
}

// --- growing and the physics switch ---

TEST_F(AnimalBehaviourTest, ABabyGrowsUpInTwoSecondsAndSavesItsNewStage) {
  AnimalBehaviour* baby = Spawn(AnimalTypes::cow, {0, 0, 1}, AnimalLifeTypes::Baby);
  baby->canGrow = true;
  // The scale grows evenly from 0.8 to 1 in two seconds, so after one second it is 0.8 + 0.1 =
  // 0.9.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(baby->transform()->localScale().x, 0.9f);
  StepSeconds(1 - FRAME);
  EXPECT_EQ(baby->animalData.lifeType, AnimalLifeTypes::Baby);
  // Nothing is unlocked while the baby is still growing. The stage and the counter change only in
  // the step that finishes the growth.
  EXPECT_EQ(SavedData::GetInt(PetKeys::GAMES_UNLOCKED, 0), 0);
  Step();
  EXPECT_EQ(baby->animalData.lifeType, AnimalLifeTypes::Adult);
  EXPECT_FLOAT_EQ(baby->transform()->localScale().x, 1);
  EXPECT_EQ(SavedData::GetInt("cow", -1), 3);
  EXPECT_EQ(SavedData::GetInt(PetKeys::GAMES_UNLOCKED, 0), 1);
  // One more second shows that the scale stays at 1 and does not keep growing.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(baby->transform()->localScale().x, 1);
}

TEST_F(AnimalBehaviourTest, TheBodySwitchesBetweenThreeDAndTwoD) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  pet->Toggle2DPhysics(true, true);
  EXPECT_TRUE(pet->physics2D);
  EXPECT_EQ(pet->rb.get(), nullptr);
  // The 3D body and collider must be gone from the object itself and not just from the pet's
  // fields, or both kinds of physics would be attached at once.
  EXPECT_EQ(pet->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(pet->gameObject()->GetComponent<engine::SphereCollider>(), nullptr);
  ASSERT_NE(pet->rb2d.get(), nullptr);
  EXPECT_EQ(pet->rb2d->drag(), 0);
  EXPECT_EQ(pet->rb2d->angularDrag(), 0);
  EXPECT_EQ(pet->rb2d->interpolation(), engine::RigidbodyInterpolation2D::Interpolate);
  ASSERT_NE(pet->myCollider2D.get(), nullptr);
  // Radius and vertical offset are both 0.6, so the circle's lowest point lies at the pet's
  // origin, where its feet are. The 3D sphere below has the same shape.
  EXPECT_FLOAT_EQ(pet->myCollider2D->radius(), 0.6f);
  EXPECT_EQ(pet->myCollider2D->offset(), (Vector2{0, 0.6f}));

  pet->Toggle2DPhysics(false);
  EXPECT_FALSE(pet->physics2D);
  EXPECT_EQ(pet->rb2d.get(), nullptr);
  EXPECT_EQ(pet->gameObject()->GetComponent<engine::Rigidbody2D>(), nullptr);
  ASSERT_NE(pet->rb.get(), nullptr);
  // The new 3D body starts out kinematic with its rotation frozen, so it does not fall or tip over
  // until a state such as Walking releases it.
  EXPECT_TRUE(pet->rb->isKinematic());
  EXPECT_EQ(pet->rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(pet->rb->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(pet->rb->angularDrag(), 0);
  ASSERT_NE(pet->myCollider.get(), nullptr);
  EXPECT_FLOAT_EQ(pet->myCollider->radius(), 0.6f);
  EXPECT_EQ(pet->myCollider->center(), (Vector3{0, 0.6f, 0}));

  // A walk always goes back to 3D.
  pet->Toggle2DPhysics(true);
  pet->SetState(AnimalState::Walking);
  EXPECT_FALSE(pet->physics2D);
  ASSERT_NE(pet->rb.get(), nullptr);
  EXPECT_FALSE(pet->rb->isKinematic());
}

TEST_F(AnimalBehaviourTest, AfterTheTreadmillThrowAPetTurnsUpright) {
  struct Case {
    float z;
    int steps;
  };
  // The same tilt takes one fixed step to correct in one direction and two in the other, so both
  // are checked.
  for (auto [z, steps] : std::initializer_list<Case>{{20, 1}, {-20, 2}}) {
    AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
    pet->rb->SetIsKinematic(false);
    pet->SetState(AnimalState::PhysicsTakeOver);
    pet->transform()->SetEulerAngles({0, 0, z});
    pet->rb->SetVelocity({});
    int n = 0;
    // `FixedUpdate` is called directly, so only the pet's own correction turns it. The limit of 10
    // ends the loop if the pet never gets upright.
    while (pet->State == AnimalState::PhysicsTakeOver && n < 10) {
      pet->FixedUpdate();
      ++n;
    }
    EXPECT_EQ(n, steps) << z;
    EXPECT_EQ(pet->State, AnimalState::Walking) << z;
    EXPECT_NEAR(pet->transform()->eulerAngles().z, 0, 1e-3f) << z;
    engine::DestroyImmediate(pet->gameObject());
  }
}

TEST_F(AnimalBehaviourTest, StoppingForFoodLastsAWaitEvenForAPetThatNeverWaited) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1}, AnimalLifeTypes::Adult, false);
  ASSERT_EQ(pet->State, AnimalState::ShowAffection);
  // A pet that began with its greeting has not drawn a waiting time yet. `StopForFood` must draw
  // one of 1 to 3 seconds itself, or the stop would end immediately.
  ASSERT_EQ(pet->waitTime, 0);
  pet->SetState(AnimalState::StopForFood);
  EXPECT_GE(pet->waitTime, 1);
  EXPECT_LE(pet->waitTime, 3);
  EXPECT_EQ(Playing(pet, 0), "Idle");
  Step();
  EXPECT_EQ(pet->State, AnimalState::StopForFood);
  float wait = pet->waitTime;
  // One frame of the wait has already passed in the step above, so this runs exactly the rest.
  StepSeconds(wait - FRAME);
  EXPECT_EQ(pet->State, AnimalState::Walking);
}

}  // namespace
