/*
 * Builds the pet shop from the catalogue and carries out its purchases. `Awake` lays the items out
 * into `shopItems`; each egg's button then leads to `InternalOnClickEgg`, which spawns the egg,
 * charges the coin counter, records ownership and refreshes the items. Activations refresh the
 * existing items rather than building new ones. The balance comes from the coin counter and
 * ownership from `AnimalManager`; neither is cached here.
 */
#include "house/shop/shop_controller.h"

#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/coins/coins_bar.h"
#include "house/menus/menu_keys.h"
#include "house/menus/new_item_notification.h"
#include "house/pet_keys.h"
#include "house/shop/pet_shop_item.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

using Pipwick::SavedData;

namespace {

void Play(Sounds sound) {
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(sound);
}

// The counter wired to the world takes precedence over the shared instance, for reading the
// balance and for charging alike.
CoinsBar* Counter() {
  World* world = World::Instance();
  if (world && world->coinsBar) return world->coinsBar.get();
  return CoinsBar::Instance();
}

AnimalManagerData* Catalogue() {
  AnimalManager* manager = AnimalManager::Instance();
  return manager ? manager->Data() : AnimalManagerData::Instance();
}

// Closes the shop panel as its close button does.
void CloseShop() {
  if (CanvasReferences* canvas = CanvasReferences::Instance()) canvas->ShopClose();
}

bool Owned(const std::string& key) {
  AnimalManager* manager = AnimalManager::Instance();
  return manager && manager->IsAnimalOwned(key);
}

}  // namespace

int ShopController::Coins() {
  CoinsBar* bar = Counter();
  return bar ? bar->value : 0;
}

void ShopController::Load(const engine::Values& v) {
  v.Get("newItemNotification", newItemNotification);
  v.Get("lockedEggColor", lockedEggColor);
  v.Get("contentTransform", contentTransform);
  v.Get("itemTemplate", itemTemplate);
  v.Get("itemSpacing", itemSpacing);
}

void ShopController::Awake() { SetLayout(); }

void ShopController::OnEnable() {
  if (laid_out_) RefreshShop();
}

void ShopController::SetLayout() {
  laid_out_ = true;
  AnimalManagerData* catalogue = Catalogue();
  if (!catalogue) {
    engine::Log::Warning("ShopController::SetLayout: no pet catalogue");
    return;
  }
  if (!itemTemplate) {
    engine::Log::Warning("ShopController::SetLayout: no shop item template");
    return;
  }
  engine::Transform* parent = contentTransform ? contentTransform->transform() : transform();
  for (const auto& entry : catalogue->animalDict) {
    const std::string key = entry.Key;
    // Tested during layout, so a seasonal pet gained later has no item here and refreshes pass
    // over it.
    if (entry.Value.isChristmasPet && !Owned(key)) continue;
    engine::GameObject* object = engine::Content::Instantiate(itemTemplate, parent);
    if (!object) continue;
    // `shopItems` has not yet received this item, so its size is the item's index, and a failed
    // instantiation leaves no gap. With a spacing of 200 the third item stands at 2.5 × 200 = 500.
    if (itemSpacing != 0)
      if (auto* cell = object->GetComponent<engine::RectTransform>())
        cell->anchoredPosition = {(static_cast<float>(shopItems.size()) + 0.5f) * itemSpacing, 0};
    auto* item = object->GetComponentInChildren<PetShopItem>(true);
    if (!item) {
      engine::Log::Warning("ShopController::SetLayout: the shop item template has no PetShopItem");
      engine::Destroy(object);
      return;
    }
    if (item->mainImage) item->mainImage->sprite = entry.Value.eggSprite;
    // `UpdateEggSprite` reads both the key and the controller's locked colour, so they are set
    // before it is called.
    item->animalKey = key;
    item->shopController = this;
    item->UpdateEggSprite();
    shopItems[key] = item;
    if (auto* button = object->GetComponentInChildren<engine::Button>(true)) {
      button->onClick.Clear();
      // The handler outlives this loop pass, so it copies the key and tests the controller
      // reference on each tap.
      engine::Ref<ShopController> self(this);
      button->onClick.Add([self, key] {
        if (self) self->InternalOnClickEgg(key);
      });
    }
  }
  if (itemSpacing != 0 && contentTransform)
    if (auto* rect = contentTransform->GetComponent<engine::RectTransform>())
      rect->sizeDelta.x = static_cast<float>(shopItems.size()) * itemSpacing;
}

