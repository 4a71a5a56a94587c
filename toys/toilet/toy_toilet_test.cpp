/*
 * Plays through the toilet's door, visits and flush in a small room built from JSON, and checks
 * states, sounds and saved values frame by frame. The fixture class builds the room, feeds pets,
 * makes the house send one and imitates a finger carrying one. The tests then step the world and
 * compare against exact frame counts, so door animation lengths and delays are chosen to be easy
 * to convert into frames. Tests that loop over cases destroy the room at the end of a round,
 * because the toilet is looked up by name. The saved door choice outlives a room, which makes the
 * order of some cases matter.
 */
#include "toys/toilet/toy_toilet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input_feed.h"
#include "engine/skeleton/skeleton_data.h"
#include "foundation/saved_data.h"
#include "house/pets/ai_manager.h"
#include "house/pets/animal_ai.h"
#include "house/pets/mind_bubble.h"
#include "house/room_items/items_display.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;

// A power of two, so sums of frames are exact in floating point: 0.5 s is 32 frames and 1 s is 64.
// Delays that do not divide evenly end on the next frame, as 0.4 s (25.6 frames) does on the 26th.
constexpr double FRAME = 1.0 / 64;
// Has to agree with the toilet's position in the JSON of MakeToilet.
constexpr float TOILET_X = 4;

/// The door skeleton: `Idle`, `OpenIdle` and `CloseIdle` 1 s, `Close` 0.5 s and `Open` as long as asked.
void UseDoorSkeleton(const std::string& name, float openLength) {
  // Writes one animation entry. Its single key at time 0 moves nothing, so the length comes from
  // the duration value alone.
  auto anim = [](const char* n, float d) {
    return std::string("\"") + n + "\": {\"duration\": " + std::to_string(d) + ", \"bones\": {\"door\": [{\"time\": 0, \"x\": 0}]}}";
  };
  engine::SkeletonData::FromText(
      name, "{\"bones\": [{\"name\": \"root\"}, {\"name\": \"door\", \"parent\": \"root\"}], \"slots\": [], \"skins\": {\"default\": {}},"
            " \"animations\": {" + anim("Idle", 1) + ", " + anim("Open", openLength) + ", " + anim("OpenIdle", 1) + ", " +
                anim("Close", 0.5f) + ", " + anim("CloseIdle", 1) + "}}");
}

class ToiletTest : public toys::testing::ToyFixture {
 protected:
  void SetUp() override {
    ToyFixture::SetUp();
    // The two opening lengths lie on either side of SETTLE_DELAY (0.3 s): 0.5 s makes the door
    // rest at the end of its animation, 0.125 s makes it rest when the delay is over.
    UseDoorSkeleton("ToiletDoorTest", 0.5f);
    UseDoorSkeleton("ToiletDoorShort", 0.125f);
  }

