#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/ref.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_progress.h"
#include "minigames/basketball/basketball_reward.h"
#include "minigames/basketball/basketball_rules.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"

/// The basketball game's controller: the levels (the basket's size, place and motion, the coins on offer),
/// the pet queue, the trophies and endless mode, and the frame of the game (coins, the continue offer, the
/// revive, the result record and the exit). Its single instance is set when it starts.
///
/// Levels: each scored basket moves one row on in the level table (`IncreaseLevel`) and `InitLevel` sets the
/// next one up: the basket of the row's size slides into place (0.8 s), then the frame moves to the row's
/// height (0.8 s), then the basket moves as the row says while the game is in `Gameplay`. A trophy level
/// not yet owned, or the end of the table, wins the game. With every trophy won the game runs in endless
/// mode: random rows (never the last), scored by the count of baskets, a new best a win.
///
/// Coins: the counter shows "Coins" from the start, also kept as the run's starting balance; a continue paid
/// with coins is added to `coinsPaidForContinues`, so the result's coin count (the counter's value plus those
/// coins minus the starting balance) leaves it out.
///
/// Exit: `ExitGame` sets `Exit` and calls `LoadHome`, which plays the click (even during an exit) and fades
/// out; once black the exit runs to the house in any state. `Restart` asks for the interstitial without
/// waiting for it and restarts the game in the scene; it does nothing once an exit has begun.
///
/// Content fields: "coinsBar", "popupWatchAd", "popupPayCoins", "popupWin", "popupLose", "coinTemplate",
/// "coinCanvas", "leftWall", "rightWall", "homeButton", "basketLarge", "basketMedium", "basketSmall",
/// "basketFrame", "progress" (object); "cannonShotFX" (template); "animals", "waitingSpots" (lists of objects); "levelData" (list of level
/// records); "trophieLevels" (list of level numbers, increasing). Buttons call "ExitGame", "LoadHome", "Restart", "ShowAd", "PayCoinsToContinue",
/// "UserCancelWatchAdPopUp", "DebugClearData".
class BasketballGameController : public MinigameController, public IMinigameCoinScene, public IMinigamePopupOwner {
 public:
  static BasketballGameController* instance() { return MinigameInstance<BasketballGameController>::Get(); }

  BasketballGameController() : MinigameController(GamesList::Basketball) {}

  engine::Ref<CoinsBar> coinsBar;
  BasketballGameState state = BasketballGameState::Init;
  engine::Ref<PopupController> popupWatchAd;
  engine::Ref<PopupController> popupPayCoins;
  engine::Ref<PopupController> popupWin;
  engine::Ref<PopupController> popupLose;
  engine::Prefab coinTemplate_;
  engine::Ref<engine::GameObject> coinCanvas_;

  engine::Ref<engine::GameObject> leftWall;
  engine::Ref<engine::GameObject> rightWall;
  engine::Ref<engine::GameObject> homeButton;
  engine::Ref<engine::GameObject> basketLarge;
  engine::Ref<engine::GameObject> basketMedium;
  engine::Ref<engine::GameObject> basketSmall;
  /// The moving frame that holds the baskets.
  engine::Ref<engine::GameObject> basketFrame;
  /// The basket shown now.
  engine::Ref<engine::GameObject> activeBasket;
  engine::Ref<BasketballProgress> progress;
  /// The reward marker of the active basket (its first child).
  engine::Ref<BasketballReward> reward;
  /// Created where the cannon fires (depth 0).
  engine::Prefab cannonShotFX;

  engine::Vector3 basketLargeBeginPos;
  engine::Vector3 basketMediumBeginPos;
  engine::Vector3 basketSmallBeginPos;
  engine::Vector3 basketFrameBeginPos;
  engine::Vector3 activeBasketBeginPos;
  engine::Vector3 basketFrameEndPos;
  engine::Vector3 activeBasketEndPos;

  /// Index into `levelData`.
  int currentLevel = 0;
  /// Baskets scored in endless mode.
  int endlessLevelCount = 0;

  /// The scene's pets.
  std::vector<engine::Ref<BasketballAnimal>> animals;
  /// The queue spots, one per pet.
  std::vector<engine::Ref<engine::GameObject>> waitingSpots;
  std::vector<LevelData> levelData;
  /// The pets still in play, in queue order (index 0 the front).
  std::vector<engine::Ref<BasketballAnimal>> gamePlayAnimals;
  /// The kinds the three pets wear.
  std::vector<AnimalTypes> skinNames;
  /// The adult kinds the player owns (the hamster left out).
  std::vector<AnimalTypes> availableSkins;

