#pragma once

#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"

class AnimalBabyBehaviour;
class SpeedUpTimer;

/// The one dialog component of the house and the mini-games: the watch-an-ad offers (speed up an egg or a
/// garden plant, get coins), the shop and games-list panels, the privacy page holder, the Christmas panels
/// and the mini-games' win, lose and continue popups. Its kind (`popupType`) chooses what its button does,
/// which rewarded ad it waits for and what it pays out.
///
/// Each time its object becomes active it grows in from nothing (when `animateIn`) and, in the house, takes
/// the room's interface away and closes what it replaces: the shop, the games list, the open watch-ad
/// popups and the garden popup, but never a popup of its own kind and never itself.
///
/// Rewarded-ad kinds ask the ad manager for an ad (`ShowAd`); while it runs (`adState` `Show`) the popup
/// cannot be closed. Once the manager has left its showing state (back to enabled, or disabled), a completed
/// ad pays (20 minutes off the egg, coins, the plant grown); any other end closes the popup unpaid. A coin
/// reward waits half a second, and the popup cannot be closed while it waits.
///
/// Content fields: "postcardGame", "jumperGame", "basketballGame" (objects of the mini-game controllers),
/// "speedUp" (a `SpeedUpTimer`), "score", "highscore", "coinsCollected", "priceText" (texts), "giftImage",
/// "eggs" (images), "smoothTime", "clickAnywhere", "popupType" (a `Popups` name), "adButton" (object),
/// "watchAdCoinReward", "bonusCoinsReward", "animateIn", "endScale", "multiPopUp". Buttons call "ButtonPress",
/// "ButtonPressWatchAdToGetCoins", "Close" (with its sound) and "CloseSilently" by name.
class PopupController : public engine::Component, public engine::IUIActionTarget {
 public:
  /// Seconds a watched-ad coin reward waits before it is paid.
  static constexpr double COIN_REWARD_DELAY = 0.5;
  /// Minutes a watched ad takes off an egg's countdown.
  static constexpr int EGG_SKIP_MINUTES = 20;
  /// Minutes the machine's skip button takes off its countdown.
  static constexpr int MACHINE_SKIP_MINUTES = 15;

  engine::Ref<engine::Component> postcardGame;
  engine::Ref<engine::Component> jumperGame;
  engine::Ref<engine::Component> basketballGame;
  engine::Ref<SpeedUpTimer> speedUp;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::Text> highscore;
  engine::Ref<engine::Text> coinsCollected;
  engine::Ref<engine::Image> giftImage;
  float smoothTime = 0.2f;
  float scale = 0;
  float velocity = 0;
  /// The egg to speed up.
  engine::Ref<AnimalBabyBehaviour> abb;
  /// The merging machine to speed up (a component that is an `IMachineCountdown`).
  engine::Ref<engine::Component> machine;
  std::vector<engine::Ref<engine::Image>> eggs;
  engine::Ref<engine::Text> priceText;
  /// Any click closes the popup.
  bool clickAnywhere = false;
  Popups popupType = Popups::MatchingMachine;
  /// The watch-ad button; hidden when rewarded ads are switched off.
  engine::Ref<engine::GameObject> adButton;
  int watchAdCoinReward = 50;
  int bonusCoinsReward = 10;
  AdState adState = AdState::None;
  bool animateIn = true;
  float endScale = 1;
  /// Closing it does not give the room's interface back.
  bool multiPopUp = false;
  /// The garden to speed up (a component that is an `IToyGarden`).
  engine::Ref<engine::Component> toyGarden;

  /// True while the delayed coin reward waits.
  bool rewardPending() const { return pending_reward_.IsRunning(); }

  /// Closes the popup (the kinds that live on in their scenes are deactivated or hidden instead of
  /// destroyed). Refused, with nothing changed, while an ad runs or a coin reward waits.
  void Close(bool playSound);
  /// The popup's main button, by kind.
  void ButtonPress();
  /// Asks for a rewarded ad at the movie-theatre location.
  void ButtonPressWatchAdToGetCoins();
  /// Asks the ad manager for an ad there; `adState` becomes `Show` when it starts. A refused request
  /// leaves the popup as it was.
  void ShowAd(const Pipwick::AdLocationKeyword& adLocation);
  /// Shows a finished game's results on the elements that exist.
  virtual void InitPopupData(const RewardData& data);
  /// Pays `watchAdCoinReward` coins where they belong (see the class comment).
  void RewardCoins();
  /// Takes `min` more minutes off the linked egg's countdown, saves them under "EggSkipMinutes" + the egg's
  /// id, and closes.
  void SkipEggHatchTimer(int min);
  /// Ends the linked garden's growth countdown, and closes.
  void SkipPlatGrowingTimer();
  /// Links the egg, fills the time displays from its countdown and shows its pet kind's egg picture.
  void SetAnimalBaby(AnimalBabyBehaviour* egg);
  /// Links the garden (a component that is an `IToyGarden`) and fills the popup's plant panel.
  void SetGardenPlantType(engine::Component* garden, GardenPlantType gardenPlantType);
  /// Scale 0, applied.
  void ResetScale();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void OnEnable() override;
  void Update() override;

 private:
  void ApplyScale();
  void PayAd();
  engine::Routine DelayedCoinReward();
  engine::RoutineHandle pending_reward_;
};

/// Whether the app configuration switches rewarded ads on (off until a configuration was applied).
bool RewardedAdsConfigured();