  /// The toilet at x 4 (seat 1 above its foot, start point 2 to its left, the door blocker at x 4.5, a
  /// splash effect of 1 s that reports its stop, and a 2 x 2 touch area with its hover highlight), the
  /// house's needs and the room items that know the toilet. The pet stays `timeInToy` 2 s.
  ToyToilet* MakeToilet(const std::string& skeleton = "ToiletDoorTest") {
    // Child positions are relative to the toilet at x 4, so the start point lies at world x 2 and
    // the blocker at 4.5, the numbers the tests expect. delayAfterDoor is not given, and the tests
    // count on its default of 1 s, which is 64 frames.
    std::string json = R"({"objects": [{"name": "ToiletRoom", "children": [
      {"id": "toilet", "name": "Toilet", "tag": "Toy", "position": [4, 0, 0],
       "components": [{"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
         {"type": "ToyToilet", "toy_type": "Toilet", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"},
          "myCollider": {"ref": "toilet"}, "timeInToy": 2, "animList": {"ref": "door"}, "doorCollider": {"ref": "blocker"},
          "waterSplashParticles": [{"ref": "splash"}], "startPoint": {"ref": "start"}}],
       "children": [
         {"id": "seat", "name": "Seat", "position": [0, 1, 0]},
         {"id": "start", "name": "Start", "position": [-2, 0, 0]},
         {"id": "door", "name": "Door", "components": [
           {"type": "SkeletonAnimation", "skeletonDataAsset": ")" + skeleton + R"(", "startingAnimation": "Idle", "startingLoop": true},
           {"type": "AnimationListToilet", "skeleton": {"ref": "door"}}]},
         {"id": "blocker", "name": "DoorBlocker", "position": [0.5, 1, -0.6], "components": [{"type": "BoxCollider", "size": [0.2, 2, 0.2]}]},
         {"id": "splash", "name": "Splash", "components": [
           {"type": "ParticleSystem", "playOnAwake": false, "loop": false, "duration": 1, "startLifetime": 1},
           {"type": "FlushParticleCallback", "toilet": {"ref": "toilet"}}]},
         {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
           {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "toilet"}}]}]},
      {"id": "needs", "name": "AIManager", "components": [{"type": "AIManager"}]},
      {"name": "RoomItems", "components": [{"type": "ItemsDisplay", "toiletObject": {"ref": "toilet"}}]}]}]})";
    room = Instantiate(json, "Toilet");
    // Looked up by name, so a test that builds another toilet has to destroy the earlier room
    // first. After that, the old toilet and needs pointers must not be used until this function
    // has set them again.
    engine::GameObject* go = engine::GameObject::Find("Toilet");
    toilet = go ? go->GetComponent<ToyToilet>() : nullptr;
    needs = AIManager::instance();
    return toilet;
  }

  float BlockerX() const { return toilet->doorCollider->transform()->position().x; }

  /// Frames until the door rests (at most 200).
  int FramesUntilRest() {
    int frames = 0;
    // The cap turns a door that never rests into a failed expectation instead of an endless loop.
    // A door already at rest gives 0.
    while (toilet->doorStatus == DoorStatus::Transition && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  }

  /// The toilet's sounds heard since the history was cleared, in order.
  static std::vector<std::string> ToiletSounds() {
    std::vector<std::string> out;
    // Keeps clips whose name starts with "Toilet", plus the pet's jump, so that other noises of
    // the pets do not disturb the expected order.
    for (const auto& h : HeardSounds())
      if (h.clip.rfind("Toilet", 0) == 0 || h.clip == "AnimalJump") out.push_back(h.clip);
    return out;
  }

  static AnimalAI* Needs(AnimalBehaviour* pet) { return pet->GetComponent<AnimalAI>(); }
  static MindBubble* Bubble(AnimalBehaviour* pet) { return dynamic_cast<MindBubble*>(pet->mindBubble.get()); }

  /// A pet that has settled in (its needs read their saved values) with a food meter of `food`.
  AnimalBehaviour* FedPet(AnimalTypes kind, Vector3 at, float food) {
    AnimalBehaviour* pet = SpawnPet(kind, at);
    Step(10);
    Needs(pet)->foodMeter = food;
    Needs(pet)->meterUpdateTimer = 1e6f;  // no hunger ticks during the test
    return pet;
  }

  /// The house's toilet countdown runs out with `pet` the fullest: it is sent now, and again every 3 s
  /// while it has not arrived (a pet sent from rest may wander off first).
  void Send(AnimalBehaviour* pet) {
    needs->fullAnimal = Needs(pet);
    needs->toiletIsActive = true;
    needs->toiletTimeout = 0;
    // Shorter than one frame (about 0.0156 s), so the single step below is enough to run the
    // countdown out.
    needs->toiletTimer = 0.001f;
    Step();
  }

  /// A finger picks the pet up (0.6 above its foot), carries it to `to` within 16 frames, holds it there 8
  /// frames (noting the toilet's incoming pet and hover) and lets go there, or first carries it on to
  /// `thenTo` the same way.
  void Carry(AnimalBehaviour* pet, Vector3 to, int finger = 1, std::optional<Vector3> thenTo = std::nullopt) {
    Vector3 p = pet->transform()->position();
    // Aiming above the foot puts the finger on the pet's body and not on the floor point it stands
    // on.
    engine::Vector2 from = Screen({p.x, p.y + 0.6f, p.z});
    engine::Vector2 target = Screen(to);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, from});
    Step();
    for (int i = 1; i <= 16; ++i) {
      // The fraction of the way covered: 0.5 at the eighth move and exactly 1 at the sixteenth, so
      // the finger ends on the target without rounding.
      float k = i / 16.0f;
      engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, {from.x + (target.x - from.x) * k, from.y + (target.y - from.y) * k}});
      Step();
    }
    Step(8);
    // Noted before the finger lifts, because a release off the toilet gives the choice up and a
    // release on it starts the visit.
    duringCarry = toilet->incommingAnimal();
    swellDuringCarry = toilet->hoverFeedback->animationTime;
    if (thenTo) {
      engine::Vector2 end = Screen(*thenTo);
      for (int i = 1; i <= 16; ++i) {
        float k = i / 16.0f;
        engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, {target.x + (end.x - target.x) * k, target.y + (end.y - target.y) * k}});
        Step();
      }
      Step(8);
      // The finger must lift where it last moved to, or the release would count as one over the
      // toilet.
      target = end;
    }
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, target});
    Step(2);  // the pet lets go, and the toilet sees it
  }

  /// The toilet, the house's needs and the room items, under one object.
  engine::GameObject* room = nullptr;
  ToyToilet* toilet = nullptr;
  AIManager* needs = nullptr;
  // Written by Carry on each call, so a test reads these two values before it carries again.
  AnimalBehaviour* duringCarry = nullptr;
  float swellDuringCarry = 0;
};

