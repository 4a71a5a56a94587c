#include "minigames/basketball/basketball_game_controller.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "shell/global_variables.h"

using Pipwick::SavedData;

void BasketballGameController::Load(const engine::Values& v) {
  v.Get("coinsBar", coinsBar);
  v.Get("popupWatchAd", popupWatchAd);
  v.Get("popupPayCoins", popupPayCoins);
  v.Get("popupWin", popupWin);
  v.Get("popupLose", popupLose);
  v.Get("coinTemplate", coinTemplate_);
  v.Get("coinCanvas", coinCanvas_);
}

void BasketballGameController::OnDestroy() { MinigameInstance<BasketballGameController>::Clear(this); }

void BasketballGameController::Start() {
  MinigameInstance<BasketballGameController>::Set(this);
  startCoins = SavedData::GetInt(HandoverKeys::COINS, 0);
  if (coinsBar) {
    coinsBar->value = startCoins;
    coinsBar->UpdateText();
  }
  state = BasketballGameState::Intro;
  StartFrame();
}

void BasketballGameController::Update() {
  if (exitDue()) {
    StepExit();
    return;
  }
  if (state == BasketballGameState::WatchAdToContinue && revive_.waiting()) {
    std::optional<bool> completed = revive_.Poll();
    if (!completed) return;
    if (*completed) {
      PartialRestart();
      Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
    } else {
      Lose();
    }
  }
}

void BasketballGameController::ExitGame() {
  if (!ExitBegun()) {
    state = BasketballGameState::Exit;
    CancelPendingFirstInteraction();
  }
  LoadHome();
}

void BasketballGameController::CancelPendingFirstInteraction() {}

void BasketballGameController::LoadHome() {
  Play(Sounds::ButtonClick);
  BeginExit(false);
}

void BasketballGameController::Restart() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  HidePopup(popupWin.get());
  HidePopup(popupLose.get());
  RestartGame();
}

void BasketballGameController::RestartGame() {
  startCoins = coinsBar ? coinsBar->value : SavedData::GetInt(HandoverKeys::COINS, 0);
  coinsPaidForContinues = 0;
  levelsReached = 0;
  ReplayLevelIntro();
}

void BasketballGameController::ReplayLevelIntro() { state = BasketballGameState::Intro; }

void BasketballGameController::OnRunLost() {
  if (ExitBegun()) return;
  state = BasketballGameState::Lose;
  ShowWatchAdPopUp();
}

void BasketballGameController::OnLevelWon() {
  if (ExitBegun()) return;
  state = BasketballGameState::Win;
  OpenPopup(popupWin.get());
  if (popupWin) popupWin->InitPopupData(CreateRewardData());
}

void BasketballGameController::ShowWatchAdPopUp() {
  if (ExitBegun()) return;
  ShowContinueOffer(popupWatchAd.get(), popupPayCoins.get());
}

void BasketballGameController::ShowAd() {
  if (ExitBegun()) return;
  state = BasketballGameState::WatchAdToContinue;
  revive_.Show("revive_in_basketball");
}

void BasketballGameController::PayCoinsToContinue() {
  if (ExitBegun()) return;
  if (!PayContinuePrice(coinsBar.get())) return;
  coinsPaidForContinues += GlobalVariables::minigame_continue_price();
  PartialRestart();
}

void BasketballGameController::UserCancelWatchAdPopUp() {
  if (ExitBegun()) return;
  Lose();
}

void BasketballGameController::Lose() {
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  if (popupLose) {
    OpenPopup(popupLose.get());
    popupLose->InitPopupData(CreateRewardData());
  }
  Play(Sounds::JumperFallDown);
  state = BasketballGameState::Lose;
}

void BasketballGameController::PartialRestart() {
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  ReplayLevelIntro();
}

RewardData BasketballGameController::CreateRewardData() {
  RewardData data;
  data.score = levelsReached;
  data.highscore = SavedData::GetInt(HandoverKeys::BASKETBALL_HIGHSCORE, 0);
  int balance = coinsBar ? coinsBar->value : SavedData::GetInt(HandoverKeys::COINS, 0);
  data.coinsCollected = balance + coinsPaidForContinues - startCoins;
  data.skinName = runSkin;
  return data;
}

bool BasketballGameController::InvokeAction(const std::string& method) {
  if (method == "ExitGame") ExitGame();
  else if (method == "LoadHome") LoadHome();
  else if (method == "Restart") Restart();
  else if (method == "ShowAd") ShowAd();
  else if (method == "PayCoinsToContinue") PayCoinsToContinue();
  else if (method == "UserCancelWatchAdPopUp") UserCancelWatchAdPopUp();
  else return false;
  return true;
}
