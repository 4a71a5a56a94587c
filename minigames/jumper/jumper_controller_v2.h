#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"

/// The Jumper's controller: the frame of the game (coins, lives, the continue offer, the revive, the result
/// record and the exit). The play (the level, the pet, the platforms) drives it through `Fall`, `Win` and
/// `CollectCoin` and sets the pet back in `SetPetBack`.
///
/// Lives: with rewarded ads disabled the game starts with one life per icon; a fall while more than one life
/// is left costs a life (state `GAMEOVER`, the icon at the new count fades, then the pet is set back), any
/// other fall opens the continue offer. With rewarded ads enabled the icons are hidden and every fall opens
/// the offer (the watch-ad popup).
///
/// Exit: `Back` raises `goBack` at once (the arrows stop) and fades out; the state becomes `EXIT` once the
/// screen is black and the house loads after the interstitial. `Restart` sets `retry` and `EXIT` at once,
/// without a fade, and reloads the Jumper after the interstitial; it does nothing once an exit has begun.
///
/// Content fields: "coinsBar", "lives" (images), "watchAdPopUp", "payCoinsPopUp", "winPopUp", "losePopUp",
/// "backButton" (object), "coinTemplate" (the flying coin), "coinCanvas" (object), "giftBoxSprite",
/// "coinBagSprite". Buttons call "Back", "Restart", "ShowAd", "PayCoinsToContinue", "UserHideWatchAddPopUp".
class JumperControllerV2 : public MinigameController, public IMinigameCoinScene, public IMinigamePopupOwner {
 public:
  static JumperControllerV2* instance() { return MinigameInstance<JumperControllerV2>::Get(); }

  JumperControllerV2() : MinigameController(GamesList::Jumper) {}

  engine::Ref<CoinsBar> coinsBar;
  JumperState state = JumperState::GAMEPLAY;
  /// Reload the Jumper instead of the house.
  bool retry = false;
  std::vector<engine::Ref<engine::Image>> lives;
  int livesRemaining = 0;
  engine::Ref<PopupController> watchAdPopUp;
  engine::Ref<PopupController> payCoinsPopUp;
  engine::Ref<PopupController> winPopUp;
  engine::Ref<PopupController> losePopUp;
  engine::Ref<engine::GameObject> backButton;
  engine::Prefab coinTemplate_;
  engine::Ref<engine::GameObject> coinCanvas_;
  std::string giftBoxSprite = "jumper_gift_box";
  std::string coinBagSprite = "jumper_coin_bag";

  // Read when the game starts.
  int minigameLevel = 0;
  int notGiftLevel = 0;
  int jumperPlatforms = 0;

  // The run.
  /// Rows climbed in the run (the generator's row count minus 7).
  int score = 0;
  /// Coins picked up from platforms in the run.
  int coinsCollected = 0;

  // The level's downward shift: objects that move down with it while they are active (coins on platforms,
  // obstacles, effects). Each object is listed once; destroyed ones drop out.
  std::vector<engine::Ref<engine::GameObject>> transformsToReposition;
  void AddToReposition(engine::GameObject* object);
  void RemoveFromReposition(engine::GameObject* object);

  /// True once an exit or the retry has begun.
  bool ExitBegun() const override;

  void Back();
  void Restart();
  /// The continue offer: the watch-ad popup when rewarded ads are enabled, else the pay-coins popup.
  void ShowWatchAddPopUp();
  /// Asks for the revive ad ("revive_in_jumper"); the state becomes `WATCH_AD_TO_CONTINUE` and the frame step
  /// waits for the ad's end.
  void ShowAd();
  void PayCoinsToContinue();
  /// Declines the offer: click, both continue popups hidden, the lose popup filled and opened, `GAMEOVER`.
  void UserHideWatchAddPopUp();
  RewardData CreateRewardData();

  /// The pet fell: a life, or the continue offer.
  void Fall();
  /// The run is won: the win popup, filled.
  void Win();
  /// A platform coin of `amount` picked up at world point `at`: it flies to the counter.
  void CollectCoin(int amount, engine::Vector3 at);
  /// The partial restart: the continue popups hidden, the pet set back on the path.
  void PartialRestart();
  /// Sets the pet back on the path and plays on (the back button shows again).
  void SetPetBack();

  // IMinigameCoinScene
  MinigameCoinScene coinScene() const override { return MinigameCoinScene::Jumper; }
  engine::Prefab coinTemplate() const override { return coinTemplate_; }
  engine::Transform* coinCanvas() const override { return coinCanvas_ ? coinCanvas_->transform() : nullptr; }
  // IMinigamePopupOwner
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnFadedOut() override;

 private:
  void Lose();
  void RunEnded();
  PolledRewardedAd revive_;
};