// --- the door ---

TEST_F(ToiletTest, ATapOpensAndTheNextClosesTheDoorSavingTheChoiceAndRestingAtTheAnimationsEndNotBefore03s) {
  struct Case {
    const char* skeleton;
    int restFrames;  // 0.5 s animation: its end; 0.125 s: 0.3 s after the tap's frame (20 frames later)
  };
  // Both skeletons share the 0.5 s closing animation, which is why the closing below takes 32
  // frames in both rounds while the opening differs.
  for (const Case& c : std::initializer_list<Case>{{"ToiletDoorTest", 32}, {"ToiletDoorShort", 21}}) {
    MakeToilet(c.skeleton);
    Step();
    engine::Audio::ClearHistory();
    ASSERT_EQ(toilet->doorStatus, DoorStatus::Closed);

    Tap({TOILET_X, 1, 0}, 0, 1);  // through the touch dispatcher: the finger lands, then lifts a frame later
    EXPECT_EQ(SavedData::GetInt("ToiletDoor", -1), 1) << c.skeleton;
    EXPECT_EQ(toilet->doorStatus, DoorStatus::Transition);
    EXPECT_EQ(toilet->lastDoorStatus, DoorStatus::Closed);
    EXPECT_FLOAT_EQ(BlockerX(), 4.5f - 2.2f);
    auto heard = HeardSounds("ToiletDoorOpen");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].x, TOILET_X) << "at the toilet's x";

    // OnTouch does not use its argument, so null is enough for a tap that need not pass through
    // the touch dispatcher.
    toilet->OnTouch(nullptr);  // a tap while the door moves does nothing
    EXPECT_EQ(HeardSounds().size(), 1u);
    EXPECT_EQ(SavedData::GetInt("ToiletDoor", -1), 1);
    EXPECT_EQ(FramesUntilRest() + 2, c.restFrames) << c.skeleton << ": from the tap's frame (the tap took two)";
    EXPECT_EQ(toilet->doorStatus, DoorStatus::Open);

    toilet->OnTouch(nullptr);
    EXPECT_EQ(SavedData::GetInt("ToiletDoor", -1), 0);
    EXPECT_EQ(HeardSounds("ToiletDoorClose").size(), 1u);
    EXPECT_EQ(toilet->lastDoorStatus, DoorStatus::Open);
    EXPECT_FLOAT_EQ(BlockerX(), 4.5f);
    EXPECT_EQ(FramesUntilRest(), 32) << "the close animation lasts 0.5 s";
    EXPECT_EQ(toilet->doorStatus, DoorStatus::Closed);

    // A move supersedes one under way: the door rests where the last move took it, once.
    toilet->OpenDoor(true);
    // Six frames are about 0.09 s, well inside the 0.3 s wait, so the opening has not settled when
    // the closing replaces it. The 32 frames below count from the closing.
    Step(6);
    toilet->CloseDoor(true);
    EXPECT_EQ(FramesUntilRest(), 32);
    EXPECT_EQ(toilet->doorStatus, DoorStatus::Closed) << c.skeleton;
    // A further second gives a leftover handler of the cancelled opening time to show itself by
    // marking the door open.
    Step(64);
    EXPECT_EQ(toilet->doorStatus, DoorStatus::Closed) << c.skeleton;
    EXPECT_FLOAT_EQ(BlockerX(), 4.5f);
    engine::DestroyImmediate(room);
  }
}

