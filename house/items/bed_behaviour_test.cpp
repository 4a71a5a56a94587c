#include "house/items/bed_behaviour.h"
#include "house/items/tree_house_bed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/files.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/input/collideable.h"
#include "shell/timers/countdown_dates.h"

namespace {

using engine::DateTime;
using engine::Vector3;
using Pipwick::SavedData;

// The packaged pet and two-seat bed (bedType 1) in a house.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "AnimalManager"},
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimal": {"template": "Animal"},
     "templateAnimalBaby": {"template": "AnimalBaby"}, "bedBehaviours": [{"ref": "bed"}]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "Bed", "id": "bed", "position": [4, 0.36396724, 1]},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]}]})";

class BedTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
  }
  /// Loads the house; its first frame loads the room and restores the bed.
  World* Launch() {
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
    return World::Instance();
  }
  static BedBehaviour* Bed() { return World::Instance()->bedBehaviours.at(0).get(); }
  /// A grown pet made as the house makes one, counted among the house's pets.
  AnimalBehaviour* Spawn(AnimalTypes kind, Vector3 at = {0, 0, 1}) {
    SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at);
    auto* pet = go->GetComponent<AnimalBehaviour>();
    pet->initAs = kind;
    pet->lifeType = AnimalLifeTypes::Adult;
    pet->forceInit = true;
    pet->InitStart();
    World::Instance()->animals.emplace_back(pet);
    Step(8);
    return pet;
  }
  /// Grown pets saved as the room loading reads them: adults numbered from 0 at x −6, −4, ...
  static void SaveGrownPets(const std::vector<const char*>& kinds) {
    int number = 0;
    for (const char* kind : kinds) {
      SavedData::SetInt(kind, 3);
      SavedData::SetString(std::string(kind) + "x", std::to_string(-6 + 2 * number) + ".00");
      SavedData::SetInt(std::string(kind) + "Number", number++);
    }
    SavedData::SetInt("AnimalId", number);
  }
  /// A sleep saved in seat `seat` of bed 1 for pet `id`, waking `seconds` from now.
  static void SaveSleep(int seat, int id, double seconds, bool self) {
    std::string s = std::to_string(seat);
    DateTime now = engine::WallClock::Now();
    SavedData::SetInt("BedSeat" + s + "Active1", 1);
    SavedData::SetInt("BedSeat" + s + "Animal1", id);
    SavedData::SetInt("BedSeat" + s + "Self1", self ? 1 : 0);
    SavedData::SetString("BedSeat" + s + "1", CountdownDates::ToInvariantText(now.AddSeconds(seconds)));
    SavedData::SetString("BedSeatStart" + s + "1", CountdownDates::ToInvariantText(now.AddSeconds(seconds - 30)));
    SavedData::SetInt("BedSeatStart" + s + "1CultureInvariant", 1);
    SavedData::SetInt("BedCultureInvariant", 1);
  }
  static Collideable* BedCollideable() { return Bed()->GetComponent<Collideable>(); }
  /// Steps until the pet's jump into the bed is over (at most 4 s).
  void StepUntilAsleep(AnimalBehaviour* pet) {
    StepUntil([&] { return pet->animalBedState == AnimalBedState::Equipped; }, 256);
  }
};

// A dropped pet sleeps 10 × (⌊n² / 10⌋ + 1) seconds with n grown pets; once it has settled the seat's keys
// name it, and the wake-up time lies that far after the countdown's saved start.
TEST_F(BedTest, SleepLengthGrowsWithThePetsAndIsSavedWhenThePetSettles) {
  struct Case {
    int pets;
    double seconds;
  };
  for (auto [pets, seconds] : std::initializer_list<Case>{{3, 10}, {4, 20}, {10, 110}, {12, 150}, {30, 910}}) {
    SavedData::Clear();
    Launch();
    AnimalBehaviour* pet = Spawn(AnimalTypes::cow, {0, 0, 1});
    for (int i = 1; i < pets; ++i)
      World::Instance()->animals.emplace_back(
          engine::GameObject::Create("Pet")->AddComponent<house::testing::StandInPet>());
    ASSERT_TRUE(World::TryEquipItemNew(BedCollideable(), pet));
    EXPECT_EQ(pet->State, AnimalState::InBed);
    EXPECT_EQ(SavedData::GetInt("BedSeat0Active1", -1), -1) << "nothing is saved during the jump";
    StepUntilAsleep(pet);
    EXPECT_EQ(SavedData::GetInt("BedSeat0Active1"), 1) << pets;
    EXPECT_EQ(SavedData::GetInt("BedSeat0Animal1", -1), pet->animalData.id);
    EXPECT_EQ(SavedData::GetInt("BedSeat0Self1", -1), 0) << "dropped, not walked in";
    EXPECT_EQ(SavedData::GetInt("BedCultureInvariant"), 1);
    DateTime wakeUp, start;
    ASSERT_TRUE(CountdownDates::TryParseInvariant(SavedData::GetString("BedSeat01"), wakeUp));
    ASSERT_TRUE(CountdownDates::TryParseInvariant(SavedData::GetString("BedSeatStart01"), start));
    EXPECT_DOUBLE_EQ(wakeUp.SecondsSince(start), seconds) << pets;
    EXPECT_TRUE(Bed()->timers[0]->showing);
    EXPECT_DOUBLE_EQ(Bed()->timers[0]->totalTime, seconds) << pets;
    EXPECT_FALSE(Bed()->hoverFeedback->canHover) << "no hover highlight while a seat is taken";
  }
}

