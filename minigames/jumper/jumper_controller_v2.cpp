/*
 * Runs everything around the climb itself: the coins and lives taken over at the start, the answer
 * to a fall, the result popups and the way out. Each frame either steps an exit that is due, or
 * polls a pending revive ad and then steps the play. A fall spends a life or opens the continue
 * offer, whose outcomes lead to PartialRestart or Lose. Player actions, falls and wins are dropped
 * once ExitBegun() is true.
 */
#include "minigames/jumper/jumper_controller_v2.h"

#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/room_items/items_display.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/frame/life_icons.h"

using Pipwick::SavedData;

void JumperControllerV2::Load(const engine::Values& v) {
  v.Get("coinsBar", coinsBar);
  v.Get("lives", lives);
  v.Get("watchAdPopUp", watchAdPopUp);
  v.Get("payCoinsPopUp", payCoinsPopUp);
  v.Get("winPopUp", winPopUp);
  v.Get("losePopUp", losePopUp);
  v.Get("backButton", backButton);
  v.Get("coinTemplate", coinTemplate_);
  v.Get("coinCanvas", coinCanvas_);
  v.Get("giftBoxSprite", giftBoxSprite);
  v.Get("coinBagSprite", coinBagSprite);
  LoadPlay(v);
}

void JumperControllerV2::Awake() { MinigameInstance<JumperControllerV2>::Set(this); }
void JumperControllerV2::OnDestroy() { MinigameInstance<JumperControllerV2>::Clear(this); }

void JumperControllerV2::Start() {
  if (coinsBar) {
    coinsBar->value = SavedData::GetInt(HandoverKeys::COINS, 0);
    coinsBar->UpdateText();
  }
  minigameLevel = SavedData::GetInt(HandoverKeys::MINIGAME_LEVEL, 0);
  notGiftLevel = SavedData::GetInt(HandoverKeys::MINIGAME_JUMPER_NOT_GIFT_LEVEL, 0);
  jumperPlatforms = SavedData::GetInt(HandoverKeys::JUMPER_PLATFORMS, 0);
  livesRemaining = LifeIcons::StartLives(lives);
  StartPlay();
  StartFrame();
}

bool JumperControllerV2::ExitBegun() const {
  // goBack covers the time of the fade, when state is not yet EXIT, and also the result panel,
  // which raises goBack directly.
  return MinigameController::ExitBegun() || goBack || state == JumperState::EXIT;
}

void JumperControllerV2::Update() {
  if (exitDue()) {
    StepExit();
    return;
  }
  if (state == JumperState::WATCH_AD_TO_CONTINUE && revive_.waiting()) {
    std::optional<bool> completed = revive_.Poll();
    // No result yet means the ad has not ended; returning here also holds the play still, since
    // StepPlay is skipped.
    if (!completed) return;
    if (*completed) {
      PartialRestart();
      Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
    } else {
      HidePopup(watchAdPopUp.get());
      HidePopup(payCoinsPopUp.get());
      Lose();
    }
  }
  StepPlay();
}

void JumperControllerV2::Back() {
  if (ExitBegun()) return;
  goBack = true;  // stops the arrows at once
  goingBack = true;
  Play(Sounds::ButtonClick);
  FadeToBlack();
}

void JumperControllerV2::OnFadedOut() {
  MinigameController::OnFadedOut();
  state = JumperState::EXIT;
}

void JumperControllerV2::Restart() {
  if (ExitBegun()) return;
  retry = true;
  Play(Sounds::ButtonClick);
  state = JumperState::EXIT;
  SetNextScene(Scenes::Jumper);
  ExitWithoutFade();
}

void JumperControllerV2::RunEnded() {
  // Fall calls this before it takes a life, so a count of 1 means that no spare life is left and
  // the offer comes next.
  if (backButton && (Pipwick::AdServices::RewardedAdsEnabled() || livesRemaining <= 1)) backButton->SetActive(false);
}