TEST_F(ToiletTest, AtStartASavedOpenDoorOpensWithItsSoundAndAnythingElseKeepsItClosed) {
  struct Case {
    const char* saved;  // nullptr: absent
    bool opens;
  };
  // Text that is no integer reads as the default 0, so it behaves like an absent key, and the
  // stored text stays as it was.
  for (const Case& c : std::initializer_list<Case>{{"1", true}, {"0", false}, {nullptr, false}, {"open", false}}) {
    if (c.saved)
      SavedData::SetString("ToiletDoor", c.saved);
    else
      SavedData::DeleteKey("ToiletDoor");
    // Cleared before the toilet is built, since the opening sound under test is played by its
    // Start.
    engine::Audio::ClearHistory();
    engine::Log::ClearHistory();
    MakeToilet();
    Step();
    std::string label = c.saved ? c.saved : "absent";
    EXPECT_EQ(toilet->doorStatus, c.opens ? DoorStatus::Transition : DoorStatus::Closed) << label;
    EXPECT_EQ(HeardSounds("ToiletDoorOpen").size(), c.opens ? 1u : 0u) << label;
    EXPECT_FLOAT_EQ(BlockerX(), c.opens ? 2.3f : 4.5f) << label;
    EXPECT_EQ(SavedData::GetString("ToiletDoor", "absent"), label) << "the start writes nothing";
    if (c.saved && std::string(c.saved) == "open") EXPECT_TRUE(LogContains("the value of ToiletDoor is not an integer"));
    engine::DestroyImmediate(room);
  }
}

// --- a visit sent by the house ---

