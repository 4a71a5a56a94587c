#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/coloring/coloring_controller.h"
#include "minigames/football/football_controller.h"
#include "minigames/hats/postcard_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/testing/minigame_fixture.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/scenes/scene_transition_manager.h"

namespace {

using minigames::testing::AdEnd;
using Pipwick::SavedData;

// Each game's operation that leaves for the house.
struct Game {
  GamesList game;
  const char* exit;
};
const Game GAMES[] = {{GamesList::Jumper, "Back"},        {GamesList::Drawing, "Back"},
                      {GamesList::Basketball, "ExitGame"}, {GamesList::Postcard, "Back"},
                      {GamesList::Football, "BackToMenu"}, {GamesList::BubbleShooter, "Back"}};

class MinigameExitTest : public minigames::testing::MinigameFixture {
 protected:
  void SetUp() override {
    MinigameFixture::SetUp();
    engine::SceneManager::sceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
      loads.push_back(scene.name());
      auto* cover = SceneTransitionManager::instance();
      coverAtLoad = cover ? cover->alpha() : -1;
    });
  }
  void FreshGame() {
    MinigameFixture::TearDown();
    loads.clear();
    SetUp();
  }
  MinigameController* Load(GamesList game, bool startAds = true) {
    MinigameController* controller = LoadGame<MinigameController>(game, startAds);
    loads.clear();
    StepSeconds(0.5);  // the cover has cleared
    return controller;
  }
  // Frames until the exit's fade has ended (the cover is black and the exit steps run).
  bool UntilBlack(MinigameController* controller) {
    engine::Ref<MinigameController> game = controller;  // the exit may load the house within these frames
    return StepUntil([game] { return !game || game->exitDue(); }, 200);
  }
  std::vector<std::string> loads;
  float coverAtLoad = -1;  // the cover's alpha when the last scene arrived
};

// Whatever the game, an exit pressed twice fades once and loads the house once: at once when the
// interstitial is refused or the ad manager is off, and after the ad when one shows.
TEST_F(MinigameExitTest, EveryGameLeavesForTheHouseOnceThroughTheInterstitial) {
  enum class Ads { Refused, Shown, ManagerOff };
  for (const Game& g : GAMES) {
    for (Ads ads : {Ads::Refused, Ads::Shown, Ads::ManagerOff}) {
      FreshGame();
      std::string name = std::string(MinigameOf(g.game).controller) + (ads == Ads::Refused ? " refused" : ads == Ads::Shown ? " shown" : " off");
      MinigameController* game = Load(g.game, ads != Ads::ManagerOff);
      ASSERT_NE(game, nullptr) << name;
      NextAd(ads == Ads::Refused ? AdEnd::NotStarted : AdEnd::Completed);
      EXPECT_TRUE(game->InvokeAction(g.exit)) << name;
      Step();
      EXPECT_TRUE(game->InvokeAction(g.exit)) << name;  // the second press
      ASSERT_TRUE(UntilBlack(game)) << name;
      if (ads == Ads::Shown) {
        Step(3);
        EXPECT_EQ(network->shows, std::vector<std::string>{"int/interstitial"}) << name;
        EXPECT_TRUE(loads.empty()) << name << ": the house waits for the ad";
        EXPECT_TRUE(game->showingAd) << name;
        FinishAd();
      } else {
        Step();
        EXPECT_TRUE(network->shows.empty()) << name;
      }
      EXPECT_EQ(loads, std::vector<std::string>{"Game"}) << name;
      EXPECT_FLOAT_EQ(coverAtLoad, 1) << name << ": the house arrives behind the black cover";
      Step(10);
      EXPECT_EQ(loads, std::vector<std::string>{"Game"}) << name << ": loaded once";
    }
  }
}

