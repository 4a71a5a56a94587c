#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics3d/collider.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/animal_behaviour.h"
#include "house/room/decoration.h"
#include "house/room/giftbox.h"
#include "house/room_items/items_display.h"
#include "house/saveable.h"
#include "house/spawn_data.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/depth/collision_detector.h"
#include "shell/input/touchable.h"

namespace {

using engine::GameObject;
using house::testing::NeighbourCalls;
using Pipwick::SavedData;

// The packaged pet, egg, trash and gift templates in a house with two room items, under a view of half
// width 3.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "AnimalManager"},
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimalBaby": {"template": "AnimalBaby"}, "templateAnimal": {"template": "Animal"},
     "templateGiftCoins": {"template": "GiftBox"}, "templateStarExplode": {"template": "StarExplode"},
     "templatesTrash": [{"template": "TrashApple"}, {"template": "TrashPaper"}, {"template": "TrashPuddle"},
                        {"template": "FloorCoin"}, {"template": "TrashSock"}]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "CoinSpawner"},
  {"name": "Room", "components": [{"type": "ItemsDisplay",
     "roomItems": [{"name": "Ball", "item": {"ref": "Ball"}}, {"name": "Slide", "item": {"ref": "Slide"}}]}],
   "children": [{"id": "Ball", "name": "Ball", "position": [-6, 0.36396724, 1]},
                {"id": "Slide", "name": "Slide", "position": [6, 0.36396724, 1]}]}]})";

class WorldLoadTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    house::testing::RegisterStandIns();
  }
  void SetUp() override {
    HouseFixture::SetUp();
    NeighbourCalls().clear();
    SavedData::Init();
  }
  // Loads the house and runs its first frame, in which the room is loaded.
  World* Launch(const std::string& extra = "") {
    std::string scene = HOUSE;
    if (!extra.empty()) scene.insert(scene.rfind("]}"), "," + extra);
    LoadScene(scene, "Game");
    engine::Camera::main()->SetAspect(0.6f);
    Step();
    return World::Instance();
  }
  // Saves `kinds` as grown adults numbered from 0, each at its x (two-decimal text) and at depth 2.5.
  static void SaveGrownPets(const std::vector<std::pair<const char*, float>>& kinds) {
    int number = 0;
    for (auto [kind, x] : kinds) {
      SavedData::SetInt(kind, 3);
      SavedData::SetInt(std::string(kind) + "Number", number++);
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", x);
      SavedData::SetString(std::string(kind) + "x", text);
      SavedData::SetString(std::string(kind) + "z", "2.50");
    }
    SavedData::SetInt("AnimalId", number);
  }
  static std::string TrashJson(int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
      list += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i - 2) + R"(,"z":0.5,"type":1,"coinAmount":1})";
    return R"({"list":[)" + list + "]}";
  }
  static std::string NowIso(double secondsAgo = 0) {
    return engine::WallClock::Now().AddSeconds(-secondsAgo).ToIsoString().replace(10, 1, "T");
  }
  static int TrashObjects() {
    int n = 0;
    for (auto* t : engine::FindObjectsOfType<Touchable>())
      if (t->trashData && t->trashData->type != 3) ++n;
    return n;
  }
  static AnimalBehaviour* Pet(World* world, AnimalTypes kind) {
    for (auto& pet : world->animals)
      if (auto* p = dynamic_cast<AnimalBehaviour*>(pet.get()); p && p->animalData.type == kind) return p;
    return nullptr;
  }
};

