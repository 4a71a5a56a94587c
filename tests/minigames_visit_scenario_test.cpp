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

class MinigamesVisitTest : public engine::testing::EngineFixture {};

std::string HostLines() {
  std::string out;
  for (const auto& line : engine::Log::History())
    if (line.text.rfind("Host:", 0) == 0 || line.text.rfind("AdServices.ShowAd", 0) == 0) out += line.text + "\n";
  return out;
}

// A whole run with tests/scripts/minigames_visit.txt: Play, then each game from the games list and back to
// the house. The last exit comes after the first forced-ad delay and shows the interstitial (watched), the
// house loading after it; the other exits load the house at once.
TEST_F(MinigamesVisitTest, EachGameIsEnteredFromTheGamesListAndLeftForTheHouse) {
  std::string visit;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/minigames_visit.txt", visit));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(visit);
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-visit", 100);
  o.adPlans = "watched";
  o.seed = 7;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  seed.Set("total_play_time", "1000");  // past the delay before the first forced ad of the install
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  // The scene loads after the title's, in order; the ad's show comes between the bubble shooter and the
  // last house load.
  std::vector<std::string> loads;
  std::vector<int> adsOnTheWayHome;  // ads shown between each game's load and the house load after it
  int ads = 0;
  for (const auto& line : engine::Log::History()) {
    if (line.text.rfind("AdServices.ShowAd", 0) == 0) ++ads;
    const std::string prefix = "Host: loaded scene ";
    if (line.text.rfind(prefix, 0) != 0) continue;
    std::string rest = line.text.substr(prefix.size());
    std::string scene = rest.substr(0, rest.find(' '));
    if (scene == "Game" && loads.size() > 2) adsOnTheWayHome.push_back(ads);
    loads.push_back(scene);
    ads = 0;
  }
  std::vector<std::string> expected = {"PipwickIntro", "Start",      "Game", "Jumper", "Game",     "Drawing", "Game",
                                       "Basketball",   "Game",       "PostCard", "Game", "Football", "Game",
                                       "BubbleShooter", "Game"};
  EXPECT_EQ(loads, expected) << HostLines();
  EXPECT_EQ(adsOnTheWayHome, (std::vector<int>{0, 0, 0, 0, 0, 1})) << HostLines();

  for (const char* game : {"Jumper", "Drawing", "Basketball", "Postcard", "Football", "BubbleShooter"})
    EXPECT_EQ(SavedData::GetInt(std::string(game) + "_isPlayed", 0), 1) << game;
  // "PlayedGame" is one event per install, under one key: it went out for the first game played (the
  // Jumper), and the later launches found the key saved.
  EXPECT_EQ(SavedData::GetInt("tracked PlayedGame", 0), 1);
  for (const char* label : {"Jumper", "Coloring", "Basketball", "Postcard", "Football", "BubbleShooter"})
    EXPECT_FALSE(SavedData::HasKey(std::string("tracked PlayedGame") + label)) << label;
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