TEST_F(ToiletTest, AHouseSentPetWalksInWaitsForTheDoorLocksItselfInAndLeavesWithItsMetersUnchanged) {
  MakeToilet();
  // Three units short of the start point at x 2, so the pet has to walk before the visit can
  // begin.
  AnimalBehaviour* pet = FedPet(AnimalTypes::cat, {-1, 0, 0}, 0.9f);
  AnimalBehaviour* other = FedPet(AnimalTypes::puppy, {7, 0, 0}, 0.8f);
  engine::Audio::ClearHistory();

  Send(pet);
  EXPECT_EQ(toilet->status(), ToiletStatus::HasActiveAnimal);
  EXPECT_EQ(toilet->incommingAnimal(), pet);
  // The generous limit leaves room for a pet that wanders off first and has to be sent again.
  ASSERT_TRUE(StepUntil([&] { return toilet->status() != ToiletStatus::HasActiveAnimal; }, 2000));
  EXPECT_EQ(toilet->status(), ToiletStatus::UseStart);
  Vector3 at = pet->transform()->position();
  EXPECT_LT(engine::Vector2::Distance({at.x, at.z}, {2, 0}), ToyToilet::START_DISTANCE);
  EXPECT_FALSE(toilet->canInteractWithDoor);
  EXPECT_EQ(Playing(pet), "Idle");
  toilet->OpenDoor(false);  // the player's door moves are refused during a visit
  EXPECT_EQ(toilet->doorStatus, DoorStatus::Closed);
  EXPECT_TRUE(HeardSounds().empty());

  // One status step is handled per frame: the frame before reached UseStart, and this one seats
  // the pet and sets the door moving.
  Step();
  EXPECT_EQ(toilet->status(), ToiletStatus::InUse);
  EXPECT_EQ(toilet->doorStatus, DoorStatus::Transition);
  EXPECT_EQ(pet->State, AnimalState::InToy);
  EXPECT_EQ(toilet->state, ToyState::Empty) << "the jump waits for the door";
  // Another pet bumping into the toilet or dropped on it changes nothing.
  engine::Collision bump;
  bump.gameObject = other->gameObject();
  toilet->OnCollisionEnter(bump);
  // Refused twice over: this pet is not the incoming one, and the door is already reserved for the
  // visit.
  Drop(other, toilet);
  toilet->OnTouch(nullptr);  // a pet is in the toilet: the door is locked
  EXPECT_EQ(ToiletSounds(), (std::vector<std::string>{"ToiletDoorOpen", "ToiletDoorLocked"}));
  EXPECT_FALSE(toilet->manualUse);
  EXPECT_FALSE(toilet->jump()) << "the bump left the jump alone";
  // Together with the single step below this makes 64 frames, the 1 s of delayAfterDoor, and the
  // check in between shows the jump does not come a frame early.
  Step(63);
  EXPECT_EQ(toilet->state, ToyState::Empty);
  Step();
  EXPECT_EQ(toilet->state, ToyState::Equipping) << "1 s after the door began to open";

  ASSERT_TRUE(StepUntil([&] { return toilet->state == ToyState::Equipped; }, 200));
  EXPECT_EQ(toilet->doorStatus, DoorStatus::Transition);
  ASSERT_TRUE(StepUntil([&] { return !HeardSounds("ToiletDoorLock").empty(); }, 200));
  double lockedAt = HeardSounds("ToiletDoorLock")[0].time;
  // The six are the opening, the tap on the locked door, the jump in, the closing, the lock and
  // last the randomly drawn toilet sound, which therefore sits at index 5.
  ASSERT_TRUE(StepUntil([&] { return ToiletSounds().size() == 6; }, 200));
  std::vector<std::string> heard = ToiletSounds();
  EXPECT_TRUE(heard[5] == "ToiletPee" || heard[5] == "ToiletPoop1" || heard[5] == "ToiletPoop2") << heard[5];
  EXPECT_DOUBLE_EQ(HeardSounds(heard[5])[0].time - lockedAt, 26 * FRAME) << "the first frame 0.4 s after the lock";
  EXPECT_EQ(toilet->doorStatus, DoorStatus::Closed);

  // The stay itself is 2 s, or 128 frames, so 400 is a bound against hanging and not a measured
  // time.
  ASSERT_TRUE(StepUntil([&] { return toilet->doorStatus == DoorStatus::Transition; }, 400));
  EXPECT_EQ(toilet->state, ToyState::Equipped) << "the door opens first";
  Step(63);
  EXPECT_EQ(toilet->state, ToyState::Equipped);
  Step();
  EXPECT_EQ(toilet->state, ToyState::Removing) << "the jump out starts 1 s after the door began to open";
  ASSERT_TRUE(StepUntil([&] { return toilet->state == ToyState::Removed; }, 200));
  EXPECT_EQ(toilet->status(), ToiletStatus::Ready);
  EXPECT_EQ(toilet->incommingAnimal(), nullptr);
  EXPECT_EQ(needs->fullAnimal.get(), nullptr) << "the house's countdown starts again";
  EXPECT_GE(needs->toiletTimeout, AIManager::ToiletTimeoutFor(0, 1, 16));
  EXPECT_FLOAT_EQ(Needs(pet)->foodMeter, 0.9f);
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  EXPECT_TRUE(Bubble(pet)->IsShowing());
  EXPECT_FLOAT_EQ(Bubble(pet)->customTime, 1.5f);
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FALSE(toilet->canInteractWithDoor) << "until the door closes again";
  // One closing was already heard when the pet went in, so the count stays at 1 for 63 frames and
  // reaches 2 on the 64th.
  Step(63);
  EXPECT_EQ(HeardSounds("ToiletDoorClose").size(), 1u);
  Step();
  EXPECT_EQ(HeardSounds("ToiletDoorClose").size(), 2u) << "1 s after the pet left";
  EXPECT_TRUE(toilet->canInteractWithDoor);
  EXPECT_FALSE(SavedData::HasKey("ToiletDoor")) << "the visit's door moves are not saved";
}

