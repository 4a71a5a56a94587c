/*
 * Runs one round of the game, from reading the saved progress to leaving the scene. Init sets up
 * the level, CollectedBubble counts toward the goal and leads to Win, and the wheel that Win opens
 * ends in OpenWinPopUp, which hands out the seed pack. Back starts the fade, after which
 * OnFadedOut and Update finish the exit. The shared `state` decides which of these calls still
 * have an effect, so it is set before anything slow such as the fade begins.
 */
#include "minigames/bubble_shooter/game_manager.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/room_items/items_display.h"
#include "minigames/bubble_shooter/bubble_generator.h"
#include "minigames/bubble_shooter/play_rules.h"
#include "minigames/bubble_shooter/progress_bar.h"
#include "minigames/frame/gift_list_append.h"
#include "minigames/frame/handover_keys.h"
#include "shell/audio/sound_controller.h"
#include "shell/session_data.h"

using Pipwick::SavedData;

namespace BubbleShooter {

void GameManager::Load(const engine::Values& v) {
  v.Get("ambience", ambience);
  v.Get("winSound", winSound);
  v.Get("progressBar", progressBar);
  v.Get("popUpWin", popUpWin);
  v.Get("popUpSpinningWheel", popUpSpinningWheel);
  v.Get("giftImage", giftImage);
  v.Get("seedPacks", seedPacks);
}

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
  // Without this check, a duplicate whose Start still ran would start a second ambience loop and
  // initialise the field again.
  if (!duplicate_) Init();
}

void GameManager::Init() {
  collectedStars = 0;
  // This must be read before the bar and the field are initialised below, since both depend on
  // CurrentLevel(). A saved 3 gives level 4 and a goal of 400.
  completedLevels = LoadedLevelFromSaved(SavedData::GetInt(HandoverKeys::BUBBLE_SHOOTER_COMPLETED_LEVELS, 0));
  if (ambience) {
    if (auto* sounds = SoundController::instance()) sounds->PlayLoopSound(ambience, false, 0, 1);
  }
  state = GameState::STARTING;
  Invoke("Gameplay", [this] {
    if (state != GameState::EXIT) state = GameState::GAMEPLAY;
  }, STARTING_SECONDS);
  if (progressBar) progressBar->Init(GetRequiredBubblesForLevel());
  if (auto* field = BubbleGenerator::Instance()) field->Init(CurrentLevel());
  StartFrame();
}

// The namespace qualifier is needed: inside the class the plain name finds this member, which
// takes no argument.
int GameManager::GetRequiredBubblesForLevel() const { return BubbleShooter::GetRequiredBubblesForLevel(CurrentLevel()); }

bool GameManager::ExitBegun() const { return MinigameController::ExitBegun() || state == GameState::EXIT; }

void GameManager::Back() {
  if (ExitBegun()) return;
  // Set before the fade, so that a second Back, a late bubble or DebugWin returns early while the
  // screen darkens.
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

void GameManager::CollectedBubble() {
  if (state == GameState::WIN || state == GameState::EXIT) return;
  collectedStars++;
  if (progressBar) progressBar->ActivateStar(collectedStars);
  // Equality is enough because the count rises by one per call and the guard above stops it after
  // the win: on level 1 the 100th bubble wins and the 101st is ignored.
  if (collectedStars == GetRequiredBubblesForLevel()) Win();
}

void GameManager::CollectCoin() { CoinsBar::AddCoins(1, true); }

void GameManager::LevelWon() {
  // From here on CurrentLevel() is the next level, so after level 1 is won the goal already reads
  // 400 instead of 100.
  completedLevels = CurrentLevel();
  SavedData::SetInt(HandoverKeys::BUBBLE_SHOOTER_COMPLETED_LEVELS, completedLevels);
  if (SavedData::GetInt(HandoverKeys::TOY_GARDEN_MINIGAME_UNLOCK, 0) != 0) return;
  if (ItemsDisplay* items = ItemsDisplay::instance()) {
    // In a scene that holds the room's item list, the garden must be one of its items.
    if (!items->GetToyByName(HandoverKeys::BUBBLE_SHOOTER_GIFT)) return;
  } else {
    // The game's own scene never holds the house's list: the house takes the record up at its next start.
    engine::Log::Warning("BubbleShooter - ItemsDisplay has no instance");
  }
  if (AppendGiftRecord(HandoverKeys::BUBBLE_SHOOTER_GIFT)) SavedData::SetInt(HandoverKeys::TOY_GARDEN_MINIGAME_UNLOCK, 1);
}

void GameManager::Win() {
  // Progress is recorded before the wheel opens, so the level counts even if the player leaves
  // without waiting for the reward.
  LevelWon();
  state = GameState::WIN;
  if (popUpSpinningWheel) popUpSpinningWheel->SetActive(true);
  if (winSound) {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(winSound);
  }
}

void GameManager::DebugWin() {
  // Each LevelWon call moves completedLevels on by one, so without this guard a repeated call
  // would complete further levels.
  if (state == GameState::WIN || ExitBegun()) return;
  Win();
}

void GameManager::OpenWinPopUp(int plant) {
  wonPlant = plant;
  const std::string key = HandoverKeys::SeedPack(plant);
  // The saved count grows by one per call, so this method must run once per spin. The session
  // value below holds just the latest plant.
  SavedData::SetInt(key, SavedData::GetInt(key, 0) + 1);
  SessionData::SetInt(HandoverKeys::MINIGAME_SEED_PACK, plant);
  if (giftImage) {
    // With 4 pictures, plant 3 shows entry 2, while plant 5 gives -1, which blanks the sprite and
    // disables the image.
    const int picture = SeedPackPicture(plant, static_cast<int>(seedPacks.size()));
    giftImage->sprite = picture >= 0 ? seedPacks[picture] : std::string();
    giftImage->SetEnabled(picture >= 0);
  }
  if (popUpWin) popUpWin->SetActive(true);
  if (popUpSpinningWheel) popUpSpinningWheel->SetActive(false);
}

// True means the name was recognised, even if the called method returned early and did nothing.
bool GameManager::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "DebugWin") DebugWin();
  else return false;
  return true;
}

}  // namespace BubbleShooter
