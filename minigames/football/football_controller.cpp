/*
 * Handles the frame around the football play: loading its settings, choosing and starting a level,
 * routing taps, and ending a level in a win, a loss or a revive. Awake picks the level and loads
 * it; Start then sets up lives, enemies and players from what was loaded. The win, loss and ad
 * paths do nothing once an exit has begun, so no popup or save follows the player out.
 */
#include "minigames/football/football_controller.h"
#include "minigames/trophies/football_trophies.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"
#include "house/ui/popup_controller.h"
#include "minigames/football/football_music_handler.h"
#include "minigames/football/football_pitch.h"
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
  v.Get("trophies", trophies);
  v.Get("allLevels", allLevels);
  v.Get("winParticles", winParticles);
  v.Get("enemy", enemyTemplate);
  v.Get("homeButton", homeButton);
  v.Get("levelText", levelText);
  v.Get("cameraSpeed", cameraSpeed);
  std::string ease;
  // A name that cannot be parsed falls back to OutExpo with a warning; without the field the
  // current ease stays.
  if (v.Get("cameraEaseType", ease) && !engine::ParseEase(ease, cameraEaseType)) {
    engine::Log::Warning("FootballController: unknown cameraEaseType \"" + ease + "\", easing out exponentially");
    cameraEaseType = engine::Ease::OutExpo;
  }
}

void FootballController::Awake() {
  MinigameInstance<FootballController>::Set(this);
  FillSkinList();
  // The choice has to precede LoadLevel, which instantiates the level chosen here.
  LevelSelection();
  LoadLevel();
}
void FootballController::OnDestroy() { MinigameInstance<FootballController>::Clear(this); }

void FootballController::Start() {
  footballWins = SavedData::GetInt(HandoverKeys::FOOTBALL_WINS, 0);
  lastRandomLevel = SavedData::GetInt(HandoverKeys::LAST_FOOTBALL_RANDOM_LEVEL, 0);
  livesRemaining = LifeIcons::StartLives(lives);
  StartFrame();
  if (auto* music = FootballMusicHandler::instance()) music->SetUp(false);
  // Without an active player there is no level to search, so enemies, players and skins are left
  // out.
  if (activePlayer) {
    FindEnemies();
    FindPlayers();
    SetAnimalSkins();
  }
}

void FootballController::Update() {
  // While control is off, taps go to the additional check. Otherwise only a first touch that began
  // this frame counts, so a held finger does not trigger again.
  if (!canControl)
    CheckForAditionalInput();
  else if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
    CheckForMainInput(engine::Input::GetTouch(0).position);
  CheckForInterstitial();
  Ball* ball = Ball::instance();
  // A free ball is drawn four orders above the active player: a player at 10 puts it at 14.
  if (ball && !ball->taken && activePlayer)
    if (engine::Renderer* r = activePlayer->SortedRenderer()) ball->UpdateSorting(r->sortingOrder + 4);
}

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
  // The event is sent only when the first launch version is known, that is above 0; the ad is
  // shown either way.
  if (SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent("revive_in_football");
  // The ad may finish after this controller is gone, so the callback holds a reference and tests
  // it.
  engine::Ref<FootballController> self = this;
  AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_PURCHASE_LIVE, [self](bool completed) {
    if (self) self->OnAdFinished(completed);
  });
}

void FootballController::OnAdFinished(bool completed) {
  // Checks for an exit again, as one may have begun while the ad was running.
  if (!completed || ExitBegun()) return;
  Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
  HidePopup(watchAdToContinuePopUp.get());
  ContinueLevel();
}

void FootballController::HideShowAdPanel() {
  if (ExitBegun()) return;
  engine::Log::Info("Hiding show ad panel");
  Play(Sounds::ButtonClick);
  HidePopup(watchAdToContinuePopUp.get());
  OpenPopup(losePopUp.get());
}

void FootballController::LevelLost() {
  if (ExitBegun()) return;
  state = FootballGameState::Lost;
  if (!AdServices::RewardedAdsEnabled() && livesRemaining > 0) {
    // The count drops first because it then serves as the index of the icon to hide: from 3 lives
    // it becomes 2, and icon 2 goes.
    livesRemaining--;
    LifeIcons::Hide(lives, livesRemaining);
    ContinueLevel();
    // Set after ContinueLevel so that taps are off whatever that call leaves behind.
    canControl = false;
    return;
  }
  // Reached with rewarded ads enabled, whatever the life count, or with them disabled and no life
  // left.
  if (AdServices::RewardedAdsEnabled()) {
    engine::Log::Info("Activating watch ad popup");
    OpenPopup(watchAdToContinuePopUp.get());
  } else {
    engine::Log::Info("Showing game over panel");
    OpenPopup(losePopUp.get());
  }
}

void FootballController::LevelWon() {
  if (ExitBegun()) return;
  // Counts from the wins read when the level was chosen, not from the saved value, so a repeated
  // call with the same playerWins of 7 saves 8 again instead of 9.
  footballWins = playerWins + 1;
  SavedData::SetInt(HandoverKeys::FOOTBALL_WINS, footballWins);
  state = FootballGameState::Won;
  if (homeButton) homeButton->SetActive(true);
  ShowTrophyInWinPanel();
  OpenPopup(winPopUp.get());
  SavedData::SetInt(HandoverKeys::SCROLL_TO_FOOTBALL_TROPHY, 1);
}

// Static, so a coin can be banked without a controller. A missing entry counts as 0; 5 saved and 3
// picked up give 8.
void FootballController::AddCoin(int amount) {
  SavedData::SetInt(HandoverKeys::COINS_FROM_FOOTBALL, SavedData::GetInt(HandoverKeys::COINS_FROM_FOOTBALL, 0) + amount);
}


// True means that the name is known, even when the called method returned early because an exit
// had begun.
bool FootballController::InvokeAction(const std::string& method) {
  if (method == "BackToMenu") BackToMenu();
  else if (method == "TryShowRewardedAd") TryShowRewardedAd();
  else if (method == "HideShowAdPanel") HideShowAdPanel();
  else if (method == "Reload") Reload();
  else return false;
  return true;
}
