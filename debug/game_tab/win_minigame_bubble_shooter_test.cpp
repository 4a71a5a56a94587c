#include "debug/game_tab/win_minigame.h"

#include "foundation/saved_data.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

class WinBubbleShooterTest : public minigames::testing::MinigameFixture {};

// In the bubble shooter the console's mini-game button wins the level at once, without collected bubbles:
// the level is saved and the wheel opens.
TEST_F(WinBubbleShooterTest, TheMinigameButtonWinsTheBubbleShootersLevel) {
  auto* game = LoadGame<BubbleShooter::GameManager>(GamesList::BubbleShooter);
  ASSERT_NE(game, nullptr);
  StepSeconds(BubbleShooter::GameManager::STARTING_SECONDS + 0.1);
  EXPECT_TRUE(WinRunningMinigame());
  EXPECT_EQ(game->state, BubbleShooter::GameState::WIN);
  EXPECT_EQ(game->collectedStars, 0);
  EXPECT_EQ(Pipwick::SavedData::GetInt("Bubble_Shooter_Completed_Levels", 0), 1);
  EXPECT_TRUE(game->popUpSpinningWheel->activeInHierarchy());
}

}  // namespace
