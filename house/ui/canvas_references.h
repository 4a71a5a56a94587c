#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"

class AnimalBabyBehaviour;
class GamesManager;
class ShopController;
class ItemBehaviour;
class PopupController;

/// The house interface's references and the operations that open and close its menus and popups: the
/// games list, the pet shop, the watch-ad popups (at most one of each kind), the garden popup and the
/// dimming layer behind them, and the two feeding items. One per house scene, reached through `Instance`.
///
/// "No-decorate group" is the room's own interface (the feeding items and the new-item badges): it is taken
/// away while a menu or popup is open (`DeactivateNoDecorateGroup`) and given back when they close.
///
/// Every frame the food box shows only while the house has a grown pet.
///
/// Content fields: "canvas" (the parent of popups made at run time; its own object when not set),
/// "uiGamesList", "uiShop" (panel objects), "gamesManager" (the games-list component, on the games button),
/// "gardenPopup" (a `PopupController`), "imgFade" (an image), "templatesPopup" (one template per `Popups`
/// value, null for the kinds the house does not make), "uiFoodBox", "uiMilkBottle" (feeding items).
/// Menu buttons call "GamesOpen", "GamesClose", "Shop", "ShopClose" and "OpenGardenPopUp" by name.
class CanvasReferences : public engine::Component, public engine::IUIActionTarget {
 public:
  /// The live house interface, or null; set when it is created.
  static CanvasReferences* Instance();

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> uiGamesList;
  /// The games list logic; its object is the games button.
  engine::Ref<GamesManager> gamesManager;
  engine::Ref<engine::GameObject> uiShop;
  engine::Ref<PopupController> gardenPopup;
  engine::Ref<engine::Image> imgFade;
  std::vector<engine::Prefab> templatesPopup;
  engine::Ref<ItemBehaviour> uiFoodBox;
  engine::Ref<ItemBehaviour> uiMilkBottle;
  /// A popup or a menu panel is open.
  bool popupActive = false;
  /// The open watch-ad popups; each reads as empty once its popup is destroyed.
  engine::Ref<PopupController> watchAdGetCoinsPopup;
  engine::Ref<PopupController> watchAdToSpeedupPopup;
  engine::Ref<PopupController> watchAdToSpeedupPlantGrowthPopup;

  /// Opens the games list.
  void GamesOpen();
  /// Closes the games list (only while it is shown).
  void GamesClose();
  /// Opens the pet shop.
  void Shop();
  /// Closes the pet shop (only while it is shown).
  void ShopClose();
  /// Gives the room's interface back: the shop's purchase check and the games badge.
  void ActivateNoDecorateGroup();
  /// Takes the room's interface away: the feeding items are let go, the badges hidden.
  void DeactivateNoDecorateGroup();
  /// Lets go of the food box and the milk bottle.
  void ResetDraggableItems();
  /// The milk bottle's show rule (`ItemMilkBottle::ActivateMilkBottleUI`): shown while a newborn lives in the
  /// house, else hidden.
  void ActivateMilkBottleUI();
  /// A new popup of that kind from its template, under `canvas` (its world position not kept), linked to
  /// the egg and the machine when given; null (one error line) for a kind without a template.
  engine::GameObject* CreatePopup(Popups popup, AnimalBabyBehaviour* abb = nullptr, engine::Component* machine = nullptr);
  /// The watch-ad popups: only while rewarded ads are switched on, and not when one of that kind is open.
  void OpenWatchAdGetCoinsPopUp();
  void OpenWatchAdToSpeedUpPopUp(AnimalBabyBehaviour* egg);
  void OpenWatchAdToSpeedUpPlantGrowthPopUp(engine::Component* toyGarden, GardenPlantType plantType);
  /// Shows the garden popup over the dimming layer.
  void OpenGardenPopUp();

  /// True while the games list or the shop is shown.
  bool MenuOpen() const;
  /// The pet shop on the shop panel, else the house's; null without either.
  ShopController* shopController() const;

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;

 private:
  /// The common steps of the watch-ad openers; the new popup, or null when nothing was opened.
  PopupController* OpenWatchAdPopup(Popups kind, engine::Ref<PopupController>& field);
  static void PlayClick();
};
