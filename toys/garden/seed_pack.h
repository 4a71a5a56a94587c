#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "house/ui/popup_neighbours.h"

/// One seed pack of the seed window: a button that plants its plant. A tap calls `clickCallback` with
/// `key` (the window then plants and closes); it neither charges nor changes the pack's stock.
///
/// Each time it is shown it reads its stock ("SeedPack_" + the plant number, written by the mini-game
/// rewards) and presents itself: a `NONE` pack (or an `AD` pack while rewarded ads are off) shows neither
/// the stock badge nor the marker; a `COINS` or `AD` pack with stock shows the badge ("9+" from 10 on),
/// without stock the marker (a `COINS` pack's with its price).
///
/// Content fields: "key" (plant name or number), "aquisitionType" ("NONE", "COINS", "AD" or number),
/// "packPrice", "packImage", "amountIndicatorGO", "PriceOrAdGO".
class GardenSeedPack : public engine::Component {
 public:
  enum class AquisitionType { NONE = 0, COINS = 1, AD = 2 };
  static constexpr const char* SAVEDATA_KEY_PREFIX = "SeedPack_";
  /// The saved stock's key of a plant's pack.
  static std::string StockKey(GardenPlantType plant);

  GardenPlantType key = GardenPlantType::CARROT;
  AquisitionType aquisitionType = AquisitionType::NONE;
  int packPrice = 0;
  int amountOwned = 0;
  engine::Ref<engine::Image> packImage;
  engine::Ref<engine::GameObject> amountIndicatorGO;
  engine::Ref<engine::GameObject> PriceOrAdGO;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> amountField;
  engine::Ref<engine::Text> priceField;
  std::function<void(GardenPlantType)> clickCallback;

  void SetCallback(std::function<void(GardenPlantType)> callback) { clickCallback = std::move(callback); }
  void HandleClick();
  /// Reads the stock and shows the badge or marker (see the class comment).
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void Load(const engine::Values& values) override;
};
