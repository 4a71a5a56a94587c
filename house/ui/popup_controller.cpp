/*
 * Runs one popup from its opening to its payout and removal. OnEnable closes the menus and popups
 * it replaces, and Update grows it to size. An ad button leads to ShowAd, which moves adState to
 * Show; Update then waits for the ad manager to finish and either pays through PayAd or closes
 * without paying. Close refuses to act while an ad shows or a reward is pending, so the payout
 * steps leave those states first. The class serves the house and the mini-games: HouseCanvas is
 * null in the latter, and the steps on the room are skipped.
 */
#include "house/ui/popup_controller.h"

#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/app_config.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/coins/coins_bar.h"
#include "house/pet_keys.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/global_variables.h"
#include "shell/house_objects.h"
#include "shell/timers/speed_up_timer.h"
#include "shell/timers/timer.h"

using Pipwick::SavedData;

bool RewardedAdsConfigured() {
  return Pipwick::AppConfig::settings && Pipwick::AppConfig::settings->rewarded_ads_enabled;
}

namespace {

void PlayClick() {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick);
}

// The house's canvas while the house runs, else null (the mini-games' popups).
CanvasReferences* HouseCanvas() { return World::Instance() ? CanvasReferences::Instance() : nullptr; }

// The kinds that live on in their scenes: closing hides them instead of destroying them.
bool LivesOn(Popups kind) {
  return kind == Popups::PrivacyPolicy || kind == Popups::Shop || kind == Popups::Games ||
         kind == Popups::ChristmasTree || kind == Popups::AdventCalendar;
}

// The Christmas controller on the tree (`tree`) or on the advent calendar.
IChristmasPanels* ChristmasController(bool tree) {
  for (auto* c : engine::AllComponents(true))
    if (auto* panels = dynamic_cast<IChristmasPanels*>(c); panels && panels->IsTreeController() == tree) return panels;
  return nullptr;
}

// The egg's hatch countdown.
Timer* HatchCountdown(AnimalBabyBehaviour* egg) { return egg ? egg->timer.get() : nullptr; }

void HidePanel(engine::GameObject* panel) {
  if (panel) panel->SetActive(false);
}

}  // namespace

void PopupController::Load(const engine::Values& v) {
  // Content names an object, while the field needs a component: the first one on that object that
  // is an IMinigamePopupOwner is taken. If there is none the field stays unset, and RewardCoins
  // moves on to the next place to pay.
  auto component = [&v](const char* key, engine::Ref<engine::Component>& out) {
    engine::GameObject* go = nullptr;
    if (v.Get(key, go) && go)
      for (auto& c : go->components())
        if (dynamic_cast<IMinigamePopupOwner*>(c.get())) {
          out = c.get();
          return;
        }
  };
  component("postcardGame", postcardGame);
  component("jumperGame", jumperGame);
  component("basketballGame", basketballGame);
  v.Get("speedUp", speedUp);
  v.Get("score", score);
  v.Get("highscore", highscore);
  v.Get("coinsCollected", coinsCollected);
  v.Get("giftImage", giftImage);
  v.Get("smoothTime", smoothTime);
  v.Get("eggs", eggs);
  v.Get("priceText", priceText);
  v.Get("clickAnywhere", clickAnywhere);
  if (v.Has("popupType")) {
    // The kind may be a number or a name. A number outside 0 to POPUPS_COUNT - 1 is not a string
    // either, so it ends in the warning and the earlier kind stays.
    const auto& raw = v.Raw()["popupType"];
    if (raw.is_number_integer() && raw.get<int>() >= 0 && raw.get<int>() < POPUPS_COUNT) {
      popupType = static_cast<Popups>(raw.get<int>());
    } else if (!raw.is_string() || !PopupsFromName(raw.get<std::string>(), popupType)) {
      engine::Log::Warning("PopupController: unknown popupType " + raw.dump() + "; " + PopupsName(popupType) + " kept");
    }
  }
  v.Get("adButton", adButton);
  v.Get("watchAdCoinReward", watchAdCoinReward);
  v.Get("bonusCoinsReward", bonusCoinsReward);
  v.Get("animateIn", animateIn);
  v.Get("endScale", endScale);
  v.Get("multiPopUp", multiPopUp);
}

void PopupController::ApplyScale() { transform()->SetLocalScale({scale, scale, scale}); }

void PopupController::ResetScale() {
  scale = 0;
  ApplyScale();
}

