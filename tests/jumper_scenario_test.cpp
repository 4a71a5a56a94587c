#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_platform_v2.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class JumperScenarioTest : public engine::testing::EngineFixture {};

constexpr float LEFT_X = 420, RIGHT_X = 1500, JUMP_Y = 540;
constexpr double FIRST_JUMP = 13.0, JUMP_EVERY = 0.8;

// What the run showed of the level while the Jumper was open: the path column of every generated row (by
// its number from the start), the coins taken and the saved coins when the game started.
struct Watch {
  std::map<int, int> path;
  int coinsCollected = 0;
  int coinsAtStart = -1;

  void Look() {
    JumperControllerV2* game = JumperControllerV2::instance();
    if (!game) return;
    if (coinsAtStart < 0) coinsAtStart = SavedData::GetInt("Coins", 0);
    coinsCollected = game->coinsCollected;
    const JumperLevel& level = game->level;
    for (int t = level.gridTotalIndex - level.gridHeight; t < level.gridTotalIndex; ++t) {
      if (t < 1 || path.count(t)) continue;
      for (int c = 0; c < level.gridWidth; ++c)
        if (JumperPlatformV2* p = game->PlatformAt(level.RingRow(t), c); p && p->isCorrectPath) path[t] = c;
    }
  }
};

// The script's jump taps: +1 right, −1 left, in order.
std::vector<int> ScriptJumps(const std::vector<app::ScriptCommand>& script) {
  std::vector<int> out;
  for (const auto& c : script)
    if (c.verb == "down" && c.y == JUMP_Y) out.push_back(c.x == RIGHT_X ? +1 : -1);
  return out;
}

// The jump lines that follow `path` from column 3 up to row `rows`.
std::string JumpLines(const std::map<int, int>& path, int rows) {
  std::ostringstream out;
  int column = 3;
  for (int t = 1; t <= rows; ++t) {
    auto it = path.find(t);
    if (it == path.end()) break;
    double at = FIRST_JUMP + JUMP_EVERY * (t - 1);
    float x = it->second > column ? RIGHT_X : LEFT_X;
    out << at << " down 0 " << x << " " << JUMP_Y << "\n" << at + 0.05 << " up 0 " << x << " " << JUMP_Y << "\n";
    column = it->second;
  }
  return out.str();
}

// A whole run with tests/scripts/jumper_level0.txt on the host's fixed seed: from the house into the Jumper,
// level 0 climbed along the path to the gift, the win popup's button back to the house. The gift is the
// next room item; the coins taken on the way are saved.
TEST_F(JumperScenarioTest, LevelZeroIsClimbedToTheGiftAndTheHouseGetsTheNextRoomItem) {
  std::string text;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/jumper_level0.txt", text));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(text);
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-jumper", 34);
  o.seed = 7;
  o.audioLog = true;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  seed.Set("GiftList", R"({"list":[]})");  // the house's list of gifts to show, saved once it has one
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  Watch watch;
  engine::Subscription look = engine::Engine::postFrame().Subscribe([&watch] { watch.Look(); });
  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  std::vector<int> jumps = ScriptJumps(script);
  std::vector<int> pathJumps;
  for (int t = 1, column = 3; t <= 15 && watch.path.count(t); column = watch.path[t], ++t)
    pathJumps.push_back(watch.path[t] > column ? +1 : -1);
  ASSERT_EQ(jumps, pathJumps) << "The seed's path changed; the jump lines of tests/scripts/jumper_level0.txt "
                                 "become:\n# jumps\n"
                              << JumpLines(watch.path, 15) << "# end of jumps";

  EXPECT_TRUE(engine::Log::Contains("Host: loaded scene Jumper"));
  EXPECT_TRUE(engine::Log::Contains("Level: 0 Random coin chance: 0.175"));
  EXPECT_TRUE(engine::Log::Contains("plays JumperWin"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(SavedData::GetInt("MinigameLevel", 0), 1);
  EXPECT_NE(SavedData::GetJSON("GiftList").find(R"("giftName":"ToyBall")"), std::string::npos)
      << SavedData::GetJSON("GiftList");
  EXPECT_EQ(watch.coinsCollected, 2) << "the coins on the seed's path";
  EXPECT_EQ(SavedData::GetInt("Coins", 0), watch.coinsAtStart + watch.coinsCollected);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
