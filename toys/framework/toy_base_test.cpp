/*
 * Plays whole rides with toys and pets from the shared fixture and checks states, positions,
 * sounds and log lines at chosen frames. A pet gets in by a drop, which skips the take-off squat,
 * or by a contact, which plays it; the tests then step the clock by fixed frame lengths and read
 * the toy's public fields. The expected frame counts follow from `ARC_SPEED`, `LANDING_SQUAT_AT`
 * and the order of checks inside the frame steps, so a change to one of these moves the numbers
 * here. Some tests force a state or call a step directly to reach one phase without the rest of
 * the ride.
 */
#include "toys/framework/toy_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "toys/framework/fake_toy.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

/// A seat toy that counts its landings.
class CountingToy : public ToyBase {
 public:
  int jumpEnded = 0;
  // The toy stays in the `End` phase for several frames while the landing squat plays, so a count
  // of 1 shows that the call belongs to the landing frame and is not repeated during the wait.
  void JumpEnded() override { ++jumpEnded; }
};

// 1.5 progress per second times 1/48 s is 1/32, which adds up exactly in binary: the arc reaches
// 0.5 after 16 frames and 1 after 32, with no overshoot.
constexpr double ARC_FRAME = 1.0 / 48;  // an arc moves 1/32 of its way per frame

class ToyBaseTest : public toys::testing::ToyFixture {
 protected:
  void RegisterComponents() override {
    ToyFixture::RegisterComponents();
    // Registered under its name so that `MakeToy` can build it when a test passes "CountingToy".
    engine::ComponentRegistry::Register<CountingToy>("CountingToy");
  }

  // A contact made by hand, so a test can call the contact steps directly and have the pet taken
  // exactly where it was spawned. `ContactPet` looks at `gameObject` first and finds the pet
  // there.
  static engine::Collision Contact(AnimalBehaviour* pet) {
    engine::Collision c;
    c.gameObject = pet->gameObject();
    c.collider = pet->myCollider.get();
    return c;
  }

  // The collider that `SetHoverCollider` switches, found the same way.
  static engine::Collider2D* HoverCollider(ToyBase* toy) {
    return toy->hoverFeedback->gameObject()->GetComponent<engine::Collider2D>();
  }

  static void ExpectAt(AnimalBehaviour* pet, Vector3 at, const char* what) {
    Vector3 p = pet->transform()->position();
    EXPECT_FLOAT_EQ(p.x, at.x) << what;
    EXPECT_FLOAT_EQ(p.y, at.y) << what;
    EXPECT_FLOAT_EQ(p.z, at.z) << what;
  }

  /// The angle about the viewing axis in (−180, 180].
  static float Tilt(AnimalBehaviour* pet) {
    float z = pet->transform()->eulerAngles().z;
    // Lets a test compare with 0 from both sides: an angle read as 359.995 becomes -0.005 and
    // passes a tolerance of 0.01.
    return z > 180 ? z - 360 : z;
  }
};

// --- the jump in ---