void PopupController::OnEnable() {
  // A popup that is hidden and shown again passes here each time, so the state of an earlier ad is
  // dropped.
  adState = AdState::None;
  if (animateIn) ApplyScale();

  if (CanvasReferences* canvas = HouseCanvas()) {
    canvas->DeactivateNoDecorateGroup();
    canvas->popupActive = true;
    // Close what this popup replaces; never a popup of its own kind, and never itself.
    if (popupType != Popups::Shop && canvas->uiShop.get() != gameObject()) canvas->ShopClose();
    // Hidden directly rather than through GamesClose, which would also clear popupActive and ask
    // for the badges again.
    if (popupType != Popups::Games && canvas->uiGamesList && canvas->uiGamesList.get() != gameObject())
      canvas->uiGamesList->SetActive(false);
    // The test against this popup keeps it from closing itself while it opens. Close can refuse,
    // so a popup with an ad showing or coins pending stays.
    auto closeOther = [this](PopupController* other) {
      if (other && other != this) other->Close(false);
    };
    if (popupType != Popups::WatchAdGetCoins) closeOther(canvas->watchAdGetCoinsPopup.get());
    if (popupType != Popups::AdSkipEggHatching) closeOther(canvas->watchAdToSpeedupPopup.get());
    if (popupType != Popups::AdSkipPlantGrowing) closeOther(canvas->watchAdToSpeedupPlantGrowthPopup.get());
    // The garden popup is still referenced while hidden, so it is closed only when visible;
    // otherwise its closing steps would run for nothing.
    if (popupType != Popups::PrivacyPolicy && canvas->gardenPopup &&
        canvas->gardenPopup->gameObject()->activeInHierarchy())
      closeOther(canvas->gardenPopup.get());
    // Closing the shop or another popup gives the room's interface back; this popup is open now.
    canvas->DeactivateNoDecorateGroup();
    canvas->popupActive = true;
  }

  if (popupType == Popups::PayCoinsToContinue && priceText) {
    priceText->text = std::to_string(GlobalVariables::minigame_continue_price());
  } else if (popupType == Popups::BonusCoins) {
    engine::Transform* label = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    label = label && label->childCount() > 0 ? label->GetChild(0) : nullptr;
    if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr)
      text->text = std::to_string(bonusCoinsReward);
  }

  if (animateIn) ResetScale();
  if (!RewardedAdsConfigured() && adButton) adButton->SetActive(false);
}

void PopupController::Update() {
  if (animateIn) {
    // velocity carries the speed over from frame to frame, so it must stay a member; a fresh value
    // each frame would break the smooth approach to endScale.
    scale = engine::Mathf::SmoothDamp(scale, endScale, velocity, smoothTime, static_cast<float>(engine::Time::deltaTime()));
    ApplyScale();
  }
  // During an ad or a pending reward Close refuses, so this press has no effect, not even the
  // sound.
  if (clickAnywhere && engine::Input::PrimaryPointerDown()) Close(true);
  if (adState != AdState::Show) return;
  // The ad has ended once the manager is out of its showing state: back to enabled, or switched off (a
  // show ended by switching the manager off never pays).
  int manager = Pipwick::AdServices::state;
  if (manager != Pipwick::AdServices::STATE_ENABLED && manager != Pipwick::AdServices::STATE_DISABLED) return;
  // Being enabled only says that the ad is over; ad_completed says that it was watched through.
  if (manager == Pipwick::AdServices::STATE_ENABLED && Pipwick::AdServices::ad_completed) {
    Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
    // Set before PayAd, because the rewards call Close, which does nothing while the state is
    // Show.
    adState = AdState::Complete;
    PayAd();
  } else {
    adState = AdState::None;
    Close(false);
  }
}

void PopupController::PayAd() {
  auto events = [](const char* category, const char* onceKey) {
    Pipwick::GoogleAnalytics::TrackEvent(category);
    Pipwick::AnalyticsWrapper::TrackEventOnce(onceKey, category);
  };
  switch (popupType) {
    case Popups::AdSkipEggHatching:
      events("Watched Ad To Speed Up Egg", "WatchedAdToSpeedUpEgg");
      SkipEggHatchTimer(EGG_SKIP_MINUTES);
      break;
    case Popups::WatchAdGetCoins:
    case Popups::WinAd:
      events("Watched Ad To Get Coins", "WatchedAdToGetCoins");
      // A delay already running is not started a second time, so its coins are paid once.
      if (!pending_reward_.IsRunning()) pending_reward_ = StartCoroutine(DelayedCoinReward());
      break;
    case Popups::AdSkipPlantGrowing:
      events("Watched Ad To Speed Up Plant Growth", "WatchedAdToSpeedUpPlantGrowth");
      SkipPlatGrowingTimer();
      break;
    default:
      break;
  }
}