// --- a visit made by the player ---

TEST_F(ToiletTest, APetCarriedOntoTheToiletVisitsItLosesFoodAndTheDoorGoesBackToTheSavedChoice) {
  struct Case {
    float food, after;
    bool doorOpen;  // the player opened the door before
  };
  // A visit costs 0.4: 0.9 drops to 0.5, and 0.3 stops at 0 instead of going negative. The case
  // with the closed door has to come first, because the other one leaves the saved choice at 1 and
  // the next toilet would open at its start.
  for (const Case& c : std::initializer_list<Case>{{0.9f, 0.5f, false}, {0.3f, 0, true}}) {
    MakeToilet();
    AnimalBehaviour* pet = FedPet(AnimalTypes::cat, {0, 0, 0}, c.food);
    if (c.doorOpen) {
      toilet->OnTouch(nullptr);
      FramesUntilRest();
    }
    Carry(pet, {TOILET_X, 1, 0});
    EXPECT_EQ(duringCarry, pet) << "the carried pet became the incoming pet";
    EXPECT_GT(swellDuringCarry, 0) << "the toilet swells under it";
    EXPECT_EQ(toilet->status(), ToiletStatus::InUse) << c.food;
    EXPECT_TRUE(toilet->manualUse);
    EXPECT_EQ(toilet->state, ToyState::Equipping) << "the player's pet jumps at once";
    ASSERT_TRUE(StepUntil([&] { return toilet->state == ToyState::Removed; }, 1000));
    EXPECT_FLOAT_EQ(Needs(pet)->foodMeter, c.after) << c.food;
    EXPECT_TRUE(Bubble(pet)->IsShowing());
    EXPECT_EQ(toilet->status(), ToiletStatus::Ready);
    EXPECT_EQ(toilet->canInteractWithDoor, c.doorOpen) << "an open choice frees the door at once";
    engine::Audio::ClearHistory();
    Step(64);
    // In the closed case the wait of 64 frames has just run out, so the door has begun to close
    // but does not rest yet.
    EXPECT_EQ(toilet->doorStatus, c.doorOpen ? DoorStatus::Open : DoorStatus::Transition);
    EXPECT_EQ(HeardSounds("ToiletDoorClose").size(), c.doorOpen ? 0u : 1u);
    EXPECT_TRUE(toilet->canInteractWithDoor);
    // The default of -1 shows that the key is still absent: a visit alone writes no choice.
    EXPECT_EQ(SavedData::GetInt("ToiletDoor", -1), c.doorOpen ? 1 : -1);
    engine::DestroyImmediate(room);
    engine::DestroyImmediate(pet->gameObject());
  }
}

TEST_F(ToiletTest, ACarryThatPassesOverTheToiletAndEndsElsewhereGivesTheChoiceBack) {
  for (bool sent : {false, true}) {
    MakeToilet();
    AnimalBehaviour* carried = FedPet(AnimalTypes::cat, {0, 0, 0}, 0.9f);
    // Far enough away that it cannot reach the start point during the carry, which takes under a
    // second. It is then the pet that has to come back as the incoming one.
    AnimalBehaviour* walker = FedPet(AnimalTypes::puppy, {-9, 0, 0}, 0.9f);
    if (sent) Send(walker);
    Carry(carried, {TOILET_X, 1, 0}, 1, Vector3{0, 1, 0});
    EXPECT_EQ(duringCarry, carried) << sent;
    EXPECT_EQ(toilet->incommingAnimal(), sent ? walker : nullptr) << sent;
    EXPECT_EQ(toilet->status(), sent ? ToiletStatus::HasActiveAnimal : ToiletStatus::Ready) << sent;
    EXPECT_FALSE(toilet->manualUse);
    EXPECT_TRUE(toilet->canInteractWithDoor);
    if (sent) {
      // Put there directly to skip the long walk. Two frames are then needed, one to notice the
      // arrival and one to seat the pet.
      walker->transform()->SetPosition(toilet->startPoint());
      ASSERT_TRUE(StepUntil([&] { return toilet->status() == ToiletStatus::InUse; }, 10));
      EXPECT_EQ(toilet->animal.get(), walker) << "the sent pet still goes in";
      EXPECT_FALSE(toilet->manualUse);
    }
    engine::DestroyImmediate(room);
    engine::DestroyImmediate(carried->gameObject());
    engine::DestroyImmediate(walker->gameObject());
  }
}