  float speed = 0;
  float posXTimer = 0;
  float posYTimer = 0;
  float lerpTimer = 0;

  /// "Coins" when the game began or was restarted.
  int initialCoinValue = 0;
  /// Coins paid for continues.
  int coinsPaidForContinues = 0;
  /// The level numbers at which trophies are won, in trophy order.
  std::vector<int> trophieLevels;
  bool endlessMode = false;

  /// Sets `Exit` (when no exit has begun) and leaves through `LoadHome`.
  void ExitGame();
  /// Click, then the exit's fade (once).
  void LoadHome();
  void Restart();
  /// The continue offer: the watch-ad popup when rewarded ads are enabled, else the pay-coins popup.
  void ShowWatchAdPopUp();
  /// State `WatchAdToContinue`, then the revive ad ("revive_in_basketball"); the frame step waits for its end.
  void ShowAd();
  void PayCoinsToContinue();
  /// Declines the offer: both continue popups hidden, the lose popup filled and opened, `JumperFallDown`,
  /// state `Lose`.
  void UserCancelWatchAdPopUp();
  RewardData CreateRewardData();

  /// The last pet is lost: `GameLose`.
  void OnRunLost();
  /// The game ends as a win: `GameComplete`.
  void OnLevelWon();
  /// The continue: both continue popups hidden, all pets back in play and the level reached set up again.
  void PartialRestart();
  /// The whole game again from level 0 in this scene, in the mode chosen at scene start.
  void RestartGame();
  /// Every pet back in play and walking to its spot, then the current level set up.
  void ReplayLevelIntro();

  /// Every pet of `animals` in play again, parked off-screen (the first farthest out).
  void InitGameAnimals();
  /// Each pet in play walks to its spot (pets pass through each other); state `Intro`, then `InitLevel`.
  void BeginIntro();
  /// Sets up the current level, or ends the game: nothing in `Win`, `Lose` or `Exit`; a trophy won or the end
  /// of the table wins; no pet in play loses; else the basket slides in (`LevelTransition`).
  void InitLevel();
  /// The next level: a random row but the last in endless mode (one more basket counted), else the next row.
  void IncreaseLevel();
  /// Drops the pets lying on the ground from play and sends the others to their spots from the front.
  void MountNextAnimal();
  /// After a pet left the screen: the end of the table wins, no pet in play loses.
  void CheckGameState();
  void BeginGameplay() { state = BasketballGameState::Gameplay; }
  /// A scored basket's step of the progress bar (when the bar is active).
  void MoveProgress();
  /// True when every pet of `animals` is `Ready`, `RemoveFromScreen`, `Removed` or `MoveOffScreen`.
  bool AreAllAnimalsReady() const;
  /// True while some pet of `animals` flies.
  bool IsAnyAnimalInAir() const;
  /// Outside endless mode, the trophy of the current level when it is not owned yet (saved): true.
  bool TryGiveTrophy();
  /// The win popup with the result, `BasketBallWin`, state `Win`, the home button hidden.
  void GameComplete();
  /// In endless mode a count above the saved best wins; else the continue offer (the state stays).
  void GameLose();
  void DebugClearData();
  /// The current level's trophy step (also in endless mode), then `GameComplete`.
  void DebugWinGame();
  /// The first time every pet stands ready: with a kind for each pet in play, pet i wears `skinNames[i]`.
  void SetRandomSkins();
  /// Leaving before the cannon's first interaction: the play records that interaction as cancelled.
  void CancelPendingFirstInteraction();

  // IMinigameCoinScene
  MinigameCoinScene coinScene() const override { return MinigameCoinScene::Basketball; }
  engine::Prefab coinTemplate() const override { return coinTemplate_; }
  engine::Transform* coinCanvas() const override { return coinCanvas_ ? coinCanvas_->transform() : nullptr; }
  // IMinigamePopupOwner
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Lose();
  void PlaceWalls();
  void SetBasketSize();
  void SetBasketPosition();
  void SetReward();
  void SetBasketAnimation();
  void StepLevelTransition(float dt);
  void StepBasketMotion(float dt);
  const LevelData* Level() const;
  int Balance() const;
  PolledRewardedAd revive_;
  bool skinsSet_ = false;
};