engine::Routine PopupController::DelayedCoinReward() {
  co_await engine::WaitForSeconds(COIN_REWARD_DELAY);
  // Must be cleared before RewardCoins: its Close would be refused while a reward is pending.
  pending_reward_ = {};
  RewardCoins();
}

void PopupController::Close(bool playSound) {
  if (rewardPending() || adState == AdState::Show) return;
  if (playSound) PlayClick();
  CanvasReferences* canvas = HouseCanvas();
  if (canvas) {
    if (!multiPopUp) canvas->popupActive = false;
    canvas->ActivateNoDecorateGroup();
  }
  switch (popupType) {
    case Popups::BonusCoins:
      if (canvas) {
        if (CoinsBar* bar = CoinsBar::Instance()) {
          engine::Vector2 at = engine::RectTransform::FrameOf(gameObject()).origin;
          engine::Camera* camera = World::Instance()->HouseCamera();
          bar->AddCoins(bonusCoinsReward, camera ? camera->ScreenToWorldPoint({at.x, at.y, 0}) : engine::Vector3{});
        }
        if (SavedData::GetInt("FirstBonusCoins", 0) == 0) SavedData::SetInt("FirstBonusCoins", 1);
      }
      break;
    case Popups::WatchAdGetCoins:
      // The postcard game closes its own popup; returning here skips the Destroy at the end.
      if (auto* game = dynamic_cast<IPostcardPopupOwner*>(postcardGame.get())) {
        game->CloseWatchAddPopUp();
        return;
      }
      break;
    case Popups::PrivacyPolicy:
      gameObject()->SetActive(false);
      break;
    case Popups::Shop:
      if (canvas) canvas->ShopClose();
      break;
    case Popups::Games:
      if (canvas) canvas->GamesClose();
      break;
    case Popups::ChristmasTree:
      if (auto* tree = ChristmasController(true)) {
        HidePanel(tree->calendarPopupObject());
        HidePanel(tree->treePopupObject());
      }
      break;
    case Popups::AdventCalendar:
      if (auto* calendar = ChristmasController(false)) HidePanel(calendar->calendarPopupObject());
      break;
    default:
      break;
  }
  // Popups that live on are at most hidden by the cases above, and one tied to a postcard game is
  // left to that game.
  if (!LivesOn(popupType) && !postcardGame) engine::Destroy(gameObject());
}

void PopupController::ButtonPress() {
  PlayClick();
  // Unlike Close, this runs no steps for the kind and does not wait for an ad or a pending reward.
  auto destroy = [this] {
    // A popup the button removes gives the room back as closing does, so the house does not stay blocked.
    if (CanvasReferences* canvas = HouseCanvas()) {
      if (!multiPopUp) canvas->popupActive = false;
      canvas->ActivateNoDecorateGroup();
    }
    engine::Destroy(gameObject());
  };
  switch (popupType) {
    case Popups::AdToSkipMatching:
      if (auto* m = dynamic_cast<IMachineCountdown*>(machine.get()); m && m->countdown()) {
        Timer* countdown = m->countdown();
        // Both values move by the same span so that they agree: a skip of 10 minutes would set the
        // target 10 minutes earlier and take 600 seconds off the remaining time.
        countdown->targetTime = countdown->targetTime.AddMinutes(-MACHINE_SKIP_MINUTES);
        countdown->remainingTime -= static_cast<float>(MACHINE_SKIP_MINUTES * 60);
      }
      destroy();
      break;
    case Popups::AdSkipEggHatching:
      if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("speed_up_egg");
      // The popup stays: its Update has to see the end of the ad and pay for it.
      ShowAd(Pipwick::AdLocation::KEYWORD_PURCHASE_TIME_LIMIT);
      break;
    case Popups::AdSkipPlantGrowing:
      ShowAd(Pipwick::AdLocation::KEYWORD_PURCHASE_TIME_LIMIT);
      break;
    case Popups::BonusCoins:
      Close(true);
      engine::Destroy(gameObject());
      break;
    case Popups::WatchAdGetCoins:
      if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("get_coins");
      ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER);
      break;
    case Popups::PrivacyPolicy:
      Close(true);
      break;
    default:
      destroy();
      break;
  }
}

// WinAd popups come to their ad through here, since ButtonPress has no case for that kind and
// would destroy the popup.
void PopupController::ButtonPressWatchAdToGetCoins() {
  PlayClick();
  if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("get_coins");
  ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER);
}

void PopupController::ShowAd(const Pipwick::AdLocationKeyword& adLocation) {
  if (adState == AdState::Show) return;
  // When no ad can be shown adState keeps its value, so the button can be pressed again and Close
  // still works.
  if (Pipwick::AdServices::ShowAd(adLocation)) adState = AdState::Show;
  else engine::Log::Info("PopupController::ShowAd: no ad at " + adLocation.keyword() + "; the popup stays open");
}