TEST_F(ToyBaseTest, ADroppedPetFliesAnArcOfTwoThirdsOfASecondAndLandsExactlyOnTheSeat) {
  // The seat is 1 above the toy's origin, at (4, 1, 0), and the pet starts at the world origin, so
  // the arc rises as well as moving sideways.
  auto* toy = static_cast<CountingToy*>(MakeToy(ToyType::Car, {4, 0, 0}, {0, 1, 0}, 0, "", "CountingToy"));
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, toy);
  ASSERT_EQ(toy->state, ToyState::Equipping);
  EXPECT_EQ(toy->equipType, EquipType::Force);
  EXPECT_FALSE(toy->jump());
  EXPECT_EQ(pet->State, AnimalState::InToy);
  EXPECT_EQ(pet->activeToy(), toy);
  EXPECT_TRUE(pet->rb->isKinematic());
  EXPECT_FLOAT_EQ(pet->animList->TrackMovement->timeScale, 2);
  EXPECT_NE(Playing(pet), "Squat") << "a released pet takes off without a squat";

  // With no squat to wait for, `TakeOff` goes to `InAir` on the first step, but that step does not
  // move the pet. The arc frames are counted from the next one.
  Step(1, ARC_FRAME);  // the take-off
  EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
  EXPECT_EQ(Playing(pet), "InTheAir");
  Step(16, ARC_FRAME);
  EXPECT_FLOAT_EQ(toy->jumpTime, 0.5f);
  // Halfway along the line from (0, 0) to (4, 1) is (2, 0.5); the jump height of 2 on top gives y
  // 2.5.
  ExpectAt(pet, {2, 2.5f, 0}, "the top of the arc: halfway along, 2 above the line");
  // These are arc frames 17 to 29. Frame 28 starts at 0.84375, still below 0.85; frame 29 starts
  // at 0.875 and begins the squat.
  Step(13, ARC_FRAME);  // this frame starts at 0.875
  EXPECT_EQ(Playing(pet), "Squat") << "the landing squat starts on the first frame at 0.85 or more";
  EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
  // Frame 32 brings the progress to exactly 1, so the pet lands three frames after the squat
  // began.
  Step(3, ARC_FRAME);
  EXPECT_EQ(toy->jumpState, AnimalJumpState::End);
  ExpectAt(pet, {4, 1, 0}, "on the seat");
  EXPECT_EQ(toy->jumpEnded, 1);

  auto jumps = HeardSounds("AnimalJump");
  auto drops = HeardSounds("AnimalDrop");
  ASSERT_EQ(jumps.size(), 1u);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FLOAT_EQ(jumps[0].x, 4) << "toy sounds play at the toy's x";
  EXPECT_FLOAT_EQ(drops[0].x, 4);
  EXPECT_FLOAT_EQ(jumps[0].volume, 1) << "the volume asked for (2) does not apply to a positional sound";
  EXPECT_FLOAT_EQ(drops[0].volume, 1);

  // The landing squat (0.5 s) started 3 frames before the landing and plays at the movement track's double
  // speed: it has played 0.25 s (12 frames) 12 frames later, and the toy seats the pet on the frame after.
  int frames = 0;
  while (toy->state != ToyState::Equipped && frames < 100) {
    Step(1, ARC_FRAME);
    ++frames;
  }
  // The squat began in arc frame 29 and is done 12 frames later, in frame 41. The toy notices in
  // frame 42, which is 10 after the landing in frame 32.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(toy->jumpEnded, 1);
  EXPECT_EQ(Playing(pet, 0), "Idle");
}

TEST_F(ToyBaseTest, APetThatWalksInSquatsBeforeItTakesOff) {
  ToyBase* toy = MakeToy(ToyType::Car, {4, 0, 0});
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  // Here the pet reaches the toy by walking, so the contact steps set `jump` and the squat comes
  // first.
  ASSERT_TRUE(BumpInto(pet, toy));
  EXPECT_EQ(toy->equipType, EquipType::Auto);
  EXPECT_TRUE(toy->jump());
  EXPECT_EQ(Playing(pet), "Squat");
  // 0.5 s of squat at double speed: the pet stays on the ground for 0.25 s.
  Vector3 at = pet->transform()->position();
  // 15 frames of 1/64 s are 0.234 s, just short of the 0.25 s that the squat takes, so the pet
  // must not have moved yet.
  Step(15);
  EXPECT_EQ(toy->jumpState, AnimalJumpState::Start);
  ExpectAt(pet, at, "squatting");
  StepUntil([&] { return toy->jumpState != AnimalJumpState::Start; }, 8);
  EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
  EXPECT_EQ(Playing(pet), "InTheAir");
  // `TakeOff` uses up its frame without calling `AnimateFromTo`, and the sound is played in there.
  EXPECT_TRUE(HeardSounds("AnimalJump").empty()) << "the jump sound comes with the first frame of the arc";
}

// --- riding and the way back ---

