#pragma once

#include <map>
#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

class NewItemNotification;
class PetShopItem;

/// The pet shop panel: one egg per catalogue pet (a seasonal pet only once owned), bought for coins. A
/// bought egg is placed in the room at once. The shop button's badge points to the first affordable pet
/// not yet owned, once the house has a grown pet.
///
/// Content fields: "newItemNotification", "lockedEggColor", "contentTransform" (the scroll content),
/// "itemTemplate", "itemSpacing".
class ShopController : public engine::Component {
 public:
  engine::Ref<NewItemNotification> newItemNotification;
  /// Tint of eggs that cannot be bought.
  engine::Color lockedEggColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::GameObject> contentTransform;
  engine::Prefab itemTemplate;
  /// The distance between two neighbouring items along the content, in canvas units: the item made n-th
  /// (from 0) stands at ((n + 0.5) × `itemSpacing`, 0) and the content is n × `itemSpacing` long. 0 leaves
  /// the items where the template puts them.
  float itemSpacing = 0;
  /// The shop items by catalogue key.
  std::map<std::string, engine::Ref<PetShopItem>> shopItems;

  /// Makes one item per offered pet, in catalogue order, under `contentTransform`.
  void SetLayout();
  /// `UpdateEggSprite` of every item, in catalogue order.
  void RefreshShop();
  void UpdateEgg(const std::string& animalKey);
  /// Shows, keeps or hides the shop badge (see the class comment); a pet whose "notif_" + key is set is
  /// passed over.
  void CanPurchaseNewEgg();
  /// A tap on a shop egg: buys it when it is for sale, not owned and affordable; otherwise the coin
  /// counter's not-enough feedback (or nothing for an owned or unbuyable pet).
  void InternalOnClickEgg(const std::string& animalKey);
  /// The developer console: an egg of every pet not owned, free.
  void BuyDebugAllAnimals();
  /// The coin counter's balance, 0 without one.
  static int Coins();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;

 private:
  bool laid_out_ = false;
};