void PopupController::InitPopupData(const RewardData& data) {
  if (score) score->text = std::to_string(data.score);
  if (highscore) highscore->text = std::to_string(data.highscore);
  if (coinsCollected) coinsCollected->text = std::to_string(data.coinsCollected);
  if (giftImage) giftImage->sprite = data.giftSprite;
}

// Payment goes to the first place found: the postcard game, then the jumper or basketball game,
// then the counter of the current scene, then saved data.
void PopupController::RewardCoins() {
  engine::Vector3 here = transform()->position();
  if (auto* game = dynamic_cast<IPostcardPopupOwner*>(postcardGame.get())) {
    if (CoinsBar* bar = game->gameCoinsBar()) bar->AddCoins(watchAdCoinReward, here);
    Close(false);
    return;
  }
  for (engine::Component* owner : {jumperGame.get(), basketballGame.get()})
    if (auto* game = dynamic_cast<IMinigamePopupOwner*>(owner)) {
      if (CoinsBar* bar = game->gameCoinsBar()) bar->AddCoins(watchAdCoinReward, here);
      return;
    }
  CoinsBar* bar = CoinsBar::Instance();
  // With 20 coins saved and a watchAdCoinReward of 50, the key goes to 70.
  if (!bar) {
    // No counter here: the house pays it out when it next loads. Rewards not yet paid add up.
    SavedData::SetInt("CoinsFromWinAd", SavedData::GetInt("CoinsFromWinAd", 0) + watchAdCoinReward);
    return;
  }
  engine::Vector2 at = engine::RectTransform::FrameOf(gameObject()).origin;
  World* world = World::Instance();
  engine::Camera* camera = world ? world->HouseCamera() : engine::Camera::main();
  // The bar is given the wait, so the popup can close at once. It comes on top of the delay
  // already spent in DelayedCoinReward.
  bar->AddCoinsWithDelay(static_cast<float>(COIN_REWARD_DELAY), watchAdCoinReward,
                         camera ? camera->ScreenToWorldPoint({at.x, at.y, 0}) : here);
  Close(false);
}

void PopupController::SkipEggHatchTimer(int min) {
  if (AnimalBabyBehaviour* egg = abb.get()) {
    if (Timer* countdown = HatchCountdown(egg)) {
      // Skips add up: 30 minutes skipped before and a min of 15 give 45. The total, not the step,
      // is set on the countdown and saved under the pet's id.
      int minutes = min + countdown->skipMinutes();
      countdown->SetSkipMinutes(minutes);
      int id = egg->animalData ? egg->animalData->id : 0;
      SavedData::SetInt(PetKeys::EggSkipMinutes(id), minutes);
    }
  }
  Close(false);
}

void PopupController::SkipPlatGrowingTimer() {
  if (auto* garden = dynamic_cast<IToyGarden*>(toyGarden.get())) garden->SkipTimer();
  Close(false);
}

void PopupController::SetAnimalBaby(AnimalBabyBehaviour* egg) {
  // A null egg only clears the link, so a later skip has nothing to act on; pictures and countdown
  // keep what they had.
  abb = egg;
  if (!egg) return;
  if (speedUp) speedUp->Init(HatchCountdown(egg));
  AnimalManager* manager = AnimalManager::Instance();
  if (!manager) return;
  // The catalogue gives one picture for the egg's key, and every set image gets it. This comes
  // last since the countdown needs no catalogue.
  std::string picture = manager->GetAnimalData(egg->animalKey()).eggSprite;
  for (auto& image : eggs)
    if (image) image->sprite = picture;
}

void PopupController::SetGardenPlantType(engine::Component* garden, GardenPlantType gardenPlantType) {
  engine::Log::Info("set " + GardenPlantTypeName(gardenPlantType) + " images");
  // SkipPlatGrowingTimer acts on this garden, so it has to be set before the ad is paid.
  toyGarden = garden;
  if (auto* panel = gameObject()->GetComponentInChildren<IPlantSkipUI>(true)) panel->Init(garden);
}

bool PopupController::InvokeAction(const std::string& method) {
  // Close and CloseSilently differ only in the click sound; an unknown name changes nothing and
  // returns false.
  if (method == "ButtonPress") ButtonPress();
  else if (method == "ButtonPressWatchAdToGetCoins") ButtonPressWatchAdToGetCoins();
  else if (method == "Close") Close(true);
  else if (method == "CloseSilently") Close(false);
  else return false;
  return true;
}
