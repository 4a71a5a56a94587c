/*
 * Plays a scripted session through the app host on a prepared save, then judges it by what it left
 * behind. The log history gives the order of scenes and the win sound, while the saved and session
 * data give the rewards. The script and the save must be ready before the run starts, and
 * background tasks must have finished before the results are read.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "shell/session_data.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class BubbleShooterScenarioTest : public engine::testing::EngineFixture {};

std::string HostLines() {
  std::string out;
  for (const auto& line : engine::Log::History())
    if (line.text.rfind("Host:", 0) == 0) out += line.text + "\n";
  return out;
}

// A whole run with tests/scripts/bubble_shooter_level1.txt: Play, the bubble shooter from the games list,
// shots until level 1's goal, the wheel, and Back to the house, which takes up the seed pack won.
TEST_F(BubbleShooterScenarioTest, LevelOneIsShotToTheGoalAndTheWheelsSeedPackReachesTheHouse) {
  std::string level;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/bubble_shooter_level1.txt", level));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(level);
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-bubbles", 48);
  // The script's taps are fixed, so the random draws have to repeat from run to run as well.
  o.seed = 7;
  o.audioLog = true;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  seed.Set("GiftList", R"({"list":[]})");  // the house has saved its list of gift boxes
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  // The game's scene, the win sound in it, then the house.
  std::vector<std::string> events;
  for (const auto& line : engine::Log::History()) {
    const std::string prefix = "Host: loaded scene ";
    if (line.text.rfind(prefix, 0) == 0) {
      std::string rest = line.text.substr(prefix.size());
      // Keeps the scene name up to the first space; when nothing follows the name, find gives npos
      // and the whole rest is taken.
      events.push_back(rest.substr(0, rest.find(' ')));
    } else if (line.text.rfind("Audio: ", 0) == 0 && line.text.find(" plays BubbleShooterWin_01") != std::string::npos) {
      events.push_back("win sound");
    }
  }
  // The whole list is compared, so an extra scene load or a second win sound fails as well as a
  // missing one.
  std::vector<std::string> expected = {"PipwickIntro", "Start", "Game", "BubbleShooter", "win sound", "Game"};
  EXPECT_EQ(events, expected) << HostLines();

  EXPECT_EQ(SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0), 1);
  EXPECT_EQ(SavedData::GetInt("ToyGardenMinigameUnlock", 0), 1);
  int packs = 0;
  // The pack may be for any of the eight plants, so the counts are summed: one key at 1 and seven
  // absent ones, read as 0, give 1.
  for (int plant = 1; plant <= 8; ++plant) packs += SavedData::GetInt("SeedPack_" + std::to_string(plant), 0);
  EXPECT_EQ(packs, 1);
  const std::string gifts = SavedData::GetJSON("GiftList");
  const size_t garden = gifts.find(R"("giftName":"ToyGarden")");
  EXPECT_NE(garden, std::string::npos) << gifts;
  // Searching on from just past the first record finds a duplicate. If there was no first record,
  // npos + 1 wraps to 0 and this search finds nothing either, so only the check above fails.
  EXPECT_EQ(gifts.find(R"("giftName":"ToyGarden")", garden + 1), std::string::npos) << "one record: " << gifts;
  int carried = 0;
  EXPECT_FALSE(SessionData::TryGetInt("MinigameSeedPack", carried)) << "taken up by the house";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
