/*
 * Adds one gift to the saved list by parsing the whole text, pushing a record and writing it back.
 * The ordered JSON type keeps the members of existing records in their saved order.
 */
#include "minigames/frame/gift_list_append.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/room/gift_data.h"
#include "minigames/frame/handover_keys.h"

using Pipwick::SavedData;

bool AppendGiftRecord(const std::string& giftName) {
  if (!SavedData::HasKey(HandoverKeys::GIFT_LIST)) return false;
  // The `false` turns exceptions off: unreadable text gives a discarded value, which the next
  // check catches before `root` is indexed.
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(SavedData::GetJSON(HandoverKeys::GIFT_LIST), nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("list") || !root["list"].is_array()) {
    engine::Log::Warning("AppendGiftRecord: the saved GiftList is not a list of gifts; \"" + giftName + "\" not added");
    return false;
  }
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["x"] = 0;
  record["z"] = 0;
  record["type"] = static_cast<int>(GiftboxType::ItemLevel);
  record["coinAmount"] = 0;
  record["giftName"] = giftName;
  root["list"].push_back(std::move(record));
  SavedData::SetJSON(HandoverKeys::GIFT_LIST, root.dump());
  return true;
}
