/*
 * Chooses which continue popup a lost run opens and takes the coin price. Both offers are scene
 * objects that are switched on and off, so a popup counts as shown only while its parents are
 * active too.
 */
#include "minigames/frame/continue_offer.h"

#include "ads/ad_services.h"
#include "engine/log.h"
#include "house/coins/coins_bar.h"
#include "house/ui/popup_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/global_variables.h"

void OpenPopup(PopupController* popup) {
  if (popup) popup->gameObject()->SetActive(true);
}

void HidePopup(PopupController* popup) {
  if (popup) popup->gameObject()->SetActive(false);
}

bool PopupShown(const PopupController* popup) { return popup && popup->gameObject()->activeInHierarchy(); }

void ShowContinueOffer(PopupController* watchAd, PopupController* payCoins) {
  PopupController* offer = Pipwick::AdServices::RewardedAdsEnabled() ? watchAd : payCoins;
  if (!offer) {
    engine::Log::Warning("ShowContinueOffer: the scene has no continue popup to open");
    return;
  }
  OpenPopup(offer);
}

bool PayContinuePrice(CoinsBar* bar) {
  if (!bar) {
    engine::Log::Warning("PayContinuePrice: no coin counter; the continue is not paid");
    return false;
  }
  // Read once, so the amount compared is the amount taken. At a price of 20, a balance of 20
  // passes and leaves 0, while 19 is refused.
  int price = GlobalVariables::minigame_continue_price();
  if (bar->value < price) {
    bar->CoinsNotEnough();
    return false;
  }
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::Buy);
  bar->RemoveCoins(price);
  return true;
}
