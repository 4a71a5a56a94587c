/*
 * Boots an old save through the title into the house and checks that loading repaired the pet
 * numbers and laid out the room. After the run the numbers are compared both in the live SavedData
 * store and in the JSON file, since a repair that stayed in memory would be lost on the next
 * start. The room checks then read the transforms and colliders of the scene that is still loaded.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/catalogue/animal_manager.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class HouseScenarioTest : public engine::testing::EngineFixture {};

// `pawlings --seconds 10 --input tests/scripts/tap_play.txt` on an old save: an owned cat without a
// number, and a bunny number that "AnimalId" never counted.
TEST_F(HouseScenarioTest, AnOldSaveReachesTheHouseWithUniquePetNumbersAndASizedRoom) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 10);
  Pipwick::StringDictionary old;
  old.Set("player_id", "123ABCDEFGHIJKL");
  old.Set("session_num", "4");
  old.Set("cat", "3");
  // The highest number in the save is 4 and AnimalId is absent. The cat must therefore get 4 + 1 =
  // 5 and AnimalId must become 6; counting from 0 would in time hand out the bunny's 4 again.
  old.Set("bunnyNumber", "4");
  std::string files = o.dataFolder + "/files";
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, old));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  auto managers = engine::FindObjectsOfType<AnimalManager>();
  // Has to stop the test on failure, because the lines below index the first element.
  ASSERT_EQ(managers.size(), 1u) << "the title's catalogue owner lives on; the house's copy went";
  EXPECT_EQ(managers[0], AnimalManager::Instance());
  EXPECT_EQ(managers[0]->ownedAnimals, std::vector<std::string>{"cat"});

  // The cat got a number above every saved one, and "AnimalId" moved past it, in the store and the file.
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 5);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 6);
  // The repair fills in what is missing and leaves a number that a pet already has.
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 4);
  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(files + "/saved_data.json", saved));
  // Drops what follows the last closing brace, then parses without exceptions, so a broken file
  // fails the next check instead of throwing.
  auto json = nlohmann::json::parse(saved.substr(0, saved.rfind('}') + 1), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  std::map<std::string, std::string> pairs;
  for (auto& p : json["pairs"]) pairs[p["k"]] = p["v"];
  EXPECT_EQ(pairs["catNumber"], "5");
  EXPECT_EQ(pairs["AnimalId"], "6");
  EXPECT_EQ(pairs["bunnyNumber"], "4");

  // The packaged camera stands 10 units in front of the room with orthographic size 5.
  ASSERT_NE(World::Instance(), nullptr);
  auto* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->transform()->position().z, -10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  auto* room = engine::GameObject::Find("Foreground")->transform();
  // Compares by distance, so rounding in computed sizes does not fail a check; a and b may lie up
  // to 0.0001 apart.
  auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude() < 1e-4f; };
  EXPECT_TRUE(near(room->Find("Floor")->localScale(), {4.5f, 1, -1.5f}));
  EXPECT_TRUE(near(room->Find("Floor")->localPosition(), {0, 0, -2.5f}));
  EXPECT_TRUE(near(room->Find("BackWall")->localPosition(), {0, 2.5f, 5}));
  auto box = [&](const char* name) { return room->Find(name)->gameObject()->GetComponent<engine::BoxCollider>(); };
  // The width fits the side colliders below: their centres are 2 x 25.88163 = 51.76326 apart, and
  // 20 more gives about 71.7633. A change to the room's width has to change all three numbers
  // together.
  EXPECT_TRUE(near(box("BottomCollider")->size(), {71.76327f, 20, 20}));
  EXPECT_TRUE(near(box("BackCollider")->center(), {0, 10, 15}));
  // The two sides mirror each other around x 0.
  EXPECT_NEAR(box("LeftCollider")->center().x, -25.88163f, 1e-4f);
  EXPECT_NEAR(box("RightCollider")->center().x, 25.88163f, 1e-4f);

  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
