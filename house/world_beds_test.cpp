#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content.h"
#include "engine/physics2d/collider2d.h"
#include "foundation/saved_data.h"
#include "house/items/bed_behaviour.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/input/collideable.h"
#include "shell/input/touchable.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using house::testing::NeighbourCalls;
using house::testing::StandInMachine;
using house::testing::StandInToy;
using Pipwick::SavedData;

// Two packaged beds at the same distance from x 0 (the left one listed first), a toy and the merging
// machine's two pods in a house.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "AnimalManager"},
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimal": {"template": "Animal"},
     "bedBehaviours": [{"ref": "left"}, {"ref": "right"}]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "Bed", "id": "left", "name": "LeftBed", "position": [-5, 0.36396724, 1]},
  {"template": "Bed", "id": "right", "name": "RightBed", "position": [5, 0.36396724, 1]},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]}]})";

class WorldBedsTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    house::testing::RegisterStandIns();
  }
  void SetUp() override {
    HouseFixture::SetUp();
    NeighbourCalls().clear();
    SavedData::Init();
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
    world = World::Instance();
  }
  AnimalBehaviour* Spawn(AnimalTypes kind, Vector3 at, AnimalLifeTypes life = AnimalLifeTypes::Adult) {
    SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at);
    auto* pet = go->GetComponent<AnimalBehaviour>();
    pet->initAs = kind;
    pet->lifeType = life;
    pet->forceInit = true;
    pet->InitStart();
    world->animals.emplace_back(pet);
    Step(8);
    return pet;
  }
  /// A finger lifted at world point (x, y).
  static PipTouchPtr FingerAt(float x, float y) {
    auto touch = std::make_shared<PipTouch>(0.0f, 0.0f, engine::Camera::main());
    touch->pos = {x, y, 0};
    return touch;
  }
  /// A drop target: a 2 x 2 box at (x, y) with a collideable or touchable naming `toy` and `bed`.
  static GameObject* Target(const char* name, float x, float y, engine::Component* toy, engine::Component* bed,
                            bool old) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({x, y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    if (old) {
      auto* touchable = go->AddComponent<Touchable>();
      touchable->type = TouchableTypes::Toy;
      touchable->toy = toy;
      touchable->bed = bed;
    } else {
      auto* collideable = go->AddComponent<Collideable>();
      collideable->toy = toy;
      collideable->bed = bed;
    }
    return go;
  }
  BedBehaviour* Left() const { return world->bedBehaviours[0].get(); }
  BedBehaviour* Right() const { return world->bedBehaviours[1].get(); }
  World* world = nullptr;
};

// Ties go to the later bed; a bed whose countdowns all show, or that is put away, is not offered.
TEST_F(WorldBedsTest, ClosestEmptyBedPrefersLaterBedsOnTiesAndSkipsFullOrHiddenOnes) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1});
  EXPECT_EQ(world->ClosestEmptyBed(pet), Right());
  pet->transform()->SetPosition({-1, 0, 1});
  EXPECT_EQ(world->ClosestEmptyBed(pet), Left());
  for (auto& timer : Left()->timers) timer->Show();
  EXPECT_EQ(world->ClosestEmptyBed(pet), Right()) << "the left bed's seats are both asleep";
  Right()->gameObject()->SetActive(false);
  EXPECT_EQ(world->ClosestEmptyBed(pet), nullptr);
  EXPECT_EQ(world->ClosestEmptyBed(nullptr), nullptr);
}

// Let go over a bed's box, a pet takes the first free seat, timed and not walked in; the pet's own touch
// box, nearer to the camera, is left out of the look-up. Nothing under the finger: nothing happens.
TEST_F(WorldBedsTest, ReleasedOverABedThePetTakesTheFirstFreeSeat) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {5, 0.2f, 0.5f});
  World::OnAnimalRelease(pet, FingerAt(0, 3));
  EXPECT_NE(pet->State, AnimalState::InBed);
  World::OnAnimalRelease(pet, FingerAt(5, 0.8f));
  ASSERT_TRUE(Right()->IsSeated(pet, 0));
  EXPECT_TRUE(pet->bedData->showTimer);
  EXPECT_FALSE(pet->bedData->enterOnCollision);
  EXPECT_EQ(pet->animalBedState, AnimalBedState::Equipping);
  EXPECT_TRUE(pet->touchableCollider->enabled()) << "its touch box is back on";
}

// A toy of the collideable takes the pet (dropped, so not by itself) and no bed is tried after it; through
// an old-style touchable both the toy and the bed get their go.
TEST_F(WorldBedsTest, ToysAndBedsOfCollideablesAndTouchables) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::cat, {0, 0, 1});
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, {1, 0, 1});
  auto* toy = GameObject::Create("Slide")->AddComponent<StandInToy>();
  GameObject* modern = Target("ToyTarget", -10, 3, toy, Left(), false);
  World::OnAnimalRelease(cat, FingerAt(-10, 3));
  ASSERT_EQ(toy->equips.size(), 1u);
  EXPECT_EQ(toy->equips[0].first, cat);
  EXPECT_FALSE(toy->equips[0].second);
  EXPECT_TRUE(Left()->IsSeatEmpty(0));
  modern->SetActive(false);

  Target("OldTarget", 10, 3, toy, Left(), true);
  World::OnAnimalRelease(cow, FingerAt(10, 3));
  EXPECT_EQ(toy->equips.size(), 2u);
  EXPECT_TRUE(Left()->IsSeated(cow, 0));

  EXPECT_FALSE(World::TryEquipItemNew(modern->GetComponent<Collideable>(), nullptr));
  auto* nothing = GameObject::Create("Plain")->AddComponent<Collideable>();
  EXPECT_FALSE(World::TryEquipItemNew(nothing, cat));
}

// The machine's pods take grown adults only, and only while free.
TEST_F(WorldBedsTest, MachinePodsTakeFreeAdults) {
  GameObject* machineObject = GameObject::Create("Machine");
  auto* machine = machineObject->AddComponent<StandInMachine>();
  world->machine = machine;
  for (auto [name, x] : {std::pair{"pod1_snap", -12.0f}, std::pair{"pod2_snap", 12.0f}}) {
    GameObject* pod = GameObject::Create(name);
    pod->SetTag("MachinePod");
    pod->transform()->SetParent(machineObject->transform());
    pod->transform()->SetPosition({x, 3, 0});
    pod->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  }
  AnimalBehaviour* baby = Spawn(AnimalTypes::cow, {0, 0, 1}, AnimalLifeTypes::Baby);
  AnimalBehaviour* adult = Spawn(AnimalTypes::cat, {1, 0, 1});
  World::OnAnimalRelease(baby, FingerAt(-12, 3));
  EXPECT_EQ(machine->pod1, nullptr) << "a Baby is not seated";
  World::OnAnimalRelease(adult, FingerAt(-12, 3));
  EXPECT_EQ(machine->pod1, adult);
  World::OnAnimalRelease(adult, FingerAt(-12, 3));
  World::OnAnimalRelease(adult, FingerAt(12, 3));
  EXPECT_EQ(machine->pod2, adult);
  EXPECT_EQ(NeighbourCalls(), (std::vector<std::string>{"Machine.putAnimalInPod1", "Machine.putAnimalInPod2"}))
      << "an occupied pod takes nobody";
  machineObject->SetActive(false);
  machine->pod1 = machine->pod2 = nullptr;
  World::OnAnimalRelease(adult, FingerAt(12, 3));
  EXPECT_EQ(machine->pod2, nullptr) << "a put-away machine takes nobody";
}

}  // namespace
