#include "minigames/bubble_shooter/game_manager.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "minigames/frame/gift_list_append.h"
#include "minigames/frame/handover_keys.h"
#include "shell/audio/sound_controller.h"

using Pipwick::SavedData;

namespace BubbleShooter {

void GameManager::Load(const engine::Values& v) { v.Get("ambience", ambience); }

void GameManager::Awake() {
  if (Instance() && Instance() != this) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  MinigameInstance<GameManager>::Set(this);
}

void GameManager::OnDestroy() { MinigameInstance<GameManager>::Clear(this); }

void GameManager::Start() {
  if (!duplicate_) Init();
}

void GameManager::Init() {
  completedLevels = SavedData::GetInt(HandoverKeys::BUBBLE_SHOOTER_COMPLETED_LEVELS, 0);
  if (ambience) {
    if (auto* sounds = SoundController::instance()) sounds->PlayLoopSound(ambience, false, 0, 1);
  }
  state = GameState::GAMEPLAY;
  StartFrame();
}

bool GameManager::ExitBegun() const { return MinigameController::ExitBegun() || state == GameState::EXIT; }

void GameManager::Back() {
  if (ExitBegun()) return;
  state = GameState::EXIT;
  goingBack = true;
  Play(Sounds::ButtonClick);
  FadeToBlack();
}

void GameManager::OnFadedOut() {
  MinigameController::OnFadedOut();
  showingAd = Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  if (!showingAd) LoadNextScene();
}

void GameManager::Update() {
  if (exitDue()) StepExit();
}

void GameManager::CollectCoin() { CoinsBar::AddCoins(1, true); }

void GameManager::LevelWon() {
  if (completedLevels == 0) AppendGiftRecord(HandoverKeys::BUBBLE_SHOOTER_GIFT);
  completedLevels++;
  SavedData::SetInt(HandoverKeys::BUBBLE_SHOOTER_COMPLETED_LEVELS, completedLevels);
}

bool GameManager::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else return false;
  return true;
}

}  // namespace BubbleShooter