// Three grown pets, an egg, a piece of trash and a gift box come back where they were, and again after a
// pause and a restart, the pets then at the x the pause wrote. A grown pet's saved depth is not used: it
// starts at depth 0 or 1.
TEST_F(WorldLoadTest, ASavedRoomComesBackAfterARestart) {
  SaveGrownPets({{"cat", -3}, {"bunny", 1.5f}, {"cow", 5}});
  SavedData::SetInt("panda", 0);
  SavedData::SetInt("pandaNumber", 3);
  SavedData::SetString("pandax", "-7.00");
  SavedData::SetInt("AnimalId", 4);
  SavedData::SetJSON("TrashList", TrashJson(1));
  SavedData::SetJSON("GiftList", R"({"list":[{"x":-1,"z":-0.5,"type":0,"coinAmount":10,"giftName":""}]})");
  SavedData::SetString("LastTime", NowIso(60));
  SavedData::SetInt("MatchingMachineUnlocked", 1);  // its gift was granted long ago

  std::map<AnimalTypes, float> written;
  for (int run = 0; run < 2; ++run) {
    World* world = Launch();
    ASSERT_EQ(world->animals.size(), 3u) << "run " << run;
    for (auto [kind, x] : std::initializer_list<std::pair<AnimalTypes, float>>{
             {AnimalTypes::cat, -3}, {AnimalTypes::bunny, 1.5f}, {AnimalTypes::cow, 5}}) {
      AnimalBehaviour* pet = Pet(world, kind);
      ASSERT_NE(pet, nullptr) << AnimalKindName(kind);
      engine::Vector3 p = pet->transform()->position();
      EXPECT_NEAR(p.x, run == 0 ? x : written[kind], 0.011f) << AnimalKindName(kind) << " run " << run;
      EXPECT_TRUE(p.z == 0 || p.z == 1) << AnimalKindName(kind) << " at depth " << p.z;
      ASSERT_NE(pet->GetComponent<Saveable>(), nullptr);
      EXPECT_EQ(pet->GetComponent<Saveable>()->key, AnimalKindName(kind));
    }
    auto eggs = engine::FindObjectsOfType<AnimalBabyBehaviour>();
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_FLOAT_EQ(eggs[0]->transform()->position().x, -7);
    EXPECT_EQ(eggs[0]->identity()->id, 3);
    EXPECT_EQ(TrashObjects(), 1);
    EXPECT_TRUE(LogContains("World: room loaded: 3 grown pets, 1 eggs and newborns, 1 trash, 1 gifts, 0 coins, room "));
    StepSeconds(0.5);
    EXPECT_EQ(engine::FindObjectsOfType<Giftbox>().size(), 1u) << "the last saved gift shows half a second later";
    EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 4);

    StepSeconds(1.5);  // the pets record their places
    engine::Engine::SendApplicationPause(true);
    for (AnimalTypes kind : {AnimalTypes::cat, AnimalTypes::bunny, AnimalTypes::cow})
      written[kind] = Pipwick::MathUtils::ParseFloat(SavedData::GetString(std::string(AnimalKindName(kind)) + "x", ""), -100);
    RestartProcess();
    SavedData::Init();
  }
}

// The saved trash is cut to round(√(5 × grown pets)); the trash of the time away is round(√(2 × grown
// pets × whole five-minute spans away)), at most that limit; "LastTime" garbage counts as no time away.
TEST_F(WorldLoadTest, SavedTrashIsCutAndTrashPilesUpWhileTheGameIsClosed) {
  struct Case {
    int pets;
    int saved;
    const char* lastTime;  // nullptr: NowIso(away)
    double away;
    int expected;
  };
  const std::vector<std::pair<const char*, float>> kinds{{"cat", -3}, {"bunny", -1}, {"cow", 1}, {"deer", 3}};
  for (auto [pets, saved, lastTime, away, expected] : std::initializer_list<Case>{
           {4, 0, nullptr, 10 * 3600, 4},   // limit round(√20) = 4, away min(4, round(√960)) = 4
           {1, 0, nullptr, 4 * 60, 0},      // floor(240 / 300) = 0
           {1, 0, nullptr, 5 * 60, 1},      // round(√2) = 1, the limit round(√5) = 2
           {2, 5, nullptr, 0, 3},           // five saved, the limit round(√10) = 3
           {4, 2, nullptr, 10 * 3600, 6},   // the two saved and four of the time away
           {4, 0, "abc", 0, 0}}) {
    SavedData::Clear();
    SaveGrownPets({kinds.begin(), kinds.begin() + pets});
    if (saved) SavedData::SetJSON("TrashList", TrashJson(saved));
    SavedData::SetString("LastTime", lastTime ? std::string(lastTime) : NowIso(away));
    World* world = Launch();
    std::string label = std::to_string(pets) + " pets, " + std::to_string(saved) + " saved, " + std::to_string(away) + " s";
    ASSERT_EQ(world->GrownPetCount(), pets) << label;
    EXPECT_EQ(world->listTrash.list.size(), static_cast<size_t>(expected)) << label;
    EXPECT_EQ(TrashObjects(), expected) << label;
    if (expected > saved)
      EXPECT_EQ(World::Instance()->ReadSavedTrash().list.size(), static_cast<size_t>(expected)) << label << ": saved";
    EXPECT_TRUE(LogContains("World: room loaded: " + std::to_string(pets) + " grown pets, 0 eggs and newborns, " +
                            std::to_string(expected) + " trash"))
        << label;
  }
}