TEST_F(ToyBaseTest, APetRidesForItsTimeJumpsBackToWhereItWasTakenAtFloorHeightAndKeepsAwayForTheCooldown) {
  ToyBase* car = MakeToy(ToyType::Car, {0, 0, 2.7475f});
  ToyBase* car2 = MakeToy(ToyType::Car, {6, 0, 0});
  ToyBase* treadmill = MakeToy(ToyType::Treadmill, {-6, 0, 0});
  car->timeInToy = 5;
  car2->timeInToy = 0.5f;
  // The pet starts at y 0.5 while the floor at this depth is at 1. That tells the return point
  // apart from the start of the arc, which would otherwise be the same spot.
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-3, 0.5f, 2.7475f});
  car->OnCollisionEnter(Contact(pet));
  ASSERT_EQ(car->state, ToyState::Equipping);
  ExpectAt(pet, {-3, 0.5f, 2.7475f}, "taken where it walked");
  EXPECT_FLOAT_EQ(car->beginPos.y, 1) << "the return point lies on the floor of its depth";

  std::vector<ToyState> states{car->state};
  double ridden = 0;
  // Stops on the landing frame itself, before `RemovedUpdate` frees the toy, so the checks below
  // see what `EndRemove` left. The limits on list size and time keep a ride that never ends from
  // hanging the test.
  while (states.back() != ToyState::Removed && states.size() < 20) {
    Step();
    if (car->state == ToyState::Equipped) ridden += FRAME;
    if (car->state != states.back()) states.push_back(car->state);
    if (engine::Time::time() > 30) break;
  }
  EXPECT_EQ(states, (std::vector<ToyState>{ToyState::Equipping, ToyState::Equipped, ToyState::Removing, ToyState::Removed}));
  // 320 frames of 1/64 s. The frame that seats the pet already counts here but does not advance
  // the ride's timer; 319 more keep it riding, and the next one reaches 5 s and is already
  // `Removing`.
  EXPECT_DOUBLE_EQ(ridden, 5) << "frames spent riding";
  ExpectAt(pet, {-3, 1, 2.7475f}, "back where it was taken, on the floor");
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FALSE(pet->rb->isKinematic());
  EXPECT_TRUE(pet->rb->useGravity());
  EXPECT_FLOAT_EQ(pet->coolDownTimer->assignedTime, 2.5f) << "the timer's own length";
  EXPECT_EQ(car->animal.get(), nullptr);
  EXPECT_EQ(car->animalObject.get(), nullptr);
  EXPECT_FALSE(car->jump());
  Step();
  EXPECT_EQ(car->state, ToyState::Empty) << "free again on the next frame";

  // Another car refuses the pet until its cooldown has run.
  Drop(pet, car2);
  EXPECT_EQ(car2->state, ToyState::Empty);
  // The cooldown counts from the landing frame (its first 1/64 s included): 160 frames.
  StepSeconds(2.5 - 3 * FRAME);
  Drop(pet, car2);
  EXPECT_EQ(car2->state, ToyState::Empty) << "159 frames counted: the cooldown still runs";
  Step();
  Drop(pet, car2);
  EXPECT_EQ(car2->state, ToyState::Equipping) << "160 frames, 2.5 s: the cooldown has run";

  // Out of that car, a treadmill takes it at once.
  ASSERT_TRUE(StepUntil([&] { return car2->state == ToyState::Removed; }, 600));
  // The pet has just got out, but the toy stays in `Removed` until its next frame step and takes
  // nobody before that.
  Drop(pet, car2);
  EXPECT_EQ(car2->state, ToyState::Removed) << "busy";
  Drop(pet, treadmill);
  EXPECT_EQ(treadmill->state, ToyState::Equipping) << "a cooldown against cars does not keep it from a treadmill";
}

// --- contacts ---

