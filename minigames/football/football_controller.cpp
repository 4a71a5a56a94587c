#include "minigames/football/football_controller.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/content.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/frame/life_icons.h"

using Pipwick::AdServices;
using Pipwick::SavedData;

void FootballController::Load(const engine::Values& v) {
  v.Get("lives", lives);
  v.Get("watchAdToContinuePopUp", watchAdToContinuePopUp);
  v.Get("winPopUp", winPopUp);
  v.Get("losePopUp", losePopUp);
  v.Get("allLevels", allLevels);
}

void FootballController::Awake() {
  MinigameInstance<FootballController>::Set(this);
  FillSkinList();
  LevelSelection();
}
void FootballController::OnDestroy() { MinigameInstance<FootballController>::Clear(this); }

void FootballController::Start() {
  footballWins = SavedData::GetInt(HandoverKeys::FOOTBALL_WINS, 0);
  lastRandomLevel = SavedData::GetInt(HandoverKeys::LAST_FOOTBALL_RANDOM_LEVEL, 0);
  livesRemaining = LifeIcons::StartLives(lives);
  StartFrame();
}

void FootballController::Update() { CheckForInterstitial(); }

void FootballController::CheckForInterstitial() {
  if (exitDue()) StepExit();
}

void FootballController::BackToMenu() {
  Play(Sounds::ButtonClick);
  BeginExit(false);
}

void FootballController::TryShowRewardedAd() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("revive_in_football");
  engine::Ref<FootballController> self = this;
  AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_PURCHASE_LIVE, [self](bool completed) {
    if (self) self->OnAdFinished(completed);
  });
}

void FootballController::OnAdFinished(bool completed) {
  if (!completed || ExitBegun()) return;
  Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
  HidePopup(watchAdToContinuePopUp.get());
  ContinueLevel();
}

void FootballController::HideShowAdPanel() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  HidePopup(watchAdToContinuePopUp.get());
  OpenPopup(losePopUp.get());
}

void FootballController::LevelLost() {
  if (ExitBegun()) return;
  if (livesRemaining > 0) {
    livesRemaining--;
    LifeIcons::Hide(lives, livesRemaining);
    ContinueLevel();
    return;
  }
  state = FootballGameState::Lost;
  OpenPopup(AdServices::RewardedAdsEnabled() ? watchAdToContinuePopUp.get() : losePopUp.get());
}

void FootballController::LevelWon() {
  if (ExitBegun()) return;
  state = FootballGameState::Won;
  footballWins = SavedData::GetInt(HandoverKeys::FOOTBALL_WINS, 0) + 1;
  SavedData::SetInt(HandoverKeys::FOOTBALL_WINS, footballWins);
  SavedData::SetInt(HandoverKeys::SCROLL_TO_FOOTBALL_TROPHY, 1);
  OpenPopup(winPopUp.get());
}

void FootballController::AddCoin(int amount) {
  SavedData::SetInt(HandoverKeys::COINS_FROM_FOOTBALL, SavedData::GetInt(HandoverKeys::COINS_FROM_FOOTBALL, 0) + amount);
}

void FootballController::ContinueLevel() { state = FootballGameState::Continue; }

bool FootballController::InvokeAction(const std::string& method) {
  if (method == "BackToMenu") BackToMenu();
  else if (method == "TryShowRewardedAd") TryShowRewardedAd();
  else if (method == "HideShowAdPanel") HideShowAdPanel();
  else return false;
  return true;
}