// Only an item gift takes a room item out of the line: a coin gift before it leaves the first item to it.
// An item gift whose item is gone and that has no place of its own is not shown.
TEST_F(WorldLoadTest, OnlyItemGiftsTakeRoomItems) {
  SavedData::SetJSON("GiftList", R"({"list":[{"x":3,"z":-0.5,"type":0,"coinAmount":10,"giftName":""},)"
                                 R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":""},)"
                                 R"({"x":0,"z":0,"type":1,"coinAmount":0,"giftName":"Gone"},)"
                                 R"({"x":0,"z":1.5,"type":2,"coinAmount":0,"giftName":""}]})");
  World* world = Launch();
  ItemsDisplay* display = ItemsDisplay::instance();
  EXPECT_TRUE(display->roomItems[0].pending) << "the item gift's";
  EXPECT_FALSE(display->roomItems[1].pending) << "the coin gift took none";
  EXPECT_EQ(SavedData::GetInt("Item_Slide_pending", 0), 0);
  StepSeconds(0.5);
  auto boxes = engine::FindObjectsOfType<Giftbox>();
  ASSERT_EQ(boxes.size(), 3u) << "the coin gift, the ball's and the machine's";
  EXPECT_FLOAT_EQ(boxes[1]->transform()->position().x, -6) << "at its room item";
  EXPECT_FLOAT_EQ(boxes[2]->transform()->position().x, 0) << "the machine gift where it stood";
  (void)world;
}

// The decorations are judged against the room's final widths: one that fits only the room's width before
// the loading goes, one that fits the room a gift widened stays.
TEST_F(WorldLoadTest, DecorationsAreJudgedAgainstTheFinalWidths) {
  SavedData::SetJSON("GiftList", R"({"list":[{"x":12,"z":-0.5,"type":0,"coinAmount":10,"giftName":""}]})");
  Launch(R"({"name": "Far", "position": [18, 2, 5], "components": [{"type": "Decoration", "width": 1}]},
            {"name": "Near", "position": [10, 2, 5], "components": [{"type": "Decoration", "width": 2}]})");
  Step();
  EXPECT_FLOAT_EQ(World::Instance()->roomWidthRight(), 16);
  EXPECT_EQ(GameObject::Find("Far"), nullptr);
  EXPECT_NE(GameObject::Find("Near"), nullptr);
}

// The look-ups over the grown pets, and what a new grown pet refreshes.
TEST_F(WorldLoadTest, GrownPetsAreFoundByNumberKeyAndKind) {
  SaveGrownPets({{"cat", -3}, {"bunny", 2}});
  SavedData::SetInt("bunny", 2);  // a baby
  SavedData::SetInt("panda", 0);
  SavedData::SetInt("pandaNumber", 2);
  World* world = Launch();
  ASSERT_NE(world->FindAnimalByID(1), nullptr);
  EXPECT_EQ(world->FindAnimalByID(1)->animalData.type, AnimalTypes::bunny);
  EXPECT_EQ(world->FindAnimalByID(9), nullptr);
  struct Case {
    const char* key;
    AnimalLifeTypes life;
  };
  for (auto [key, life] : std::initializer_list<Case>{{"cat", AnimalLifeTypes::Adult}, {"bunny", AnimalLifeTypes::Baby},
                                                      {"panda", AnimalLifeTypes::Egg}, {"cow", AnimalLifeTypes::Null}})
    EXPECT_EQ(world->GetAnimalLifeType(key), life) << key;
  EXPECT_TRUE(world->IsSkinActive("cat"));
  EXPECT_FALSE(world->IsSkinActive("bunny")) << "a baby";
  EXPECT_FALSE(world->IsSkinActive("panda")) << "an egg is no grown pet";
  EXPECT_TRUE(world->AnimalExists(AnimalTypes::panda));
  EXPECT_FALSE(world->AnimalExists(AnimalTypes::cow));

  // A kind already in the house is not restored twice.
  world->SpawnAnimal("cat", AnimalManager::Instance()->GetAnimalData("cat"), 0);
  EXPECT_EQ(world->animals.size(), 2u);
  EXPECT_TRUE(LogContains("return spawn animal key: cat"));

  auto* machine = GameObject::Create("Machine")->AddComponent<house::testing::StandInMachine>();
  world->machine = machine;
  auto* pet = GameObject::Create("Pet")->AddComponent<AnimalBehaviour>();
  World::AddNewAnimal(pet);
  EXPECT_EQ(world->animals.size(), 3u);
  EXPECT_EQ(NeighbourCalls(), (std::vector<std::string>{"Hint.TryShowHint", "Machine.SetMachineIdleAnim"}));
}