TEST_F(ToyBaseTest, BothContactStepsRefuseTheSamePetsAndTakeTheRestWithAJumpUnlessGettingBackUp) {
  struct Case {
    const char* what;
    AnimalState pet;
    InteractionTypes interaction;
    ToyState toy;
    bool taken;
    // Matters for contact entry alone. After a stay the test looks at the squat instead, which
    // shows the same decision.
    bool enterJump;  // `jump` after a contact entry (a stay always asks for one; a pet getting up clears it)
  };
  for (const Case& c : std::initializer_list<Case>{
           {"walking", AnimalState::Walking, InteractionTypes::None, ToyState::Empty, true, true},
           {"getting back up", AnimalState::GetBackUp, InteractionTypes::Drop, ToyState::Empty, true, false},
           {"dragged", AnimalState::Dragging, InteractionTypes::None, ToyState::Empty, false, false},
           {"in a toy", AnimalState::InToy, InteractionTypes::None, ToyState::Empty, false, false},
           {"in a pod", AnimalState::InPod, InteractionTypes::None, ToyState::Empty, false, false},
           {"waiting for food", AnimalState::WaitingForFood, InteractionTypes::None, ToyState::Empty, false, false},
           {"flung", AnimalState::GetBackUp, InteractionTypes::StrongSwipe, ToyState::Empty, false, false},
           {"toy equipping", AnimalState::Walking, InteractionTypes::None, ToyState::Equipping, false, false},
           {"toy equipped", AnimalState::Walking, InteractionTypes::None, ToyState::Equipped, false, false},
           {"toy removing", AnimalState::Walking, InteractionTypes::None, ToyState::Removing, false, false},
           {"toy removed", AnimalState::Walking, InteractionTypes::None, ToyState::Removed, false, false}}) {
    // Each of the 11 cases runs through both contact steps, since both rely on `ContactPet` for
    // their refusals.
    for (bool stay : {false, true}) {
      ToyBase* toy = MakeToy(ToyType::Slide, {4, 0, 0});
      AnimalBehaviour* pet = SpawnPet(AnimalTypes::puppy, {0, 0, 0}, c.pet);
      pet->interact_type = c.interaction;
      // Forced without a ride behind it: the toy has no rider, and no frame is stepped before the
      // checks, so `Update` never acts on this state.
      toy->state = c.toy;
      if (stay)
        toy->OnCollisionStay(Contact(pet));
      else
        toy->OnCollisionEnter(Contact(pet));
      std::string what = std::string(c.what) + (stay ? " (stay)" : " (enter)");
      EXPECT_EQ(toy->animal.get(), c.taken ? pet : nullptr) << what;
      if (c.taken) {
        EXPECT_EQ(toy->state, ToyState::Equipping) << what;
        bool squats = Playing(pet) == "Squat";
        // For a pet getting back up, `OnCollisionStay` first sets `jump` to true and `EquipToy`
        // clears it again. No squat on the stay run shows that the clearing happens before
        // `BeginEquip` reads it.
        EXPECT_EQ(squats, c.pet != AnimalState::GetBackUp) << what;
        EXPECT_EQ(toy->equipType, c.pet == AnimalState::GetBackUp ? EquipType::Force : EquipType::Auto) << what;
        if (!stay) {
          EXPECT_EQ(toy->jump(), c.enterJump) << what;
        }
      } else {
        EXPECT_EQ(toy->state, c.toy) << what;
        EXPECT_EQ(pet->State, c.pet) << what;
      }
      // The next run uses the same two spots, so this toy and pet have to be gone before it
      // starts.
      engine::DestroyImmediate(toy->gameObject());
      engine::DestroyImmediate(pet->gameObject());
    }
  }
  // Something that is not a pet is ignored.
  ToyBase* toy = MakeToy(ToyType::Slide, {4, 0, 0});
  engine::Collision other;
  // An object without an `AnimalBehaviour`; `ContactPet` returns null for it and both steps leave
  // the toy alone.
  other.gameObject = engine::GameObject::Find("Floor");
  toy->OnCollisionEnter(other);
  toy->OnCollisionStay(other);
  EXPECT_EQ(toy->state, ToyState::Empty);
}

// --- touches ---

TEST_F(ToyBaseTest, ATouchSwellsAnEmptyToyAndSparklesOverARiderWithoutEndingTheRide) {
  ToyBase* toy = MakeToy(ToyType::Plane, {4, 0, 0});
  HoverFeedback* hover = toy->hoverFeedback.get();
  // Goes through the input feed rather than calling `OnTouch`, so the way from a finger on the
  // screen to the toy is covered too.
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen({4, 1, 0})});
  Step();
  EXPECT_TRUE(hover->hovering);
  EXPECT_TRUE(hover->hoveringTouch);
  ASSERT_TRUE(hover->hoverTouch);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen({4, 1, 0})});
  Step(2);
  EXPECT_FALSE(hover->hovering) << "the swell ends with the finger";
  EXPECT_EQ(engine::GameObject::Find("ToyInteractFX"), nullptr);

  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, toy);
  EXPECT_FALSE(hover->canHover) << "no swell while a pet comes in";
  ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Equipped; }, 200));
  // The two switches go off at different times: `canHover` already in `BeginEquip`, the collider
  // only when `EndEquip` seats the pet. `EndRemove` turns both back on.
  EXPECT_FALSE(HoverCollider(toy)->enabled()) << "the toy's touch area steps aside for the rider";
  EXPECT_FALSE(hover->canHover);

  Tap({4, 1.6f, 0});  // on the riding pet
  engine::GameObject* fx = engine::GameObject::Find("ToyInteractFX");
  ASSERT_NE(fx, nullptr);
  Vector3 p = fx->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 1.6f) << "0.6 above the rider";
  EXPECT_EQ(toy->state, ToyState::Equipped) << "a tap does not end the ride";
  // With a rider `OnTouch` returns after spawning the effect, before it reaches the hover fields.
  EXPECT_FALSE(hover->hovering);

  toy->BeginRemove();
  ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Removed; }, 200));
  EXPECT_TRUE(hover->canHover);
  EXPECT_TRUE(HoverCollider(toy)->enabled());
}

