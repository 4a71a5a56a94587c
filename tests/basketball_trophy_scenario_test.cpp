#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "house/world.h"
#include "minigames/trophies/trophies.h"
#include "minigames/trophies/trophy_for_pop_up.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_cannon.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class BasketballTrophyTest : public engine::testing::EngineFixture {};

// What the run did in the basketball scene, frame by frame: when the cannon was loaded and each shot's aim
// and outcome.
struct Watch {
  ToyState cannonState = ToyState::Empty;
  std::vector<std::string> shots;
  int fired = 0;
  /// "trophie5owned", "scrollToTrophy" and "trophieLevel" on the frame the game was won.
  std::vector<int> winKeys;
  /// The win popup's trophy picture.
  std::string popupTrophy;
  /// Frames since the house's room was loaded, and the one on which the shelf's first trophy showed.
  int houseFrame = -1, trophyFrame = -1;
  const World* house = nullptr;  // the house being watched (the one the game leads back to comes last)
};

std::string Lines(const char* prefix) {
  std::string out;
  for (const auto& line : engine::Log::History())
    if (line.text.rfind(prefix, 0) == 0) out += line.text + "\n";
  return out;
}

// tests/scripts/basketball_trophy.txt with seed 11: from the house into Basketball, five aimed taps on the
// swinging cannon score the five baskets of the first trophy, and the win popup's close button leads home.
TEST_F(BasketballTrophyTest, FiveAimedShotsWinTheFirstTrophyAndTheGameLeadsHome) {
  std::string text;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/basketball_trophy.txt", text));
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript(text);
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-basketball", 70);
  o.seed = 11;
  o.audioLog = true;
  Pipwick::StringDictionary seed;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  seed.Set("GamesUnlocked", "1");
  seed.Set("Coins", "40");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    World* world = World::Instance();
    auto* shelf = engine::FindObjectOfType<Trophies>();
    if (world && world->loadingCompleted && shelf && !shelf->trophies.empty()) {
      if (world != watch->house) {
        watch->house = world;
        watch->houseFrame = -1;
        watch->trophyFrame = -1;
      }
      ++watch->houseFrame;
      if (watch->trophyFrame < 0 && shelf->trophies[0] && shelf->trophies[0]->activeSelf()) watch->trophyFrame = watch->houseFrame;
    }
    auto* cannon = engine::FindObjectOfType<BasketballCannon>();
    if (!cannon) return;
    auto* game = BasketballGameController::instance();
    if (auto* popup = engine::FindObjectOfType<TrophyForPopUp>(); popup && popup->trophy && watch->popupTrophy.empty())
      watch->popupTrophy = popup->trophy->sprite;
    if (game && game->state == BasketballGameState::Win && watch->winKeys.empty())
      for (const char* key : {"trophie5owned", "scrollToTrophy", "trophieLevel"})
        watch->winKeys.push_back(SavedData::GetInt(key, 0));
    char line[160];
    if (cannon->state != watch->cannonState) {
      if (cannon->state == ToyState::Equipped && game && game->activeBasket) {
        engine::Vector3 basket = game->activeBasket->transform()->position();
        std::snprintf(line, sizeof line, "loaded at %.3f s (swing %.3f s), basket %d at %.3f %.3f scale %.2f",
                      engine::Time::time(), cannon->lerpTimer, game->currentLevel, basket.x, basket.y,
                      game->activeBasket->transform()->localScale().x);
        watch->shots.push_back(line);
      }
      if (watch->cannonState == ToyState::Equipped && cannon->state == ToyState::Empty) {
        std::snprintf(line, sizeof line, "fired at %.3f s, %.2f degrees", engine::Time::time(), cannon->Angle() - 360);
        watch->shots.push_back(line);
        ++watch->fired;
      }
      watch->cannonState = cannon->state;
    }
  });
  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  std::string shots;
  for (const auto& s : watch->shots) shots += s + "\n";

  // In this order: the game's scene, its win sound, the house.
  const std::vector<engine::LogEntry> log = engine::Log::History();
  auto after = [&](size_t from, const std::string& fragment) {
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].text.find(fragment) != std::string::npos) return i;
    return log.size();
  };
  size_t entered = after(0, "Host: loaded scene Basketball");
  size_t won = after(entered, "plays BasketBallWin_01");
  size_t home = after(won, "Host: loaded scene Game");
  EXPECT_LT(entered, log.size()) << Lines("Host: loaded scene");
  EXPECT_LT(won, log.size()) << shots;
  EXPECT_EQ(watch->fired, 5) << "every shot scored" << shots;
  EXPECT_LT(home, log.size()) << Lines("Host: loaded scene");

  // The trophy keys as the win popup opened (the house later takes the trophy's scroll request back).
  EXPECT_EQ(watch->winKeys, (std::vector<int>{1, 1, 1})) << shots;
  EXPECT_EQ(SavedData::GetInt("trophie5owned", 0), 1);
  EXPECT_EQ(SavedData::GetInt("trophieLevel", 0), 1);
  EXPECT_EQ(watch->popupTrophy, "trophy_popup_bronze") << "the win popup shows the first trophy";
  // In the house the new trophy shows 0.5 s after the room's start (the 31st 60-fps frame: 1/60 is not exact
  // in binary), and the house takes the scroll request back.
  EXPECT_EQ(watch->trophyFrame, 31);
  EXPECT_EQ(SavedData::GetInt("scrollToTrophy", -1), 0);
  // Levels 0 to 4 offer 1, 1, 1, 1 and 2 coins.
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 46);
  EXPECT_EQ(SavedData::GetInt("basketball_first_interaction", 0), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