// The jump in lasts two thirds of a second (43 frames of 1/64 s), then the pet lies on its seat's anchor; when
// the countdown ends it jumps out, walks again, may not use the bed for 60 s, and the seat is free.
TEST_F(BedTest, APetJumpsInSleepsItsCountdownAndLeaves) {
  World* world = Launch();
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  ASSERT_TRUE(World::TryEquipItemNew(BedCollideable(), pet));
  EXPECT_EQ(pet->animalBedState, AnimalBedState::Equipping);
  EXPECT_EQ(pet->jumpState, AnimalJumpState::InAir);
  Step(42);
  EXPECT_EQ(pet->jumpState, AnimalJumpState::InAir);
  Step(1);
  EXPECT_EQ(pet->jumpState, AnimalJumpState::End);
  Vector3 anchor = Bed()->SeatPosition(0);
  EXPECT_EQ(pet->transform()->position(), anchor);
  StepUntilAsleep(pet);
  EXPECT_EQ(pet->transform()->parent(), Bed()->transform());
  EXPECT_FALSE(World::TryEquipItemNew(nullptr, pet));

  StepSeconds(10);
  StepUntil([&] { return pet->State == AnimalState::Walking; }, 256);
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_EQ(pet->animalBedState, AnimalBedState::Removed);
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  EXPECT_EQ(SavedData::GetInt("BedSeat0Active1"), 0);
  EXPECT_TRUE(Bed()->IsSeatEmpty(0));
  EXPECT_FALSE(Bed()->timers[0]->showing);
  EXPECT_TRUE(Bed()->hoverFeedback->canHover);
  EXPECT_FLOAT_EQ(pet->coolDownTimer->assignedTime, 60);
  EXPECT_EQ(pet->coolDownTimer->timerObject.get(), Bed()->gameObject());
  EXPECT_FALSE(pet->rb->isKinematic());
}

// A saved sleep comes back on the bed's first frame, finding the pets the room loading spawned before it.
TEST_F(BedTest, RestoringSavedSeats) {
  struct Case {
    const char* what;
    int id;          // the pet saved in seat 0 (the cat is 0, the cow 1)
    double seconds;  // until it wakes, from the load
    bool seated;
    int activeAfter;
  };
  for (auto c : std::initializer_list<Case>{{"woke while closed", 0, -5, false, 0},
                                            {"still asleep", 0, 300, true, 1},
                                            {"pet gone", 7, 300, false, 0}}) {
    SavedData::Clear();
    SaveGrownPets({"cat", "cow"});
    SaveSleep(0, c.id, c.seconds, true);
    World* world = Launch();
    auto* cat = world->FindAnimalByID(0);
    ASSERT_NE(cat, nullptr) << c.what;
    EXPECT_EQ(SavedData::GetInt("BedSeat0Active1"), c.activeAfter) << c.what;
    EXPECT_EQ(Bed()->timers[0]->showing, c.seated) << c.what;
    EXPECT_EQ(Bed()->IsSeated(cat, 0), c.seated) << c.what;
    if (c.seated) {
      EXPECT_EQ(cat->State, AnimalState::InBed);
      EXPECT_EQ(cat->animalBedState, AnimalBedState::Equipped) << "asleep at once, no jump";
      EXPECT_EQ(cat->transform()->position(), Bed()->SeatPosition(0));
      EXPECT_NEAR(Bed()->timers[0]->remainingTime, 300, 0.1);
    } else {
      EXPECT_NE(cat->State, AnimalState::InBed) << c.what;
    }
    if (c.seconds < 0) {
      EXPECT_TRUE(cat->selfSleep) << "it had walked in by itself";
      EXPECT_FLOAT_EQ(cat->coolDownTimer->assignedTime, 60);
      EXPECT_EQ(cat->coolDownTimer->timerObject.get(), Bed()->gameObject());
      EXPECT_FALSE(cat->CanUseObject(Bed()->gameObject()));
    }
  }
}