TEST_F(ToyBaseTest, ASwipeOnTheRiderEndsTheRideAtOnceWithoutASquatWaitUnlessTheToyForbidsIt) {
  for (bool removable : {true, false}) {
    ToyBase* toy = MakeToy(ToyType::Slide, {4, 0, 0});
    toy->SetCanBeRemovedFromToyByClick(removable);
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    // Starting with `jump` set is what makes the later check meaningful: a dropped pet would have
    // it cleared from the beginning.
    toy->OnCollisionEnter(Contact(pet));  // walked in: `jump` set
    ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Equipped; }, 200));
    Swipe({4, 1.6f, 0}, 1.5f);
    if (!removable) {
      EXPECT_EQ(toy->state, ToyState::Equipped);
      continue;
    }
    EXPECT_EQ(toy->state, ToyState::Removing);
    // `BeginRemove` reads `jump` without changing it, so the swipe must have cleared it beforehand
    // for the arc to start without waiting for the squat.
    EXPECT_FALSE(toy->jump());
    EXPECT_GT(toy->jumpTime, 0) << "already in the air: the jump out starts in InAir";
    ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Removed; }, 200));
    ExpectAt(pet, {0, 0, 0}, "back at its return point");
    engine::DestroyImmediate(toy->gameObject());
    engine::DestroyImmediate(pet->gameObject());
  }
}

// --- tilt ---

TEST_F(ToyBaseTest, ThePetTiltsTowardTheSeatOnTheWayInAndComesBackUprightUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    ToyBase* toy = MakeToy(ToyType::Slide, {4, 0, 0}, {0, 1, 0}, 30);
    toy->freezeRotation = frozen;
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, toy);
    // One frame of take-off and 19 of the arc, about 0.45 of the way. The seat is tilted by 30
    // degrees, and the pet must have reached that angle long before it lands.
    Step(20);  // mid-arc
    EXPECT_NEAR(Tilt(pet), frozen ? 0 : 30, 0.01f) << frozen;
    ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Equipped; }, 200));
    EXPECT_NEAR(Tilt(pet), frozen ? 0 : 30, 0.01f) << frozen;
    toy->BeginRemove();
    // A dropped pet has no `jump`, so the arc out starts at once and stands near 0.47 here. The
    // check has to come in flight, because `EndRemove` sets the angles to zero anyway.
    Step(20);
    EXPECT_NEAR(Tilt(pet), 0, 0.01f) << "the jump out aims for upright";
    ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Removed; }, 200));
    engine::DestroyImmediate(toy->gameObject());
    engine::DestroyImmediate(pet->gameObject());
  }
}

// --- FakeToy ---

TEST_F(ToyBaseTest, AFakeToyHandsPetsAndTouchesToItsOwnerAndIgnoresSwipes) {
  ToyBase* base = MakeToy(ToyType::Pool, {4, 0, 0}, {0, 1, 0}, 0, "", "FakeToy");
  auto* fake = static_cast<FakeToy*>(base);
  std::vector<std::pair<AnimalBehaviour*, bool>> equips;
  std::vector<PipTouchPtr> touches;
  fake->equipDelegate = [&](AnimalBehaviour* a, bool self) { equips.push_back({a, self}); };
  fake->onTouchDeletegale = [&](const PipTouchPtr& t) { touches.push_back(t); };
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {2, 0, 0});
  // `BumpInto` reports false because the fake toy stays `Empty`; that the contact happened is seen
  // from the owner's delegate instead.
  ASSERT_FALSE(BumpInto(pet, fake, 4, 64)) << "its own state stays Empty";
  ASSERT_FALSE(equips.empty()) << "the contact reached the owner";
  EXPECT_EQ(equips[0], (std::pair<AnimalBehaviour*, bool>{pet, true}));
  Drop(pet, fake);
  EXPECT_EQ(equips.back(), (std::pair<AnimalBehaviour*, bool>{pet, false}));
  Tap({4, 1, 0});
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0]->touch.phase, engine::TouchPhase::Ended);
  fake->BeginRemove();
  // `ToyBase::BeginRemove` sets `Removing` even without a rider, so a state that stays `Empty`
  // shows that the fake toy answers this call in its own way.
  EXPECT_EQ(fake->state, ToyState::Empty);
  EXPECT_EQ(fake->animal.get(), nullptr) << "the fake toy never took the pet itself";
  EXPECT_NE(pet->State, AnimalState::InToy);
}

