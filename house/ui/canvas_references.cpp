/*
 * Opens and closes the house's menus and popups for the single registered interface. An opener
 * shows a panel or builds a popup from a template, then calls DeactivateNoDecorateGroup; a menu
 * closer hides its panel, calls ActivateNoDecorateGroup and clears popupActive. Nothing here
 * raises that flag: PopupController::OnEnable does, and it also calls ShopClose and
 * DeactivateNoDecorateGroup on this object, so the two classes change the same state. The three
 * watch-ad openers share OpenWatchAdPopup and do their own steps only when it returns a new popup.
 */
#include "house/ui/canvas_references.h"

#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/google_analytics.h"
#include "house/items/item_behaviour.h"
#include "house/items/item_milk_bottle.h"
#include "house/menus/games_manager.h"
#include "house/menus/new_item_notification.h"
#include "house/shop/shop_controller.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/ui/popup_controller.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"

namespace {

// Built on first use, so the slot exists whichever static object or Awake asks for it first.
engine::Ref<CanvasReferences>& InstanceSlot() {
  static engine::Ref<CanvasReferences> slot;
  return slot;
}
engine::ProcessState::Registrar reset("CanvasReferences", [] { InstanceSlot() = nullptr; });

// An unset reference counts as hidden. Only the object's own switch is read, so a panel under an
// inactive parent still counts as shown.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

CanvasReferences* CanvasReferences::Instance() { return InstanceSlot().get(); }

void CanvasReferences::Awake() { InstanceSlot() = this; }

void CanvasReferences::Load(const engine::Values& v) {
  v.Get("canvas", canvas);
  v.Get("uiGamesList", uiGamesList);
  v.Get("gamesManager", gamesManager);
  v.Get("uiShop", uiShop);
  v.Get("gardenPopup", gardenPopup);
  v.Get("imgFade", imgFade);
  v.Get("templatesPopup", templatesPopup);
  v.Get("uiFoodBox", uiFoodBox);
  v.Get("uiMilkBottle", uiMilkBottle);
}

void CanvasReferences::PlayClick() {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick);
}

bool CanvasReferences::MenuOpen() const { return Shown(uiGamesList) || Shown(uiShop); }

ShopController* CanvasReferences::shopController() const {
  if (ShopController* shop = uiShop ? uiShop->GetComponent<ShopController>() : nullptr) return shop;
  World* world = World::Instance();
  return world ? world->shopController.get() : nullptr;
}

// --- Menus ---

void CanvasReferences::GamesOpen() {
  Pipwick::GoogleAnalytics::TrackPageview("Games List");
  if (uiGamesList) uiGamesList->SetActive(true);
  if (gamesManager) gamesManager->ActivateGameList();
  DeactivateNoDecorateGroup();
  PlayClick();
}

void CanvasReferences::GamesClose() {
  // Closing a hidden list must change nothing: clearing popupActive here would hide the fact that
  // another popup is still open.
  if (!Shown(uiGamesList)) return;
  uiGamesList->SetActive(false);
  ActivateNoDecorateGroup();
  popupActive = false;
}

void CanvasReferences::Shop() {
  Pipwick::GoogleAnalytics::TrackPageview("Shop");
  if (uiShop) uiShop->SetActive(true);
  DeactivateNoDecorateGroup();
  if (ShopController* shop = shopController()) {
    if (shop->newItemNotification) shop->newItemNotification->Hide();
    shop->RefreshShop();
  }
  PlayClick();
  Pipwick::AnalyticsWrapper::TrackEventOnce("OpenedShop", "Opened Shop");
}

void CanvasReferences::ShopClose() {
  // PopupController::OnEnable calls this for popups of kinds other than Shop, so without this test
  // each such opening would record a "Room" page view.
  if (!Shown(uiShop)) return;
  uiShop->SetActive(false);
  ActivateNoDecorateGroup();
  popupActive = false;
  if (ShopController* shop = shopController()) shop->CanPurchaseNewEgg();
  Pipwick::GoogleAnalytics::TrackPageview("Room");
}

void CanvasReferences::ActivateNoDecorateGroup() {
  // Nothing is remembered from DeactivateNoDecorateGroup: the shop and the games manager are
  // simply asked again, so calls need not come in pairs.
  if (ShopController* shop = shopController()) shop->CanPurchaseNewEgg();
  if (gamesManager) gamesManager->TryShowNotification();
}

void CanvasReferences::DeactivateNoDecorateGroup() {
  ResetDraggableItems();
  if (ShopController* shop = shopController(); shop && shop->newItemNotification) shop->newItemNotification->Hide();
  if (gamesManager && gamesManager->gamesNotification) gamesManager->gamesNotification->Hide();
}