void JumperControllerV2::Fall() {
  if (ExitBegun()) return;
  isGameOverComplete = true;  // the game-over handling of this fall has run
  RunEnded();
  // With three lives the count drops to 2 and lives[2], the last icon, fades. At 1 the count is
  // left alone, so after a watched or paid continue the next fall opens the offer again.
  if (livesRemaining > 1) {
    state = JumperState::GAMEOVER;
    livesRemaining--;
    engine::Ref<JumperControllerV2> self = this;
    engine::Ref<engine::Image> icon =
        livesRemaining < static_cast<int>(lives.size()) ? lives[static_cast<size_t>(livesRemaining)] : nullptr;
    StartCoroutine(LifeIcons::Fade(icon, [self] {
      // The fade ends later, when the controller may be gone or the player may have left, so both
      // are checked again.
      if (self && !self->ExitBegun()) self->PartialRestart();
    }));
    return;
  }
  ShowWatchAddPopUp();
}

void JumperControllerV2::ShowWatchAddPopUp() {
  if (ExitBegun()) return;
  state = JumperState::FAILED;
  ShowContinueOffer(watchAdPopUp.get(), payCoinsPopUp.get());
}

void JumperControllerV2::ShowAd() {
  if (ExitBegun()) return;
  revive_.Show("revive_in_jumper");
  state = JumperState::WATCH_AD_TO_CONTINUE;
}

void JumperControllerV2::PayCoinsToContinue() {
  if (ExitBegun()) return;
  if (!PayContinuePrice(coinsBar.get())) return;
  PartialRestart();
}

void JumperControllerV2::UserHideWatchAddPopUp() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  HidePopup(watchAdPopUp.get());
  HidePopup(payCoinsPopUp.get());
  Lose();
}

void JumperControllerV2::Lose() {
  OpenPopup(losePopUp.get());
  if (losePopUp) losePopUp->InitPopupData(CreateRewardData());
  state = JumperState::GAMEOVER;
}

void JumperControllerV2::Win() {
  if (ExitBegun()) return;
  state = JumperState::WIN;
  RunEnded();
  OpenPopup(winPopUp.get());
  if (winPopUp) winPopUp->InitPopupData(CreateRewardData());
}

void JumperControllerV2::CollectCoin(int amount, engine::Vector3 at) {
  coinsCollected += amount;
  if (coinsBar) coinsBar->AddCoins(amount, at);
  else CoinsBar::AddCoins(amount, true);
}

// Shared by a spent life, a watched ad and a paid continue; in the first case no offer was opened
// for this fall.
void JumperControllerV2::PartialRestart() {
  HidePopup(watchAdPopUp.get());
  HidePopup(payCoinsPopUp.get());
  state = JumperState::CONTINUE;
  SetPetBack();
}

RewardData JumperControllerV2::CreateRewardData() {
  RewardData data;
  score = RowsClimbed();
  data.score = score;
  int highscore = SavedData::GetInt(HandoverKeys::JUMPER_HIGHSCORE_V2, 0);
  // A gridTotalIndex of 57 gives a score of 50; over a saved 40 it is stored and returned as the
  // new best, while an equal score writes nothing.
  if (score > highscore) {
    highscore = score;
    SavedData::SetInt(HandoverKeys::JUMPER_HIGHSCORE_V2, highscore);
  }
  data.highscore = highscore;
  data.coinsCollected = coinsCollected;
  // The picture of what the gift row gave; before it, of what it would give.
  bool box = giftCollected || (!coinBagCollected && ItemsDisplay::hasClaimableGifts());
  // Without a collected gift, a coin bag already taken decides the picture, even if a gift could
  // be claimed now.
  data.giftSprite = box ? giftBoxSprite : coinBagSprite;
  return data;
}

// Returns true for a known name even if its handler did nothing because an exit had begun.
bool JumperControllerV2::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "Restart") Restart();
  else if (method == "ShowAd") ShowAd();
  else if (method == "PayCoinsToContinue") PayCoinsToContinue();
  else if (method == "UserHideWatchAddPopUp") UserHideWatchAddPopUp();
  else if (method == "ShowWatchAddPopUp") ShowWatchAddPopUp();
  else return false;
  return true;
}
