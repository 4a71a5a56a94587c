#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "house/coins/coin_spawner.h"
#include "house/world.h"
#include "minigames/football/football_controller.h"
#include "minigames/trophies/football_trophies.h"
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

/// What the win popup and then the house showed of the football shirt.
struct ShirtWatch {
  std::string popupNumber;
  int houseFrame = -1;  // frames since the house's room was loaded
  std::string houseNumber;
  int coinsFrame = -1;
  size_t coins = 0;
  const World* house = nullptr;  // the house being watched (the one the game leads back to comes last)
};

// A fresh install's house, Football from the games list, three passes along the first level's field players
// and a shot into the goal, then home: the first level of the campaign is won once, the win popup's shirt
// shows number 1, and the house shows the shirt with number 1 and drops the 3 banked coins at it half a
// second after it starts, clearing both hand-over keys.
TEST_F(FootballLevel0Test, AFreshInstallWinsTheFirstLevelAndGoesHome) {
  std::string taps;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/football_level0.txt", taps));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(taps);
  ASSERT_FALSE(script.empty());
  // The house arrives at about 29.1 s and pays the shirt's coins out half a second later.
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-football", 31);
  o.seed = 7;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  auto watch = std::make_shared<ShirtWatch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    FootballController* game = FootballController::instance();
    if (game && game->state == FootballGameState::Won && game->trophies && game->trophies->shirtNumber) {
      if (auto* text = game->trophies->shirtNumber->GetComponent<engine::Text>()) watch->popupNumber = text->text;
    }
    World* world = World::Instance();
    auto* shirt = engine::FindObjectOfType<FootballTrophies>();
    if (!world || !world->loadingCompleted || !shirt) return;
    if (world != watch->house) {
      watch->house = world;
      watch->houseFrame = -1;
      watch->coinsFrame = -1;
    }
    if (++watch->houseFrame == 0 && shirt->shirtNumber) {
      if (auto* text = shirt->shirtNumber->GetComponent<engine::TextMesh>())
        watch->houseNumber = shirt->shirtNumber->activeSelf() ? text->text : "(hidden)";
    }
    size_t coins = CoinSpawner::instance() ? CoinSpawner::instance()->spawnCoins.size() : 0;
    if (watch->coinsFrame < 0 && coins > 0) {
      watch->coinsFrame = watch->houseFrame;
      watch->coins = coins;
    }
  });
  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook = {};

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
  EXPECT_EQ(watch->popupNumber, "1") << "the win popup's shirt";
  EXPECT_EQ(watch->houseNumber, "1") << "the house's shirt";
  // 0.5 s of 60-fps frames from the house's start end on the 31st frame (1/60 is not exact in binary).
  EXPECT_EQ(watch->coinsFrame, 31);
  EXPECT_EQ(watch->coins, 3u);
  EXPECT_EQ(SavedData::GetInt("ScrollToFootballTrophy", -1), 0);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", -1), 0);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
