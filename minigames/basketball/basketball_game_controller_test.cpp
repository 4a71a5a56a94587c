#include <set>
#include <string>
#include <vector>

#include "foundation/saved_data.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_coin_reward.h"
#include "engine/ui/rect_transform.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/testing/minigame_fixture.h"

namespace {

using Pipwick::SavedData;

// The packaged scene's game with its pets driven directly: a score is the level-won step of the front pet,
// a miss is the front pet landing on the ground and then leaving the screen.
class BasketballGameTest : public minigames::testing::MinigameFixture {
 protected:
  BasketballGameController* Game(int coins = 0) {
    SavedData::SetInt("Coins", coins);
    game = LoadGame<BasketballGameController>(GamesList::Basketball);
    return game;
  }
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  // Runs frames until the basket is in place and play begins.
  void UntilGameplay() {
    ASSERT_TRUE(StepUntil([&] { return game->state == BasketballGameState::Gameplay; }, 400))
        << static_cast<int>(game->state);
  }
  BasketballAnimal* Front() { return game->gamePlayAnimals.front().get(); }
  // The pet reached "reward" after the mouth (the coins fly) and came to rest.
  void Score() {
    if (auto* coins = BasketballCoinReward::instance()) coins->DoRewarding();
    BasketballAnimal* pet = Front();
    pet->state = BasketballAnimalState::AddToRow;
    pet->LevelWon();
  }
  void Miss() {
    BasketballAnimal* pet = Front();
    pet->state = BasketballAnimalState::InAir;
    pet->RemoveFromStage();
    pet->RemovedFromStage();
  }
  static int Saved(const std::string& key) { return SavedData::GetInt(key, -99); }

