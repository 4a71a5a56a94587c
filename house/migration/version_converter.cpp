#include "house/migration/version_converter.h"

#include "foundation/saved_data.h"
#include "engine/culture.h"

using Pipwick::SavedData;

namespace {
// A float in the device culture's default number format: the shortest text that reads back as the same
// float.
std::string FloatText(float value) {
  const engine::CultureInfo& culture = engine::Culture::Current();
  for (int precision = 1; precision < 9; ++precision) {
    std::string text = engine::Culture::FormatDouble(value, culture, precision);
    double back = 0;
    if (engine::Culture::TryParseDouble(text, engine::FLOAT_AND_THOUSANDS, culture, back) && static_cast<float>(back) == value)
      return text;
  }
  return engine::Culture::FormatDouble(value, culture, 9);
}
}  // namespace

void VersionConverter::Awake() {
  if (!SavedData::HasKey(SAVEDATA_KEY)) ConvertGroundCoinSavedata();
  SavedData::SetInt(SAVEDATA_KEY, CURRENT_VERSION);
}

void VersionConverter::ConvertGroundCoinSavedata() {
  std::string text;
  for (int i = 0;; ++i) {
    std::string key = "RewardCoin" + std::to_string(i);
    if (!SavedData::HasKey(key)) break;
    if (SavedData::GetInt(key, 1) == 0)
      text += FloatText(static_cast<float>(SavedData::GetDouble(key + "x", 0))) + ";" +
              FloatText(static_cast<float>(SavedData::GetDouble(key + "z", 0))) + "|";
    SavedData::DeleteKey(key);
    SavedData::DeleteKey(key + "x");
    SavedData::DeleteKey(key + "z");
  }
  if (!text.empty()) text.pop_back();
  SavedData::SetString("GiftCoins", text);
}