void CanvasReferences::ResetDraggableItems() {
  if (uiFoodBox) uiFoodBox->CancelInteraction();
  if (uiMilkBottle) uiMilkBottle->CancelInteraction();
}

void CanvasReferences::ActivateMilkBottleUI() { ItemMilkBottle::ActivateMilkBottleUI(); }

// --- Popups ---

engine::GameObject* CanvasReferences::CreatePopup(Popups popup, AnimalBabyBehaviour* abb, engine::Component* machine) {
  // The kind's value is the index into templatesPopup, so the list must keep the order of Popups.
  // With five entries, 4 is looked up and 5 is refused; an empty entry is refused too.
  int index = static_cast<int>(popup);
  if (index < 0 || index >= static_cast<int>(templatesPopup.size()) || !templatesPopup[static_cast<size_t>(index)]) {
    engine::Log::Error("CanvasReferences::CreatePopup: no popup template for " +
                       (PopupsName(popup).empty() ? std::to_string(index) : PopupsName(popup)));
    return nullptr;
  }
  engine::Transform* parent = canvas ? canvas->transform() : transform();
  engine::GameObject* made = engine::Content::Instantiate(templatesPopup[static_cast<size_t>(index)]);
  made->transform()->SetParent(parent, false);
  // These links are set after Instantiate returns, so whatever the popup runs while it is being
  // made cannot count on them.
  if (auto* controller = made->GetComponent<PopupController>()) {
    if (abb) controller->abb = abb;
    if (machine) controller->machine = machine;
  }
  return made;
}

PopupController* CanvasReferences::OpenWatchAdPopup(Popups kind, engine::Ref<PopupController>& field) {
  if (!RewardedAdsConfigured()) return nullptr;
  // The click sounds even when a popup of this kind is already open; the null that follows tells
  // the opener to skip its own steps.
  PlayClick();
  if (field) return nullptr;
  engine::GameObject* made = CreatePopup(kind);
  PopupController* popup = made ? made->GetComponent<PopupController>() : nullptr;
  if (!popup) {
    if (made) {
      engine::Log::Error("CanvasReferences: the " + PopupsName(kind) + " template has no PopupController");
      engine::Destroy(made);
    }
    return nullptr;
  }
  field = popup;
  if (imgFade) imgFade->transform()->SetAsLastSibling();
  return popup;
}

void CanvasReferences::OpenWatchAdGetCoinsPopUp() {
  if (!OpenWatchAdPopup(Popups::WatchAdGetCoins, watchAdGetCoinsPopup)) return;
  DeactivateNoDecorateGroup();
  Pipwick::AnalyticsWrapper::TrackEventOnce("ClickedAddCoins", "Clicked Add Coins");
}

void CanvasReferences::OpenWatchAdToSpeedUpPopUp(AnimalBabyBehaviour* egg) {
  PopupController* popup = OpenWatchAdPopup(Popups::AdSkipEggHatching, watchAdToSpeedupPopup);
  if (!popup) return;
  // CreatePopup was not given the egg; SetAnimalBaby sets the link and also fills in the countdown
  // and the egg pictures.
  popup->SetAnimalBaby(egg);
  DeactivateNoDecorateGroup();
}

void CanvasReferences::OpenWatchAdToSpeedUpPlantGrowthPopUp(engine::Component* toyGarden, GardenPlantType plantType) {
  PopupController* popup = OpenWatchAdPopup(Popups::AdSkipPlantGrowing, watchAdToSpeedupPlantGrowthPopup);
  if (!popup) return;
  popup->SetGardenPlantType(toyGarden, plantType);
  DeactivateNoDecorateGroup();
}

void CanvasReferences::OpenGardenPopUp() {
  if (imgFade) imgFade->transform()->SetAsLastSibling();
  if (gardenPopup) gardenPopup->gameObject()->SetActive(true);
  DeactivateNoDecorateGroup();
}

void CanvasReferences::Update() {
  World* world = World::Instance();
  if (uiFoodBox) {
    bool grown = world && world->GrownPetCount() > 0;
    if (uiFoodBox->gameObject()->activeSelf() != grown) uiFoodBox->gameObject()->SetActive(grown);
  }
}

bool CanvasReferences::InvokeAction(const std::string& method) {
  // Content refers to these names, so renaming one breaks its button. The speed-up openers need
  // arguments and cannot be reached this way; false tells the caller that the name is unknown.
  if (method == "GamesOpen") GamesOpen();
  else if (method == "GamesClose") GamesClose();
  else if (method == "Shop") Shop();
  else if (method == "ShopClose") ShopClose();
  else if (method == "OpenGardenPopUp") OpenGardenPopUp();
  else if (method == "OpenWatchAdGetCoinsPopUp") OpenWatchAdGetCoinsPopUp();
  else return false;
  return true;
}
