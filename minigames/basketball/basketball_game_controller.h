#pragma once

#include <string>

#include "engine/content.h"
#include "engine/ref.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"

/// The basketball game's controller: the frame of the game (coins, the continue offer, the revive, the result
/// record and the exit). The play (levels, the cannon, the pets) drives it through `OnRunLost` and
/// `OnLevelWon` and restarts in `RestartGame` and `ReplayLevelIntro`. Its single instance is set when it
/// starts.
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
/// "coinCanvas" (object). Buttons call "ExitGame", "LoadHome", "Restart", "ShowAd", "PayCoinsToContinue",
/// "UserCancelWatchAdPopUp".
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

  /// "Coins" when the run started.
  int startCoins = 0;
  /// Coins paid for continues in the run.
  int coinsPaidForContinues = 0;
  /// Levels reached in the run (the result's score).
  int levelsReached = 0;
  /// The pet kind the result shows.
  AnimalTypes runSkin = AnimalTypes::None;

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

  /// The run is lost: the continue offer.
  void OnRunLost();
  /// The run ends as a win: the win popup, filled.
  void OnLevelWon();
  /// The partial restart: both continue popups hidden, the pets set up again and the level intro replayed.
  void PartialRestart();
  /// The play's restart of the whole game in this scene.
  void RestartGame();
  /// The play's level intro (state `Intro`).
  void ReplayLevelIntro();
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
  PolledRewardedAd revive_;
};
