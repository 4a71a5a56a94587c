/*
 * Turns a saved stock count and a way of getting the seeds into what a button displays, and passes
 * taps on. Load fills the settings, Awake wires the button and finds the text fields, and OnEnable
 * calls Refresh to read the stock anew.
 */
#include "toys/garden/seed_pack.h"

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/ui/popup_controller.h"

namespace {

const std::vector<std::pair<const char*, GardenPlantType>>& PlantNames() {
  static const std::vector<std::pair<const char*, GardenPlantType>> names = [] {
    std::vector<std::pair<const char*, GardenPlantType>> out;
    for (int i = 0; i < GARDEN_PLANT_TYPE_COUNT; ++i)
      out.emplace_back(GardenPlantTypeName(static_cast<GardenPlantType>(i)).c_str(), static_cast<GardenPlantType>(i));
    return out;
  }();
  return names;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

std::string GardenSeedPack::StockKey(GardenPlantType plant) {
  // Plant number 3 gives "SeedPack_3". The enum's numbers are thus part of the save format, and
  // renumbering would hand one plant's stock to another.
  return std::string(SAVEDATA_KEY_PREFIX) + std::to_string(static_cast<int>(plant));
}

void GardenSeedPack::Load(const engine::Values& v) {
  v.GetEnum("key", key, PlantNames());
  v.GetEnum("aquisitionType", aquisitionType,
            {{"NONE", AquisitionType::NONE}, {"COINS", AquisitionType::COINS}, {"AD", AquisitionType::AD}});
  v.Get("packPrice", packPrice);
  v.Get("packImage", packImage);
  v.Get("amountIndicatorGO", amountIndicatorGO);
  v.Get("PriceOrAdGO", PriceOrAdGO);
}

void GardenSeedPack::Awake() {
  button = GetComponent<engine::Button>();
  if (button) {
    // Handlers already on the button are dropped, so a tap runs HandleClick once.
    button->onClick.Clear();
    engine::Ref<GardenSeedPack> self(this);
    button->onClick.Add([self] {
      if (self) self->HandleClick();
    });
  }
  if (amountIndicatorGO) amountField = amountIndicatorGO->GetComponentInChildren<engine::Text>(true);
  if (aquisitionType == AquisitionType::COINS && PriceOrAdGO)
    priceField = PriceOrAdGO->GetComponentInChildren<engine::Text>(true);
}

void GardenSeedPack::OnEnable() { Refresh(); }

void GardenSeedPack::Refresh() {
  amountOwned = Pipwick::SavedData::GetInt(StockKey(key), 0);
  AquisitionType shown = aquisitionType;
  // Changes the local copy alone, so the pack keeps its AD setting and a later Refresh can show it
  // once ads are configured.
  if (shown == AquisitionType::AD && !RewardedAdsConfigured()) shown = AquisitionType::NONE;
  if (shown == AquisitionType::NONE) {
    Show(amountIndicatorGO, false);
    Show(PriceOrAdGO, false);
    return;
  }
  if (amountOwned > 0) {
    Show(amountIndicatorGO, true);
    // A stock of 9 shows as "9", while 10 already shows as "9+".
    if (amountField) amountField->text = amountOwned >= 10 ? "9+" : std::to_string(amountOwned);
    Show(PriceOrAdGO, false);
  } else {
    Show(amountIndicatorGO, false);
    Show(PriceOrAdGO, true);
    if (shown == AquisitionType::COINS && priceField) priceField->text = std::to_string(packPrice);
  }
}

void GardenSeedPack::HandleClick() {
  // Without a callback a tap does nothing.
  if (clickCallback) clickCallback(key);
}
