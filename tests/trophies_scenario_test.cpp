#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/process_state.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/coins/coin_spawner.h"
#include "house/world.h"
#include "minigames/trophies/football_trophies.h"
#include "minigames/trophies/trophies.h"
#include "tests/scenario_support.h"

namespace {

class TrophiesScenarioTest : public engine::testing::EngineFixture {};

/// What the house showed, frame by frame, from the frame its room was loaded.
struct Watch {
  int frame = -1;  // frames since the room was loaded
  int trophyFrame = -1, coinsFrame = -1;
  float cameraX = 0;
  std::string shirtNumber;
  size_t coins = 0;
};

// The house as the two sports games leave it after a win (the second basketball trophy and the first
// football win, 3 coins earned), through the host with Play tapped: the shirt shows number 1 at once, the
// second trophy comes 0.5 s after the start with the stars, and the shirt's coins drop then too; both
// hand-over keys are back to 0.
TEST_F(TrophiesScenarioTest, TheSportsWinsShowOnTheShelfAndTheShirtAndPayTheirCoins) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("10.0 quit\n");
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-trophies", 11);
  o.seed = 7;
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set("trophieLevel", "2");
    seed.Set("scrollToTrophy", "1");
    seed.Set("FootballWins", "1");
    seed.Set("ActiveFootballReward", "7");
    seed.Set("ScrollToFootballTrophy", "1");
    seed.Set("CoinsFromFootball", "3");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }
  engine::ProcessState::ResetAll();
  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    World* world = World::Instance();
    auto* shelf = engine::FindObjectOfType<Trophies>();
    auto* shirt = engine::FindObjectOfType<FootballTrophies>();
    if (!world || !world->loadingCompleted || !shelf || !shirt) return;
    if (++watch->frame == 0) {
      watch->cameraX = engine::Camera::main()->transform()->position().x;
      if (auto* text = shirt->shirtNumber ? shirt->shirtNumber->GetComponent<engine::TextMesh>() : nullptr)
        watch->shirtNumber = shirt->shirtNumber->activeSelf() ? text->text : "(hidden)";
    }
    if (watch->trophyFrame < 0 && shelf->trophies.size() > 1 && shelf->trophies[1]->activeSelf()) watch->trophyFrame = watch->frame;
    size_t coins = CoinSpawner::instance() ? CoinSpawner::instance()->spawnCoins.size() : 0;
    if (watch->coinsFrame < 0 && coins > 0) {
      watch->coinsFrame = watch->frame;
      watch->coins = coins;
    }
  });

  ASSERT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  engine::ProcessState::EndProcess();
  hook = {};

  EXPECT_FLOAT_EQ(watch->cameraX, 14) << "the camera came to the shirt last";
  EXPECT_EQ(watch->shirtNumber, "1");
  // 0.5 s of 60-fps frames from the frame the house started: 1/60 is not exact in binary, and thirty of them
  // fall just short of the wait, which ends on the 31st.
  EXPECT_EQ(watch->trophyFrame, 31);
  EXPECT_EQ(watch->coinsFrame, 31);
  EXPECT_EQ(watch->coins, 3u);

  std::string text, error;
  ASSERT_TRUE(engine::Files::ReadText(o.dataFolder + "/files/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  auto pairs = record.ToDictionary();
  for (const char* key : {"scrollToTrophy", "ScrollToFootballTrophy", "CoinsFromFootball"}) {
    ASSERT_NE(pairs.Find(key), nullptr) << key;
    EXPECT_EQ(*pairs.Find(key), "0") << key;
  }
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
