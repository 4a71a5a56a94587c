#include "debug/game_tab/win_minigame.h"

#include <string>

#include "engine/scene.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

class WinMinigameTest : public minigames::testing::MinigameFixture {
 protected:
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
};

// The console's mini-game button in each game with its controller: the Jumper level, the Basketball game
// and the Football level end as won.
TEST_F(WinMinigameTest, TheButtonWinsEachGameThroughItsController) {
  {
    auto* jumper = LoadGame<JumperControllerV2>(GamesList::Jumper);
    ASSERT_NE(jumper, nullptr);
    ASSERT_EQ(jumper->state, JumperState::GAMEPLAY);
    EXPECT_TRUE(WinRunningMinigame());
    EXPECT_EQ(jumper->state, JumperState::WIN) << "Jumper";
  }
  FreshGame();
  {
    auto* basketball = LoadGame<BasketballGameController>(GamesList::Basketball);
    ASSERT_NE(basketball, nullptr);
    ASSERT_TRUE(StepUntil([&] { return basketball->state == BasketballGameState::Gameplay; }, 400));
    EXPECT_TRUE(WinRunningMinigame());
    EXPECT_EQ(basketball->state, BasketballGameState::Win) << "Basketball";
  }
  FreshGame();
  {
    auto* football = LoadGame<FootballController>(GamesList::Football);
    ASSERT_NE(football, nullptr);
    ASSERT_EQ(football->state, FootballGameState::Playing);
    EXPECT_TRUE(WinRunningMinigame());
    EXPECT_EQ(football->state, FootballGameState::Won) << "Football";
    EXPECT_EQ(Pipwick::SavedData::GetInt("FootballWins", 0), 1);
  }
}

// Anywhere else the button does nothing: the house, any other scene, and a game scene without its
// controller.
TEST_F(WinMinigameTest, TheButtonDoesNothingElsewhere) {
  for (const char* scene : {"Game", "Start", "Drawing", "PostCard"}) {
    LoadScene(R"({"objects": []})", scene);
    Step(1);
    EXPECT_FALSE(WinRunningMinigame()) << scene;
  }
  for (const char* scene : {"Jumper", "Basketball", "Football", "BubbleShooter"}) {
    LoadScene(R"({"objects": []})", scene);
    Step(1);
    EXPECT_FALSE(WinRunningMinigame()) << scene << " without its controller";
  }
}

}  // namespace