TEST_F(ToiletTest, CarryingSomethingElseOverTheToiletChoosesNothingAndDoesNotSwellIt) {
  MakeToilet();
  // The toilet accepts a carried pet with a food meter above 0, so exactly 0 is the edge that is
  // refused.
  AnimalBehaviour* hungry = FedPet(AnimalTypes::cat, {0, 0, 0}, 0);
  Carry(hungry, {TOILET_X, 1, 0});
  EXPECT_EQ(duringCarry, nullptr) << "an empty stomach has nothing to do there";
  EXPECT_EQ(swellDuringCarry, 0);
  EXPECT_EQ(toilet->status(), ToiletStatus::Ready);
  EXPECT_NE(hungry->State, AnimalState::InToy);
  AnimalBehaviour* fed = FedPet(AnimalTypes::puppy, {0, 0, 0}, 0.5f);
  // The refusal before switched the hover's growth off, and this carry shows that the end of that
  // hover switched it on again.
  Carry(fed, {TOILET_X, 1, 0}, 2);
  EXPECT_EQ(duringCarry, fed) << "the hover checks again for the next carry";
  EXPECT_GT(swellDuringCarry, 0);
  EXPECT_EQ(toilet->status(), ToiletStatus::InUse);
}

// --- recoveries ---

TEST_F(ToiletTest, AVisitWaitsWhileTheDoorMovesAndAPetTheToiletRefusesEndsTheVisit) {
  MakeToilet();
  AnimalBehaviour* pet = FedPet(AnimalTypes::cat, {2, 0, 0}, 0.9f);
  toilet->OnTouch(nullptr);  // the player opens the door
  // Set by hand in place of a hover, so the drop below is accepted as the player's release while
  // the door is still moving.
  toilet->SetIncommingAnimal(pet);
  Drop(pet, toilet);
  int waited = 0;
  while (toilet->doorStatus == DoorStatus::Transition) {
    Step();
    if (toilet->doorStatus == DoorStatus::Transition) {
      EXPECT_EQ(toilet->status(), ToiletStatus::UseStart);
      ++waited;
    }
  }
  // The door rests in the 32nd frame after the tap, which leaves 31 frames in which the visit was
  // seen waiting.
  EXPECT_EQ(waited, 31);
  Step();
  EXPECT_EQ(toilet->status(), ToiletStatus::InUse);
  EXPECT_EQ(toilet->animal.get(), pet);
  ASSERT_TRUE(StepUntil([&] { return toilet->state == ToyState::Empty && toilet->canInteractWithDoor; }, 1000));

  // Its cooldown still runs when the house sends it straight back.
  ASSERT_FALSE(pet->CanUseObject(toilet->gameObject()));
  needs->fullAnimal = Needs(pet);
  // A negative marker: the check further down can pass only if the refused visit really set a new
  // countdown.
  needs->toiletTimeout = -1;
  toilet->SetStatus(ToiletStatus::HasActiveAnimal);
  toilet->SetIncommingAnimal(pet);
  pet->transform()->SetPosition(toilet->startPoint());
  // The first frame finds the pet at the start point, and in the second the base refuses it and
  // the visit is abandoned.
  Step(2);
  EXPECT_EQ(toilet->status(), ToiletStatus::Ready);
  EXPECT_EQ(toilet->incommingAnimal(), nullptr);
  EXPECT_TRUE(toilet->canInteractWithDoor);
  EXPECT_EQ(toilet->animal.get(), nullptr);
  EXPECT_EQ(needs->fullAnimal.get(), nullptr);
  EXPECT_GE(needs->toiletTimeout, AIManager::ToiletTimeoutFor(0, 1, 16));
  EXPECT_NE(pet->State, AnimalState::InToy);
  toilet->OnTouch(nullptr);
  EXPECT_EQ(toilet->doorStatus, DoorStatus::Transition) << "the door is the player's again";
}

