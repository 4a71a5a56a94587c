/*
 * Passes the house's requests on to the shop controller and, on a badge refresh, to the games menu
 * too; a missing controller, canvas or menu is skipped.
 */
#include "engine/content.h"
#include "house/menus/games_manager.h"
#include "house/shop/shop_controller.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"

void World::LoadShopFields(const engine::Values& v) { v.Get("shopController", shopController); }

void World::CheckForItemsToBuy() {
  if (shopController) shopController->CanPurchaseNewEgg();
}

void World::RefreshMenuBadges() {
  if (shopController) shopController->CanPurchaseNewEgg();
  if (CanvasReferences* canvas = CanvasReferences::Instance(); canvas && canvas->gamesManager)
    canvas->gamesManager->TryShowNotification();
}