// A restored grown pet that would start on a contact relay (a toy's) starts at the room's origin instead;
// the pet that was just sent a hat is centred in the view; the Christmas polar bear's egg stands further
// back; a saved life type the game does not know restores an adult.
TEST_F(WorldLoadTest, SpecialStartPoints) {
  SaveGrownPets({{"cat", 4}, {"bunny", -2}});
  SavedData::SetInt("polarBear", 1);
  SavedData::SetString("polarBearx", "6.00");
  SavedData::SetInt("ChristmasGiftCollected", 1);
  SavedData::SetInt("cow", 9);  // no life type
  SavedData::SetInt("cowNumber", 5);
  World::recipientAnimalKey = "bunny";
  World* world = Launch(R"({"name": "Pool", "position": [4, 0, 0],
     "components": [{"type": "BoxCollider", "size": [3, 6, 6]}, {"type": "CollisionDetector"}]})");
  EXPECT_EQ(Pet(world, AnimalTypes::cat)->transform()->position().x, 0);
  EXPECT_EQ(Pet(world, AnimalTypes::cat)->transform()->position().z, 0);
  EXPECT_EQ(World::recipientAnimalKey, "");
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, -2);
  ASSERT_NE(Pet(world, AnimalTypes::cow), nullptr);
  EXPECT_EQ(Pet(world, AnimalTypes::cow)->animalData.lifeType, AnimalLifeTypes::Adult);
  EXPECT_TRUE(LogContains("World::SpawnAnimal: cow has the unknown life type 9; restored as an adult"));
  auto eggs = engine::FindObjectsOfType<AnimalBabyBehaviour>();
  ASSERT_EQ(eggs.size(), 1u);
  EXPECT_FLOAT_EQ(eggs[0]->transform()->position().z, 3);
  EXPECT_FLOAT_EQ(eggs[0]->transform()->position().x, 6);
}

// A spawn record makes an egg of its kind in the first free slot with the next pet number, at the back
// for a special spawn (the view then stays); a second machine is not made.
TEST_F(WorldLoadTest, SpawnRecordsMakeEggsAndObjects) {
  World* world = Launch();  // the starter cat, number 0, at x 0
  engine::Camera::main()->transform()->SetPosition({5, 1, -10});
  SpawnData egg;
  egg.name = "Bunny egg";
  egg.spawnType = SpawnType::Animal;
  egg.spawnTemplate = world->templateAnimalBaby;
  egg.animalType = AnimalTypes::bunny;
  world->SpawnObject(egg, false);
  egg.animalType = AnimalTypes::cow;
  world->SpawnObject(egg, true);
  Step();
  auto* bunny = world->newborns[1].get();
  auto* cow = world->newborns[2].get();
  EXPECT_FLOAT_EQ(bunny->transform()->position().x, -2);
  EXPECT_FLOAT_EQ(bunny->transform()->position().z, 0.25f);
  EXPECT_FLOAT_EQ(cow->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(cow->transform()->position().z, 3);
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 1);
  EXPECT_EQ(SavedData::GetInt("cowNumber", -1), 2) << "a special spawn takes the next number too";
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 3);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, -2) << "centred on the bunny, not the cow";

  SpawnData machine;
  machine.spawnType = SpawnType::MatchingMachine;
  machine.spawnTemplate = engine::Prefab::FromText("Machine", R"({"objects": [{"name": "Machine"}]})");
  world->machine = GameObject::Create("Standing")->AddComponent<house::testing::StandInMachine>();
  world->SpawnObject(machine, false);
  EXPECT_EQ(GameObject::Find("Machine"), nullptr);
}

}  // namespace

namespace {

// The coin balance shows on the counter, and a machine that stood in the room stands there again at the
// template's own place, recording its position under "MatchingMachine".
TEST_F(WorldLoadTest, TheBalanceAndTheMachineComeBack) {
  SavedData::SetInt("Coins", 250);
  SavedData::SetInt("MatchingMachine", 1);
  LoadScene(std::string(HOUSE).insert(std::string(HOUSE).rfind("]}"), R"(, {"template": "CoinsBar", "id": "bar"})"), "Game");
  World* world = World::Instance();
  world->coinsBar = GameObject::Find("CoinsBar")->GetComponent<CoinsBar>();
  world->templateMatchingMachine = engine::Prefab::Load("MatchingMachine");
  engine::Camera::main()->SetAspect(0.6f);
  Step();
  EXPECT_EQ(world->coinsBar->value, 250);
  auto* machine = world->gameParent()->Find("MatchingMachine");
  ASSERT_NE(machine, nullptr);
  EXPECT_FLOAT_EQ(machine->localPosition().x, 9);
  ASSERT_NE(machine->gameObject()->GetComponent<Saveable>(), nullptr);
  EXPECT_EQ(machine->gameObject()->GetComponent<Saveable>()->key, "MatchingMachine");
  StepSeconds(1.25);
  EXPECT_EQ(world->savedPositions.count("MatchingMachine"), 1u);
}

}  // namespace