// The Jumper's retry reloads the Jumper through the interstitial without a fade; during an exit it does
// nothing, and once the retry runs a back press does nothing either.
TEST_F(MinigameExitTest, TheJumpersRetryReloadsTheJumperWithoutAFade) {
  auto* game = static_cast<JumperControllerV2*>(Load(GamesList::Jumper));
  NextAd(AdEnd::NotStarted);
  game->Restart();
  game->Back();
  EXPECT_EQ(game->state, JumperState::EXIT);
  EXPECT_TRUE(game->retry);
  EXPECT_FALSE(game->goBack) << "no fade";
  Step(2);
  EXPECT_EQ(loads, std::vector<std::string>{"Jumper"});
  EXPECT_FLOAT_EQ(coverAtLoad, 0) << "the cover stayed clear";

  FreshGame();
  game = static_cast<JumperControllerV2*>(Load(GamesList::Jumper));
  NextAd(AdEnd::NotStarted);
  game->Back();
  Step();
  game->Restart();
  EXPECT_FALSE(game->retry);
  ASSERT_TRUE(StepUntilScene("Game"));
  EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

// Once an exit has begun, the continue, revive and decline operations change nothing: no ad is asked
// for, no coins are taken, no popup opens, and the exit ends in the house.
TEST_F(MinigameExitTest, OnceAnExitHasBegunTheGameOperationsDoNothing) {
  SavedData::SetInt("Coins", 100);
  auto* jumper = static_cast<JumperControllerV2*>(Load(GamesList::Jumper));
  jumper->Fall();  // rewarded ads on: the watch-ad popup opens
  ASSERT_TRUE(Shown(jumper->watchAdPopUp));
  jumper->Back();
  jumper->ShowWatchAddPopUp();
  jumper->ShowAd();
  jumper->PayCoinsToContinue();
  jumper->UserHideWatchAddPopUp();
  jumper->Restart();
  EXPECT_TRUE(Shown(jumper->watchAdPopUp)) << "left as it was";
  EXPECT_FALSE(Shown(jumper->payCoinsPopUp));
  EXPECT_FALSE(Shown(jumper->losePopUp));
  EXPECT_EQ(jumper->coinsBar->value, 100);
  EXPECT_FALSE(jumper->retry);
  EXPECT_TRUE(network->shows.empty());
  ASSERT_TRUE(StepUntilScene("Game"));
  EXPECT_EQ(SavedCoins(), 100);

  FreshGame();
  SavedData::SetInt("Coins", 100);
  auto* basketball = static_cast<BasketballGameController*>(Load(GamesList::Basketball));
  basketball->OnRunLost();
  basketball->ExitGame();
  basketball->ShowAd();
  basketball->PayCoinsToContinue();
  basketball->UserCancelWatchAdPopUp();
  basketball->Restart();
  EXPECT_EQ(basketball->state, BasketballGameState::Exit);
  EXPECT_FALSE(Shown(basketball->popupLose));
  EXPECT_EQ(basketball->coinsBar->value, 100);
  EXPECT_TRUE(network->shows.empty());
  ASSERT_TRUE(StepUntilScene("Game"));

  FreshGame();
  auto* football = static_cast<FootballController*>(Load(GamesList::Football));
  football->LevelLost();  // rewarded ads on, so no lives: the watch-ad popup
  ASSERT_TRUE(Shown(football->watchAdToContinuePopUp));
  football->BackToMenu();
  football->TryShowRewardedAd();
  football->HideShowAdPanel();
  EXPECT_TRUE(Shown(football->watchAdToContinuePopUp));
  EXPECT_FALSE(Shown(football->losePopUp));
  EXPECT_TRUE(network->shows.empty());
  ASSERT_TRUE(StepUntilScene("Game"));
}

// A game that sets its own state after the cover went black still leaves: the exit runs to the house in
// any state, so a tap during the fade cannot keep the child behind the black cover.
TEST_F(MinigameExitTest, OnceBlackTheExitLoadsTheHouseInAnyGameState) {
  // The interstitial shows, so each game waits behind the black cover while its state is changed.
  auto* jumper = static_cast<JumperControllerV2*>(Load(GamesList::Jumper));
  NextAd(AdEnd::Completed);
  jumper->Back();
  ASSERT_TRUE(UntilBlack(jumper));
  Step();
  ASSERT_TRUE(jumper->showingAd);
  jumper->state = JumperState::GAMEPLAY;
  FinishAd();
  ASSERT_TRUE(StepUntilScene("Game", 3));

  FreshGame();
  auto* basketball = static_cast<BasketballGameController*>(Load(GamesList::Basketball));
  NextAd(AdEnd::Completed);
  basketball->LoadHome();  // the back button in play: the state stays Intro
  ASSERT_TRUE(UntilBlack(basketball));
  Step();
  ASSERT_TRUE(basketball->showingAd);
  basketball->state = BasketballGameState::Gameplay;
  FinishAd();
  ASSERT_TRUE(StepUntilScene("Game", 3));

  FreshGame();
  auto* bubbles = static_cast<BubbleShooter::GameManager*>(Load(GamesList::BubbleShooter));
  NextAd(AdEnd::Completed);
  bubbles->Back();
  ASSERT_TRUE(UntilBlack(bubbles));
  ASSERT_TRUE(bubbles->showingAd);
  bubbles->state = BubbleShooter::GameState::GAMEPLAY;
  FinishAd();
  ASSERT_TRUE(StepUntilScene("Game", 3));
}

// The fade's completion holds no dangling controller: with the controller gone before the cover is black,
// nothing loads and nothing breaks.
TEST_F(MinigameExitTest, AFadeEndingAfterItsControllerWentDoesNothing) {
  for (const Game& g : GAMES) {
    FreshGame();
    MinigameController* game = Load(g.game);
    ASSERT_NE(game, nullptr);
    game->InvokeAction(g.exit);
    engine::Destroy(game);
    StepSeconds(2);
    EXPECT_TRUE(loads.empty()) << MinigameOf(g.game).controller;
    EXPECT_FLOAT_EQ(SceneTransitionManager::instance()->alpha(), 1) << MinigameOf(g.game).controller;
  }
}

// Every game's start sends its page view once, switches the music (Coloring and hat decorating leave the
// music as it was) and clears the cover; the bubble shooter's ambience loops beside its music.
TEST_F(MinigameExitTest, EveryGameStartSendsItsPageViewSwitchesTheMusicAndFadesIn) {
  struct Case {
    GamesList game;
    const char* music;  // null: unchanged
  };
  for (auto [game, music] : std::initializer_list<Case>{{GamesList::Jumper, "Music_Jumper"},
                                                        {GamesList::Drawing, nullptr},
                                                        {GamesList::Basketball, "Music_Basketball_01"},
                                                        {GamesList::Postcard, nullptr},
                                                        {GamesList::Football, "Music_Football_Intensity_0"},
                                                        {GamesList::BubbleShooter, "Music_BubbleShooter"}}) {
    FreshGame();
    const char* name = MinigameOf(game).controller;
    ASSERT_NE(Load(game), nullptr) << name;
    EXPECT_EQ(PageViews(MinigameOf(game).pageView).size(), 1u) << name;
    EXPECT_FLOAT_EQ(SceneTransitionManager::instance()->alpha(), 0) << name;
    std::string playing = MusicController::instance()->sourceMusic->clip().name();
    if (music) {
      EXPECT_EQ(playing, music) << name;
    } else {
      for (const char* track : {"Jumper", "Basketball", "Football", "BubbleShooter"})
        EXPECT_EQ(playing.find(track), std::string::npos) << name << " plays " << playing;
    }
    EXPECT_EQ(SoundController::instance()->loopingSounds.size(), game == GamesList::BubbleShooter ? 1u : 0u) << name;
  }
}

// The packaged scenes bind their buttons to the controllers: a tap on each game's back button begins its
// exit, and the Jumper's continue popup declines through its close button and revives through its ad
// button.
TEST_F(MinigameExitTest, ThePackagedButtonsReachTheControllers) {
  for (const Game& g : GAMES) {
    FreshGame();
    MinigameController* game = Load(g.game);
    ASSERT_NE(game, nullptr);
    TouchUi(engine::GameObject::Find("BackButton"));
    EXPECT_TRUE(game->ExitBegun()) << MinigameOf(g.game).controller;
  }
  FreshGame();
  auto* jumper = static_cast<JumperControllerV2*>(Load(GamesList::Jumper));
  jumper->Fall();
  StepSeconds(1);  // the popup has grown in
  NextAd(AdEnd::Completed);
  TouchUi(engine::GameObject::Find("AdButton"));
  EXPECT_EQ(jumper->state, JumperState::WATCH_AD_TO_CONTINUE);
  FinishAd();
  EXPECT_EQ(jumper->state, JumperState::CONTINUE);
  jumper->Fall();
  StepSeconds(1);
  engine::GameObject* close = jumper->watchAdPopUp->transform()->Find("CloseButton")->gameObject();
  TouchUi(close);
  EXPECT_EQ(jumper->state, JumperState::GAMEOVER);
  EXPECT_TRUE(Shown(jumper->losePopUp));
}

// Each controller is its scene's single instance while the scene lives; a second bubble-shooter manager
// removes its own object and leaves the first in place.
TEST_F(MinigameExitTest, EachControllerIsItsScenesSingleInstance) {
  auto instance = [](GamesList game) -> MinigameController* {
    switch (game) {
      case GamesList::Jumper: return JumperControllerV2::instance();
      case GamesList::Drawing: return ColoringController::instance();
      case GamesList::Basketball: return BasketballGameController::instance();
      case GamesList::Postcard: return PostcardController::instance();
      case GamesList::Football: return FootballController::instance();
      case GamesList::BubbleShooter: return BubbleShooter::GameManager::Instance();
    }
    return nullptr;
  };
  for (const Game& g : GAMES) {
    FreshGame();
    MinigameController* game = Load(g.game);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(instance(g.game), game) << MinigameOf(g.game).controller;
  }
  BubbleShooter::GameManager* first = BubbleShooter::GameManager::Instance();
  Instantiate(R"({"objects": [{"name": "SecondManager", "components": [{"type": "GameManager"}]}]})", "SecondManager");
  Step();
  EXPECT_EQ(engine::GameObject::Find("SecondManager"), nullptr);
  EXPECT_EQ(BubbleShooter::GameManager::Instance(), first);
  EXPECT_EQ(PageViews("Bubble Shooter").size(), 1u) << "the second one does not start";
  engine::Destroy(first->gameObject());
  Step();
  EXPECT_EQ(BubbleShooter::GameManager::Instance(), nullptr);
}

}  // namespace
