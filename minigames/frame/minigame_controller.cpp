/*
 * Runs the start and exit that mini-game scenes share. An exit passes from `BeginExit` through the
 * fade to `OnFadedOut`, which here only sets flags; `StepExit`, polled each frame, then asks for
 * the interstitial, waits for it and calls `LoadNextScene`. `exitDue_`, `showingAd` and `loaded_`
 * keep the exit's position between frames.
 */
#include "minigames/frame/minigame_controller.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "shell/audio/sound_controller.h"
#include "shell/scenes/scene_transition_manager.h"

using Pipwick::AdServices;

void MinigameController::Play(Sounds sound) {
  if (auto* sounds = SoundController::instance()) {
    sounds->PlaySound(sound);
  } else {
    engine::Log::Warning("MinigameController: no SoundController to play " + SoundsName(sound));
  }
}

void MinigameController::StartFrame() {
  Pipwick::GoogleAnalytics::TrackPageview(info().pageView);
  PlayStartMusic(info().music);
  if (SceneTransitionManager* fade = SceneTransitionManager::instance()) fade->FadeIn();
}

bool MinigameController::BeginExit(bool playClick) {
  if (ExitBegun()) return false;
  // Marked before the sound and the fade, because without a cover `FadeToBlack` reaches
  // `OnFadedOut` within this same call.
  goingBack = true;
  if (playClick) Play(Sounds::ButtonClick);
  FadeToBlack();
  return true;
}

void MinigameController::FadeToBlack() {
  SceneTransitionManager* fade = SceneTransitionManager::instance();
  if (!fade) {
    OnFadedOut();
    return;
  }
  engine::Ref<MinigameController> self = this;
  fade->FadeOut([self] {
    if (self) self->OnFadedOut();
  });
}

void MinigameController::OnFadedOut() {
  goBack = true;
  exitDue_ = true;
}

bool MinigameController::StepExit() {
  if (loaded_) return true;
  if (!exitDue_) return false;
  if (!showingAd) {
    if (!Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END)) {
      LoadNextScene();
      return true;
    }
    showingAd = true;
    return false;
  }
  // Any state but these two counts as the ad still running, so the check is repeated next frame.
  if (AdServices::state != AdServices::STATE_ENABLED && AdServices::state != AdServices::STATE_DISABLED) return false;
  showingAd = false;
  LoadNextScene();
  return true;
}

void MinigameController::LoadNextScene() {
  if (loaded_) return;
  // Set before the save and the load, so a further call returns at the guard above.
  loaded_ = true;
  exitDue_ = true;
  Pipwick::SavedData::Save();
  engine::SceneManager::LoadScene(static_cast<int>(next_));
}

void MinigameController::OnApplicationPause(bool paused) {
  if (paused) Pipwick::SavedData::Save();
}
