#include "minigames/hats/postcard_controller.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/ui/popup_controller.h"
#include "house/world.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "shell/house_services.h"

using Pipwick::SavedData;

void PostcardController::Load(const engine::Values& v) {
  v.Get("coinsBar", coinsBar);
  v.Get("watchAdPopUp", watchAdPopUp);
  v.Get("stickerCount", stickerCount);
  v.Get("coinTemplate", coinTemplate_);
  v.Get("coinCanvas", coinCanvas_);
}

void PostcardController::Awake() {
  MinigameInstance<PostcardController>::Set(this);
  HouseServices::Set(HouseServices::hatDecoration, this);
}

void PostcardController::OnDestroy() { MinigameInstance<PostcardController>::Clear(this); }

void PostcardController::Start() {
  stickerLocks.clear();
  for (int i = 5; i < stickerCount; ++i) stickerLocks.push_back(SavedData::GetInt(HandoverKeys::StickerLocks(i), 0));
  StartFrame();
}

void PostcardController::Update() {
  if (exitDue()) StepExit();
}

void PostcardController::Back() {
  if (ExitBegun()) return;
  showingAd = Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  BeginExit();
}

void PostcardController::Done() {
  if (ExitBegun()) return;
  renderHat = true;
  if (!selectedHat.empty()) SavedData::SetInt(HandoverKeys::SelectedHat(selectedHat), 1);
  Back();
}

void PostcardController::SendTo(const std::string& animalKey) {
  if (ExitBegun()) return;
  World::recipientAnimalKey = animalKey;
  Done();
}

void PostcardController::OpenHatChoice() {
  if (!coinsBar) return;
  coinsBar->value = SavedData::GetInt(HandoverKeys::COINS, 0);
  coinsBar->UpdateText();
}

void PostcardController::CloseWatchAddPopUp() {
  if (watchAdPopUp) {
    watchAdPopUp->ResetScale();
    HidePopup(watchAdPopUp.get());
  }
  inputBlocked = false;
}

bool PostcardController::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "Done") Done();
  else if (method == "OpenHatChoice") OpenHatChoice();
  else return false;
  return true;
}