// --- a rider that goes away ---

TEST_F(ToyBaseTest, ARiderWhoseObjectGoesMidRideFreesTheToyOnTheNextFrame) {
  struct Case {
    const char* phase;
    ToyState when;
    int framesIn;  // frames into that phase
  };
  for (const Case& c : std::initializer_list<Case>{{"jumping in", ToyState::Equipping, 10},
                                                   {"riding", ToyState::Equipped, 5},
                                                   {"jumping out", ToyState::Removing, 10}}) {
    ToyBase* toy = MakeToy(ToyType::Car, {4, 0, 0});
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, toy);
    if (c.when == ToyState::Removing) {
      ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Equipped; }, 200));
      // Starts the way out by hand instead of waiting for the ride's time to run out.
      toy->BeginRemove();
    }
    ASSERT_TRUE(StepUntil([&] { return toy->state == c.when; }, 200)) << c.phase;
    // 10 frames leave both jumps well inside their arc, which takes 43 frames at 1/64 s.
    Step(c.framesIn);
    engine::Destroy(pet->gameObject());  // between frames: gone at once
    // The next frame step finds `Rider()` null and goes straight to `EndRemove`, whichever phase
    // it was in.
    Step();
    EXPECT_EQ(toy->state, ToyState::Removed) << c.phase;
    EXPECT_EQ(toy->animal.get(), nullptr) << c.phase;
    EXPECT_EQ(toy->animalObject.get(), nullptr) << c.phase;
    EXPECT_TRUE(toy->hoverFeedback->canHover) << c.phase;
    EXPECT_TRUE(HoverCollider(toy)->enabled()) << c.phase;
    Step();
    EXPECT_EQ(toy->state, ToyState::Empty) << c.phase;
    AnimalBehaviour* next = SpawnPet(AnimalTypes::puppy, {0, 0, 0});
    Drop(next, toy);
    // Shows that nothing of the broken ride is left behind that would make the toy refuse or lose
    // its next rider.
    EXPECT_EQ(toy->state, ToyState::Equipping) << c.phase << ": the toy takes the next pet";
    engine::DestroyImmediate(toy->gameObject());
    engine::DestroyImmediate(next->gameObject());
  }
}

// --- bad content ---

TEST_F(ToyBaseTest, AToyWithoutASeatPointRefusesPetsWithOneLogLine) {
  ToyBase* toy = MakeToy(ToyType::Car, {4, 0, 0});
  // The toy's reference to its seat reads as null once the object is destroyed, just as if content
  // had never set one.
  engine::DestroyImmediate(toy->toySnapPosition.get());
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  engine::Log::ClearHistory();
  Drop(pet, toy);
  // A second attempt by the other way in. It passes `ContactPet` and is refused in `EquipToy`,
  // where `seatWarned_` keeps the log at one line.
  toy->OnCollisionStay(Contact(pet));
  EXPECT_EQ(toy->state, ToyState::Empty);
  // The refusal comes before `UseToy`, so the pet is still in the state the drop left it in.
  EXPECT_EQ(pet->State, AnimalState::GetBackUp);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(LogContains("ToyBase::EquipToy: Toy1 has no seat point (toySnapPosition); it takes no pets"));
}

class ToyBaseWithoutSquatTest : public ToyBaseTest {
 protected:
  void SetUp() override {
    // Set before the base set-up runs, so the fixture's pets lack the animation from the start.
    petSkeletonWithout = {"Squat"};
    ToyBaseTest::SetUp();
  }
};

TEST_F(ToyBaseWithoutSquatTest, AMissingPetAnimationIsLoggedOnceAndTheRideGoesOnWithoutIt) {
  ToyBase* toy = MakeToy(ToyType::Car, {4, 0, 0});
  toy->timeInToy = 1;
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  engine::Log::ClearHistory();
  toy->OnCollisionEnter(Contact(pet));  // the squat before the take-off is missing: it takes off at once
  Step();
  EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
  // `Empty` after a started ride means that the whole way in and out was completed. The squat is
  // asked for again on each frame of an arc that starts at 0.85 or later, because `PlayOnRider`
  // keeps returning null, yet one warning is expected.
  ASSERT_TRUE(StepUntil([&] { return toy->state == ToyState::Empty; }, 400));
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(LogContains("ToyBase: Toy1: the rider animal cat has no animation \"Squat\"; the ride goes on without it"));
}

}  // namespace