// --- the flush ---

TEST_F(ToiletTest, AFlushPlaysTheSoundThatFitsTheDoorCrossFadesWhileItMovesAndWaitsForItsEffect) {
  MakeToilet();
  SoundController* player = SoundController::instance();
  // Gives both flush sounds a clip named after the sound, so the history can be checked by name at
  // the end.
  for (Sounds s : {Sounds::ToiletFlush, Sounds::ToiletFlushClosed})
    player->sounds[static_cast<int>(s)].clips = {engine::AudioClip::Create(SoundsName(s), 8)};
  Step();
  engine::Audio::ClearHistory();
  auto* splash = toilet->waterSplashParticles[0].get();

  toilet->FlushToilet();
  EXPECT_TRUE(toilet->flushing);
  EXPECT_TRUE(splash->isPlaying());
  ASSERT_TRUE(toilet->flushSourceOpen && toilet->flushSourceClosed);
  EXPECT_FLOAT_EQ(toilet->flushSourceOpen->volume(), 0) << "behind the closed door the closed-door flush sounds";
  EXPECT_FLOAT_EQ(toilet->flushSourceClosed->volume(), 1);
  toilet->FlushToilet();
  EXPECT_EQ(HeardSounds().size(), 2u) << "a second flush while one runs does nothing";

  toilet->OnTouch(nullptr);  // the door opens: the open-door flush fades in
  Step(3);
  EXPECT_FLOAT_EQ(toilet->flushSourceOpen->volume(), 0.3f);
  EXPECT_FLOAT_EQ(toilet->flushSourceClosed->volume(), 0.7f);
  // Twelve frames of opening in total, two more than the cross-fade needs, so this also checks
  // that the volumes stop at 1 and 0.
  Step(9);
  EXPECT_FLOAT_EQ(toilet->flushSourceOpen->volume(), 1);
  EXPECT_FLOAT_EQ(toilet->flushSourceClosed->volume(), 0);
  FramesUntilRest();
  toilet->OnTouch(nullptr);  // and closes again
  // The fade starts from the full volumes reached before: four steps of 0.1 bring the open sound
  // from 1 to 0.6 and the closed one from 0 to 0.4.
  Step(4);
  EXPECT_FLOAT_EQ(toilet->flushSourceOpen->volume(), 0.6f);
  EXPECT_FLOAT_EQ(toilet->flushSourceClosed->volume(), 0.4f);

  ASSERT_TRUE(StepUntil([&] { return !toilet->flushing; }, 400)) << "the effect's stop ends the flush";
  EXPECT_TRUE(splash->isStopped());
  // The flush may end while the door still moves, and a tap on a moving door would be ignored.
  // Once it rests closed, the tap below opens it for the last flush.
  FramesUntilRest();
  toilet->OnTouch(nullptr);
  FramesUntilRest();
  engine::Audio::ClearHistory();
  toilet->FlushToilet();
  EXPECT_FLOAT_EQ(toilet->flushSourceOpen->volume(), 1) << "with the door open the open-door flush sounds";
  EXPECT_FLOAT_EQ(toilet->flushSourceClosed->volume(), 0);
  auto heard = HeardSounds();
  // Both sounds are started even though one is silent, and the open-door flush comes first in the
  // history.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].clip, "ToiletFlush");
  EXPECT_FLOAT_EQ(heard[0].x, TOILET_X);
}

}  // namespace