  BasketballGameController* game = nullptr;
};

// Trophy levels 5, 10 and 15: the fifth basket wins the first trophy; the next game passes level 5 and
// wins at the tenth basket.
TEST_F(BasketballGameTest, TheFifthBasketWinsTheFirstTrophyAndTheNextGameGoesOnToTen) {
  Game();
  ASSERT_EQ(game->trophieLevels, (std::vector<int>{5, 10, 15}));
  EXPECT_FALSE(game->endlessMode);
  UntilGameplay();
  for (int basket = 1; basket <= 4; ++basket) {
    Score();
    EXPECT_EQ(game->state, BasketballGameState::LevelTransition) << basket;
    EXPECT_EQ(game->currentLevel, basket);
    UntilGameplay();
  }
  EXPECT_EQ(Saved("trophie5owned"), -99);
  int coins = 0;
  for (int level = 0; level < 5; ++level) coins += game->levelData[level].coinValue;
  Score();
  EXPECT_EQ(SavedCoins(), coins) << "each level's coins, one flying coin each";
  EXPECT_EQ(game->state, BasketballGameState::Win);
  EXPECT_TRUE(Shown(game->popupWin));
  EXPECT_EQ(Saved("trophie5owned"), 1);
  EXPECT_EQ(Saved("scrollToTrophy"), 1);
  EXPECT_EQ(Saved("trophieLevel"), 1);
  EXPECT_EQ(Saved("BasketballHighscore"), 5) << "the result record keeps the best level";
  ASSERT_NE(game->homeButton, nullptr);
  EXPECT_FALSE(game->homeButton->activeSelf());

  game->Restart();
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_FALSE(Shown(game->popupWin));
  EXPECT_FALSE(game->endlessMode) << "the mode chosen at scene start";
  EXPECT_EQ(game->gamePlayAnimals.size(), 3u);
  for (int basket = 1; basket <= 9; ++basket) {
    UntilGameplay();
    Score();
    ASSERT_NE(game->state, BasketballGameState::Win) << basket;
  }
  UntilGameplay();
  Score();
  EXPECT_EQ(game->state, BasketballGameState::Win);
  EXPECT_EQ(Saved("trophie10owned"), 1);
  EXPECT_EQ(Saved("trophieLevel"), 2);
}

// A scored pet goes to the end of the queue; a missed one leaves play, and the last one lost opens the
// continue offer without changing the state; a continue brings all three pets back at the level reached.
TEST_F(BasketballGameTest, MissesEmptyTheQueueAndAContinueRestoresItAtTheLevelReached) {
  settings().rewarded_ads_enabled = false;
  Game(50);
  UntilGameplay();
  BasketballAnimal* first = Front();
  Score();
  EXPECT_EQ(game->gamePlayAnimals.back().get(), first);
  EXPECT_EQ(first->state, BasketballAnimalState::MoveToTarget) << "walking to the last spot";
  UntilGameplay();
  Score();
  UntilGameplay();
  Miss();
  EXPECT_EQ(game->gamePlayAnimals.size(), 2u);
  Miss();
  EXPECT_EQ(game->state, BasketballGameState::Gameplay);
  Miss();
  EXPECT_TRUE(game->gamePlayAnimals.empty());
  EXPECT_EQ(game->state, BasketballGameState::Gameplay) << "the offer leaves the state";
  ASSERT_TRUE(Shown(game->popupPayCoins));

  game->PayCoinsToContinue();
  EXPECT_FALSE(Shown(game->popupPayCoins));
  EXPECT_EQ(game->gamePlayAnimals.size(), 3u);
  EXPECT_EQ(game->currentLevel, 2);
  EXPECT_EQ(game->state, BasketballGameState::LevelTransition);
  // 50 at start, 20 paid, then the coins of two baskets land: all of them collected.
  int earned = game->levelData[0].coinValue + game->levelData[1].coinValue;
  StepSeconds(3);  // the flying coins land on the counter
  EXPECT_EQ(game->coinsBar->value, 50 + earned - 20);
  EXPECT_EQ(game->CreateRewardData().coinsCollected, earned);
}

// Every trophy won: endless mode, random levels but never the last, no trophy, and the lost game is a win
// only when the count beats the saved best.
TEST_F(BasketballGameTest, EndlessModeDrawsLevelsAndWinsOnlyOnANewBest) {
  struct Case {
    int best;
    bool win;
  };
  for (auto [best, win] : std::initializer_list<Case>{{3, true}, {4, false}, {5, false}}) {
    FreshGame();
    settings().rewarded_ads_enabled = false;
    SavedData::SetInt("trophieLevel", 3);
    SavedData::SetInt("BasketballHighscore", best);
    Game();
    ASSERT_TRUE(game->endlessMode) << best;
    UntilGameplay();
    std::set<int> drawn;
    for (int basket = 0; basket < 4; ++basket) {
      Score();
      drawn.insert(game->currentLevel);
      UntilGameplay();
    }
    EXPECT_EQ(game->endlessLevelCount, 4);
    for (int level : drawn) EXPECT_LT(level, static_cast<int>(game->levelData.size()) - 1) << best;
    for (int i = 0; i < 3; ++i) Miss();
    EXPECT_EQ(game->state, win ? BasketballGameState::Win : BasketballGameState::Gameplay) << best;
    EXPECT_EQ(Shown(game->popupWin), win) << best;
    EXPECT_EQ(Shown(game->popupPayCoins), !win) << best;
    EXPECT_EQ(Saved("BasketballHighscore"), win ? 4 : best) << best;
    EXPECT_EQ(Saved("scrollToTrophy"), -99) << best;
  }
}

// The first basket slides to x = 0; a later one starts where the previous stood and slides to −r in
// [−4, −2] unless it moves sideways; the frame ends at the level's height.
TEST_F(BasketballGameTest, BasketsSlideFromWhereThePreviousStood) {
  Game();
  UntilGameplay();
  ASSERT_NE(game->activeBasket, nullptr);
  EXPECT_FLOAT_EQ(game->activeBasket->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(game->basketFrame->transform()->localPosition().y,
                  Basketball::FrameOffset(game->levelData[0].basketPosition));
  for (int level = 1; level < 5; ++level) {
    engine::Vector3 before = game->activeBasket->transform()->localPosition();
    Score();
    const LevelData& row = game->levelData[level];
    EXPECT_FLOAT_EQ(game->activeBasket->transform()->localPosition().x, before.x) << level;
    float x = game->activeBasketEndPos.x;
    if (Basketball::IsHorizontal(row.basketMovement)) {
      EXPECT_EQ(x, 0) << level;
    } else {
      EXPECT_GE(x, -4) << level;
      EXPECT_LE(x, -2) << level;
    }
    UntilGameplay();
    EXPECT_FLOAT_EQ(game->activeBasket->transform()->localPosition().x, x) << level;
    EXPECT_FLOAT_EQ(game->basketFrame->transform()->localPosition().y, Basketball::FrameOffset(row.basketPosition))
        << level;
  }
}

// The bar for the first trophy (5 baskets): four markers 195.4 px apart, the trophy picture at the bar's
// end scaled to 83 px high, the pet picture one step on per basket over 1 s; after the win the restart
// shows the next trophy (10 baskets); with every trophy won the bar is hidden.
TEST_F(BasketballGameTest, TheProgressBarStepsTowardsTheNextTrophy) {
  Game();
  BasketballProgress* bar = game->progress.get();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isActive);
  auto x = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->anchoredPosition.x; };
  float start = x(bar->animalImage.get());
  ASSERT_EQ(bar->steps.size(), 4u);
  float origin = x(bar->step.get());
  for (size_t i = 0; i < bar->steps.size(); ++i) EXPECT_NEAR(x(bar->steps[i]) - origin, 195.4f * (i + 1), 1e-3) << i;
  EXPECT_NEAR(x(bar->trophyImage.get()) - bar->trophyInitialPos.x, 977, 1e-3);
  float k = 83.0f / 166;
  engine::Vector3 scale = bar->trophyImage->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, k + 0.2f);
  EXPECT_FLOAT_EQ(scale.z, k);

  UntilGameplay();
  Score();
  EXPECT_EQ(bar->state, ProgresState::Moving);
  StepSeconds(1.1);
  EXPECT_EQ(bar->state, ProgresState::InPlace);
  EXPECT_NEAR(x(bar->animalImage.get()), start + 195.4f, 1e-3);
  for (int basket = 2; basket <= 5; ++basket) {
    UntilGameplay();
    Score();
  }
  ASSERT_EQ(game->state, BasketballGameState::Win);
  game->Restart();
  EXPECT_EQ(bar->trophyLevel, 1);
  EXPECT_EQ(bar->steps.size(), 9u) << "ten baskets for the second trophy";
  EXPECT_NEAR(x(bar->animalImage.get()), start, 1e-3);
  EXPECT_NEAR(x(bar->trophyImage.get()) - bar->trophyInitialPos.x, 977, 1e-3);

  FreshGame();
  SavedData::SetInt("trophieLevel", 3);
  Game();
  EXPECT_FALSE(game->progress->isActive);
  EXPECT_FALSE(game->progress->gameObject()->activeSelf());
  EXPECT_TRUE(game->endlessMode);
}

