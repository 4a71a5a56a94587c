/*
 * Leaves the house running for 1400 simulated seconds on a seeded save, then checks the result in
 * two places: the live scene objects and the JSON save file. The run must be over and the task
 * pool idle before the file is read. The trash list is JSON stored as a string inside that JSON,
 * so it is unescaped before TrashList can read it.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/coins/coin_spawner.h"
#include "house/coins/coins_bar.h"
#include "house/room/trash_list.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class HouseCoinsTrashScenarioTest : public engine::testing::EngineFixture {};

// `pawlings --seconds 1400 --input tests/scripts/tap_play.txt` on a save with one floor coin: the coin lies
// in the house the whole time and stays saved, and the empty house drops trash every 660 s, saved at once.
TEST_F(HouseCoinsTrashScenarioTest, TheFloorCoinStaysSavedAndTrashFallsEvery660Seconds) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());

  // Long enough for two drops, 2 x 660 = 1320, with 80 seconds to spare for reaching the house; a
  // third would need 1980.
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 1400);
  Pipwick::StringDictionary seeded;
  seeded.Set("player_id", "123ABCDEFGHIJKL");
  // The part before the semicolon is the coin's x, which is compared with worldPos.x below.
  seeded.Set("GiftCoins", "-3.25;0.5");
  std::string files = o.dataFolder + "/files";
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seeded));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  ASSERT_NE(World::Instance(), nullptr);
  ASSERT_NE(CoinsBar::Instance(), nullptr);
  EXPECT_EQ(World::Instance()->coinsBar.get(), CoinsBar::Instance()) << "the counter on the house canvas";
  ASSERT_NE(CoinSpawner::instance(), nullptr);
  ASSERT_EQ(CoinSpawner::instance()->spawnCoins.size(), 1u) << "the saved floor coin lies in the house";
  EXPECT_FLOAT_EQ(CoinSpawner::instance()->spawnCoins[0]->worldPos.x, -3.25f);

  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(files + "/saved_data.json", saved));
  // Text after the last closing brace is cut off before parsing. With exceptions turned off, bad
  // JSON gives a discarded value for the next check to catch.
  auto json = nlohmann::json::parse(saved.substr(0, saved.rfind('}') + 1), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  std::map<std::string, std::string> pairs;
  for (auto& p : json["pairs"]) pairs[p["k"]] = p["v"];
  EXPECT_EQ(pairs["GiftCoins"], "-3.25;0.5");
  ASSERT_TRUE(pairs.count("TrashList"));
  std::string list = pairs["TrashList"];
  // Turns each backslash-quote pair into a plain quote. The search resumes at the replaced spot,
  // where no backslash is left, so the loop ends.
  for (size_t at = list.find("\\\""); at != std::string::npos; at = list.find("\\\"", at)) list.replace(at, 2, "\"");
  TrashList trash = TrashList::FromJson(list, 5);
  ASSERT_EQ(trash.list.size(), 2u) << list;
  for (auto& t : trash.list) {
    EXPECT_NE(t->type, 3);
    EXPECT_EQ(t->coinAmount, 1);
    EXPECT_GE(t->z, -2);
    EXPECT_LE(t->z, 1);
  }

  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
