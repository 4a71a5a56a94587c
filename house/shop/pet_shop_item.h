#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

class ShopController;

/// One egg of the pet shop, on the picture object of the shop item template (the template's root is its
/// parent, which pulses). `UpdateEggSprite` shows what the pet's state calls for:
/// - owned: no price, the grown picture while its house pet is an adult (margin 110), else the egg (150);
/// - for sale: the coin icon and the price; the egg (150); the parent pulses (to 0.85 over `scaleTime`,
///   ease in-sine, back and forth) while the coins held cover the price;
/// - not for sale: tinted with the shop's locked colour, no price; the egg (150).
/// The item's size is then margin + the picture's size in units × 100 (the picture's pixels at 100 pixels
/// per unit), both ways.
///
/// Content fields: "priceText", "priceTag", "coinObject", "scaleTime".
class PetShopItem : public engine::Component {
 public:
  static constexpr float ADULT_MARGIN = 110;
  static constexpr float EGG_MARGIN = 150;
  static constexpr float PULSE_SCALE = 0.85f;

  std::string animalKey;
  engine::Ref<engine::Text> priceText;
  engine::Ref<ShopController> shopController;
  engine::Ref<engine::Image> priceTag;
  engine::Ref<engine::GameObject> coinObject;
  /// The item's own image, taken when it is created.
  engine::Ref<engine::Image> mainImage;
  float scaleTime = 1.2f;

  void UpdateEggSprite();
  /// Whether the pulse runs.
  bool pulsing() const { return pulse_.IsActive(); }

  void Load(const engine::Values& values) override;
  void Awake() override;

 private:
  engine::Tween pulse_;
};