// The controller keeps the shown basket's marker; the marker shows the coin or the gift of a level.
TEST_F(BasketballGameTest, TheRewardMarkerIsTheActiveBasketsFirstChild) {
  Game();
  UntilGameplay();
  ASSERT_NE(game->reward, nullptr);
  EXPECT_EQ(game->reward->transform()->parent(), game->activeBasket->transform());
  LevelData gift;
  gift.coinValue = 4;
  gift.rewardType = RewardType::Gift;
  game->reward->InitReward(gift);
  EXPECT_EQ(game->reward->coinValue, 4);
  EXPECT_EQ(game->reward->spriteRenderer->sprite, "basketball_reward_gift");
  game->reward->InitReward(game->levelData[0]);
  EXPECT_EQ(game->reward->spriteRenderer->sprite, "basketball_reward_coin");
}

// The debug win takes the current level's trophy step even in endless mode.
TEST_F(BasketballGameTest, DebugWinGivesTheCurrentLevelsTrophy) {
  SavedData::SetInt("trophieLevel", 3);
  Game();
  UntilGameplay();
  game->currentLevel = 10;
  game->DebugWinGame();
  EXPECT_EQ(game->state, BasketballGameState::Win);
  EXPECT_EQ(Saved("trophie10owned"), 1);
  EXPECT_EQ(Saved("trophieLevel"), 3);
}

}  // namespace
