/*
 * Turns the numbered coin keys of an unversioned save into one coin text, then stamps the version
 * so that later launches skip the conversion.
 */
#include "house/migration/version_converter.h"

#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"

using Pipwick::SavedData;

void VersionConverter::Awake() {
  if (!SavedData::HasKey(SAVEDATA_KEY)) ConvertGroundCoinSavedata();
  SavedData::SetInt(SAVEDATA_KEY, CURRENT_VERSION);
}

void VersionConverter::ConvertGroundCoinSavedata() {
  std::vector<engine::Vector2> coins;
  // Indices are read without gaps: with coins 0, 1 and 3 saved, the scan ends at 2 and leaves 3
  // alone.
  for (int i = 0;; ++i) {
    std::string key = "RewardCoin" + std::to_string(i);
    if (!SavedData::HasKey(key)) break;
    if (SavedData::GetInt(key, 1) == 0)
      coins.push_back({static_cast<float>(SavedData::GetDouble(key + "x", 0)), static_cast<float>(SavedData::GetDouble(key + "z", 0))});
    SavedData::DeleteKey(key);
    SavedData::DeleteKey(key + "x");
    SavedData::DeleteKey(key + "z");
  }
  // Coins already in the new format stay: the converted ones join them.
  std::string converted = CoinSpawner::FormatCoins(coins);
  // Both texts are checked for emptiness so that "|" stands only between coins: "a" and "b" give
  // "a|b".
  std::string present = SavedData::GetString(CoinSpawner::SAVEDATA_KEY, "");
  if (present.empty())
    SavedData::SetString(CoinSpawner::SAVEDATA_KEY, converted);
  else if (!converted.empty())
    SavedData::SetString(CoinSpawner::SAVEDATA_KEY, present + "|" + converted);
}