// A bed placed while the house runs can be filled before its first frame: a saved sleep for that seat is then
// cleared, countdown hidden, instead of leaving the seat marked for a pet that is not in it.
TEST_F(BedTest, ARestoredPetThatFindsItsSeatTakenIsNotSeatedAndTheSeatIsCleared) {
  SaveGrownPets({"cat", "cow", "puppy"});
  World* world = Launch();
  SaveSleep(0, 2, 300, false);
  engine::GameObject* bed = engine::Content::Instantiate(engine::Prefab::Load("Bed"), Vector3{-4, 0.36396724f, 1});
  auto* newBed = bed->GetComponent<BedBehaviour>();
  world->bedBehaviours.emplace_back(newBed);
  auto* cat = world->FindAnimalByID(0);
  auto* cow = world->FindAnimalByID(1);
  auto* dog = world->FindAnimalByID(2);
  ASSERT_TRUE(World::TryEquipItemNew(bed->GetComponent<Collideable>(), cat));
  ASSERT_TRUE(World::TryEquipItemNew(bed->GetComponent<Collideable>(), cow));
  EXPECT_FALSE(World::TryEquipItemNew(bed->GetComponent<Collideable>(), dog)) << "the bed is full";
  Step();
  EXPECT_NE(dog->State, AnimalState::InBed);
  EXPECT_EQ(SavedData::GetInt("BedSeat0Active1"), 0);
  EXPECT_FALSE(newBed->timers[0]->showing);
  EXPECT_TRUE(newBed->IsSeated(cat, 0));
  EXPECT_TRUE(newBed->IsSeated(cow, 1));
}

// A sleepy pet bumping into the bed takes a seat by itself (squatting first) unless it is carried, in a toy,
// waiting for food, just swiped hard, or still cooling down from this bed.
TEST_F(BedTest, WalkingIntoTheBed) {
  struct Case {
    const char* what;
    AnimalState state;
    InteractionTypes interaction;
    bool coolingDown;
    bool seated;
  };
  for (auto c : std::initializer_list<Case>{
           {"walking", AnimalState::Walking, InteractionTypes::None, false, true},
           {"dragged", AnimalState::Dragging, InteractionTypes::None, false, false},
           {"in a toy", AnimalState::InToy, InteractionTypes::None, false, false},
           {"waiting for food", AnimalState::WaitingForFood, InteractionTypes::None, false, false},
           {"strong swipe", AnimalState::Walking, InteractionTypes::StrongSwipe, false, false},
           {"cooling down", AnimalState::Walking, InteractionTypes::None, true, false}}) {
    SavedData::Clear();
    Launch();
    AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
    pet->State = c.state;
    pet->interact_type = c.interaction;
    if (c.coolingDown) pet->coolDownTimer->StartTimer(Bed()->gameObject(), 60);
    engine::Collision contact;
    contact.gameObject = pet->gameObject();
    Bed()->OnContactEnter(contact);
    EXPECT_EQ(Bed()->IsSeated(pet, 0), c.seated) << c.what;
    if (c.seated) {
      EXPECT_TRUE(pet->bedData->enterOnCollision);
      EXPECT_EQ(pet->jumpState, AnimalJumpState::Start) << "it squats before the jump";
      StepUntilAsleep(pet);
      EXPECT_EQ(SavedData::GetInt("BedSeat0Self1"), 1);
    }
  }
  engine::Collision notAPet;
  notAPet.gameObject = engine::GameObject::Create("Ball");
  Bed()->OnContactEnter(notAPet);
  EXPECT_TRUE(Bed()->IsSeatEmpty(1));
}