void ShopController::RefreshShop() {
  AnimalManagerData* catalogue = Catalogue();
  if (!catalogue) return;
  // The map is sorted by key, so walking the catalogue is what gives catalogue order; pets without
  // an item are skipped.
  for (const auto& entry : catalogue->animalDict)
    if (auto it = shopItems.find(entry.Key); it != shopItems.end() && it->second) it->second->UpdateEggSprite();
}

void ShopController::UpdateEgg(const std::string& animalKey) {
  auto it = shopItems.find(animalKey);
  if (it == shopItems.end() || !it->second) {
    engine::Log::Warning("ShopController::UpdateEgg: the shop has no item " + animalKey);
    return;
  }
  it->second->UpdateEggSprite();
}

void ShopController::CanPurchaseNewEgg() {
  if (!newItemNotification) return;
  AnimalManagerData* catalogue = Catalogue();
  World* world = World::Instance();
  int coins = Coins();
  if (catalogue)
    for (const auto& entry : catalogue->animalDict) {
      const AnimalsData& pet = entry.Value;
      if (!pet.canBeBought || Owned(entry.Key) || coins < pet.price) continue;
      // Once an affordable pet is found, a badge in any other state is left as it is, even if this
      // pet's key is already set.
      if (newItemNotification->state != NotificationState::CanBeEnabled) return;
      // A pet failing this test lets the search go on, so a marked bunny gives way to the next
      // affordable pet. Running out of pets hides the badge.
      if (world && !world->animals.empty() && SavedData::GetInt(MenuKeys::Notif(entry.Key), 0) == 0) {
        newItemNotification->Show(NotificationType::NewShopItem, pet.eggSprite);
        return;
      }
    }
  newItemNotification->Hide();
}

void ShopController::InternalOnClickEgg(const std::string& animalKey) {
  AnimalManagerData* catalogue = Catalogue();
  if (!catalogue || !catalogue->ValueExists(animalKey)) {
    engine::Log::Warning("ShopController::InternalOnClickEgg: no catalogue pet " + animalKey);
    return;
  }
  AnimalsData pet = catalogue->GetValue(animalKey);
  // Tested before the balance, so tapping an owned or unbuyable egg never triggers the not-enough
  // feedback.
  if (Owned(animalKey) || !pet.canBeBought) return;
  CoinsBar* bar = Counter();
  World* world = World::Instance();
  if (!bar || !world || bar->value < pet.price) {
    if (bar) bar->CoinsNotEnough();
    Play(Sounds::NotEnough);
    return;
  }
  world->SpawnNewEgg(animalKey);
  SavedData::SetInt(PetKeys::LifeStage(pet.animalType), static_cast<int>(AnimalLifeTypes::Egg));
  Play(Sounds::Buy);
  bar->RemoveCoins(pet.price);
  CloseShop();
  // Read after the spawn, which advances the number: with the starter egg as 0 and this one as 1,
  // the label is 2.
  std::string counter = std::to_string(world->animalId);
  Pipwick::AnalyticsWrapper::TrackEventOnce("PetPurchased", "Pet Purchased", counter);
  Pipwick::GoogleAnalytics::TrackEvent("Pet Purchased", counter);
  if (AnimalManager* manager = AnimalManager::Instance()) manager->AddOwnedAnimal(animalKey);
  SavedData::SetInt(MenuKeys::Shop(animalKey), 1);
  // Comes last because items read both balance and ownership: 100 coins less 60 leaves 40, so a
  // pet priced 50 stops pulsing.
  RefreshShop();
}

void ShopController::BuyDebugAllAnimals() {
  AnimalManagerData* catalogue = Catalogue();
  World* world = World::Instance();
  if (!catalogue || !world) return;
  // Bypasses the coin counter, the `MenuKeys::Shop` mark and analytics, and ignores `canBeBought`
  // and the seasonal flag.
  for (const auto& entry : catalogue->animalDict) {
    if (Owned(entry.Key)) continue;
    world->SpawnNewEgg(entry.Key);
    SavedData::SetInt(PetKeys::LifeStage(entry.Value.animalType), static_cast<int>(AnimalLifeTypes::Egg));
    CloseShop();
    if (AnimalManager* manager = AnimalManager::Instance()) manager->AddOwnedAnimal(entry.Key);
  }
  RefreshShop();
}
