/*
 * Paints one shop cell from the pet's current state: a refresh looks `animalKey` up in the
 * catalogue, picks picture, tint, price tag and pulse, then resizes the item to the picture.
 * Nothing here watches coins or ownership, so `UpdateEggSprite` has to be called again after
 * either changes, with `animalKey` and `shopController` already set.
 */
#include "house/shop/pet_shop_item.h"

#include "engine/content.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/rect_transform.h"
#include "house/catalogue/animal_manager.h"
#include "house/shop/shop_controller.h"
#include "house/world.h"

void PetShopItem::Load(const engine::Values& v) {
  v.Get("priceText", priceText);
  v.Get("priceTag", priceTag);
  v.Get("coinObject", coinObject);
  v.Get("scaleTime", scaleTime);
}

void PetShopItem::Awake() { mainImage = GetComponent<engine::Image>(); }

void PetShopItem::UpdateEggSprite() {
  // Stops the old pulse before restoring full scale, so a cell that no longer pulses isn't left
  // part-shrunk.
  pulse_.Kill();
  engine::Transform* cell = transform()->parent();
  if (cell) cell->SetLocalScale(engine::Vector3::one());

  AnimalManager* manager = AnimalManager::Instance();
  AnimalManagerData* catalogue = manager ? manager->Data() : AnimalManagerData::Instance();
  if (!catalogue || !catalogue->ValueExists(animalKey)) {
    engine::Log::Warning("PetShopItem: no catalogue pet " + animalKey);
    return;
  }
  AnimalsData pet = catalogue->GetValue(animalKey);
  std::string picture = pet.eggSprite;
  float margin = EGG_MARGIN;
  engine::Color tint = engine::Color::white();
  // Without a manager the pet counts as not owned.
  bool owned = manager && manager->IsAnimalOwned(animalKey);
  if (owned) {
    if (priceTag) priceTag->gameObject()->SetActive(false);
    World* world = World::Instance();
    if (world && world->GetAnimalLifeType(animalKey) == AnimalLifeTypes::Adult) {
      picture = pet.animalSprite;
      margin = ADULT_MARGIN;
    }
  } else if (pet.canBeBought) {
    if (coinObject) coinObject->SetActive(true);
    if (priceTag) priceTag->gameObject()->SetActive(true);
    if (priceText) priceText->text = std::to_string(pet.price);
    if (cell && ShopController::Coins() >= pet.price)
      pulse_ = engine::Tweens::Scale(cell, PULSE_SCALE, scaleTime)
                   .SetEase(engine::Ease::InSine)
                   .SetLoops(-1, engine::LoopType::PingPong);
  } else {
    tint = shopController ? shopController->lockedEggColor : engine::Color{0.5f, 0.5f, 0.5f, 1};
    if (priceTag) priceTag->gameObject()->SetActive(false);
  }
  if (!mainImage) return;
  mainImage->color = tint;
  mainImage->sprite = picture;
  engine::SpriteInfo info;
  // An unknown picture, or one whose pixels per unit would divide by zero, leaves the size as it
  // was.
  if (!engine::SpriteTable::Find(picture, info) || info.pixelsPerUnit <= 0) return;
  // An egg 240 pixels wide at 200 per unit is 1.2 units, so 150 + 120 = 270.
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->sizeDelta = {margin + info.width / info.pixelsPerUnit * 100, margin + info.height / info.pixelsPerUnit * 100};
}