// Seat and bed numbers are joined into the saved keys without separators, so "BedSeat1" + "Active" + "12"
// and "BedSeat11" + "Active" + "2" could not be told apart: a bed numbered 10 or more, or with 10 seats or
// more, says so when it is created, and no packaged scene or template holds one.
TEST_F(BedTest, BedNumbersAndSeatCountsStayWithinOneDigit) {
  Launch();
  std::string seats;
  for (int i = 0; i < 10; ++i) seats += std::string(i ? "," : "") + R"({"ref": "t"})";
  Instantiate(R"({"objects": [{"name": "BigBed", "components": [{"type": "BedBehaviour", "bedType": 12}]}]})");
  Instantiate(R"({"objects": [{"name": "WideBed", "components": [{"type": "BedBehaviour", "bedType": 2, "timers": [)" +
              seats + R"(]}], "children": [{"name": "Holder", "children": [{"id": "t", "name": "T",
              "components": [{"type": "Timer"}]}]}]}]})");
  EXPECT_TRUE(LogContains("BedBehaviour: BigBed has bedType 12; its saved keys need a bedType from 0 to 9"));
  EXPECT_TRUE(LogContains("BedBehaviour: WideBed has 10 seats; its saved keys allow at most 9"));

  std::vector<std::string> beds;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                           const std::string& file) {
    if (node.is_array()) {
      for (auto& n : node) walk(n, file);
      return;
    }
    if (!node.is_object()) return;
    auto type = node.find("type");
    if (type != node.end() && (*type == "BedBehaviour" || *type == "TreeHouseBed")) {
      int bedType = node.value("bedType", 0);
      size_t timers = node.contains("timers") ? node["timers"].size() : 0;
      size_t anchors = node.contains("animalPositions") ? node["animalPositions"].size() : 0;
      beds.push_back(file);
      EXPECT_TRUE(bedType >= 0 && bedType <= 9) << file << ": bedType " << bedType;
      EXPECT_LE(timers, 9u) << file;
      EXPECT_EQ(timers, anchors) << file << ": one anchor per seat";
    }
    for (auto& [key, value] : node.items()) walk(value, file);
  };
  for (const char* folder : {"/scenes", "/templates"})
    for (auto& entry : std::filesystem::recursive_directory_iterator(engine::Content::Root() + folder)) {
      if (entry.path().extension() != ".json") continue;
      std::string text;
      ASSERT_TRUE(engine::Files::ReadText(entry.path().string(), text));
      walk(nlohmann::json::parse(text, nullptr, false), entry.path().filename().string());
    }
  EXPECT_EQ(beds, (std::vector<std::string>{"Bed.json"})) << "the packaged bed is checked";
}

// A tree-house bed: a pet that came by itself hops up the chain of points, one two-thirds-of-a-second jump
// per hop, the middle points standing where they were configured minus the bed's position; a pet the player
// dropped in jumps straight to its seat.
TEST_F(BedTest, TreeHouseBedHopsAlongItsPoints) {
  Launch();
  engine::GameObject* go = Instantiate(R"({"objects": [{"id": "self", "name": "TreeHouse", "position": [-6, 0, 1],
      "components": [{"type": "TreeHouseBed", "bedType": 2, "jumpHeight": 0.5, "timers": [{"ref": "t0"}, {"ref": "t1"}],
                      "animalPositions": [{"ref": "seat0"}, {"ref": "seat1"}],
                      "jumpPositions": [[0, 0, 0], [-5, 1, 1], [-4, 2, 1], [0, 0, 0]]}],
      "children": [{"id": "seat0", "name": "Seat0", "position": [0, 3, 0]}, {"id": "seat1", "name": "Seat1", "position": [1, 3, 0]},
                   {"name": "Timers", "children": [{"id": "t0", "name": "T0", "components": [{"type": "Timer"}]},
                                                   {"id": "t1", "name": "T1", "components": [{"type": "Timer"}]}]}]}]})");
  auto* bed = go->GetComponent<TreeHouseBed>();
  AnimalBehaviour* climber = Spawn(AnimalTypes::cat, {0, 0, 1});
  EXPECT_EQ(bed->jumpPositions[1], (Vector3{1, 1, 0}));
  EXPECT_EQ(bed->jumpPositions[2], (Vector3{2, 2, 0}));
  climber->State = AnimalState::Walking;
  engine::Collision contact;
  contact.gameObject = climber->gameObject();
  bed->OnContactEnter(contact);
  ASSERT_TRUE(bed->IsSeated(climber, 0));
  EXPECT_EQ(bed->currentJumpTargetIndex, 1);
  ASSERT_TRUE(StepUntil([&] { return climber->jumpState == AnimalJumpState::InAir; }, 256)) << "after its squat";
  Step(43);
  EXPECT_EQ(bed->currentJumpTargetIndex, 2);
  EXPECT_NEAR(climber->transform()->position().x, 1, 0.01);
  Step(43);
  EXPECT_EQ(bed->currentJumpTargetIndex, 3);
  EXPECT_NEAR(climber->transform()->position().x, 2, 0.01);
  Step(43);
  EXPECT_EQ(climber->jumpState, AnimalJumpState::End);
  EXPECT_EQ(climber->transform()->position(), bed->SeatPosition(0));
  EXPECT_EQ(bed->currentJumpTargetIndex, 2);
  StepUntilAsleep(climber);
  EXPECT_EQ(SavedData::GetInt("BedSeat0Self2"), 1);

  AnimalBehaviour* dropped = Spawn(AnimalTypes::cow, {0, 0, 1});
  dropped->SetState(AnimalState::GetBackUp);
  ASSERT_TRUE(World::SeatInFirstEmptySeat(bed, dropped));
  EXPECT_TRUE(bed->wasStartedWithDrag);
  Step(43);
  EXPECT_EQ(dropped->jumpState, AnimalJumpState::End) << "one jump";
  EXPECT_EQ(dropped->transform()->position(), bed->SeatPosition(1));
}

}  // namespace
