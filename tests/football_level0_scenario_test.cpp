#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class FootballLevel0Test : public engine::testing::EngineFixture {};

std::vector<std::string> FootballLines() {
  std::vector<std::string> out;
  for (const auto& line : engine::Log::History())
    for (const char* start : {"Wins: ", "Current level id: ", "Won football level", "Lost football level",
                              "Host: loaded scene "})
      if (line.text.rfind(start, 0) == 0) out.push_back(line.text.substr(0, line.text.find(" at ")));
  return out;
}

// A fresh install's house, Football from the games list, three passes along the first level's field players
// and a shot into the goal, then home: the first level of the campaign is won once and its coins banked.
TEST_F(FootballLevel0Test, AFreshInstallWinsTheFirstLevelAndGoesHome) {
  std::string taps;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/football_level0.txt", taps));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(taps);
  ASSERT_FALSE(script.empty());
  // The house arrives at about 29.1 s; the run ends before a house with the football shirt would pay the
  // banked coins out (half a second after it starts) and clear the keys the game left for it.
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-football", 29.4);
  o.seed = 7;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  std::vector<std::string> lines = FootballLines();
  // The level is chosen and loaded while the scene is built, before the host reports it loaded.
  std::vector<std::string> fromFootball;
  bool in = false;
  for (const auto& line : lines) {
    if (line.rfind("Wins: ", 0) == 0) in = true;
    if (in) fromFootball.push_back(line);
  }
  EXPECT_EQ(fromFootball, (std::vector<std::string>{"Wins: 0", "Current level id: 0 | name: Level01",
                                                    "Host: loaded scene Football", "Won football level 0",
                                                    "Host: loaded scene Game"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(SavedData::GetInt("FootballWins", -1), 1);
  EXPECT_EQ(SavedData::GetInt("LastFootballRandomLevel", -1), 0);
  EXPECT_EQ(SavedData::GetInt("ScrollToFootballTrophy", -1), 1);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", -1), 3);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
