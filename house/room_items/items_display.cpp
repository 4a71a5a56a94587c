/*
 * Hands out the house's items in list order and keeps two views of their state: flags in memory,
 * which choose the next free item, and flags in the save store, which outlive the scene. `Load`
 * fills the list, `Awake` publishes the display and hides the objects, and claims then write both
 * views. Saved claims reach memory and the screen through `DisplayUnlockedItems`, so it must run
 * after a load and after the Christmas date check, which writes to the store alone.
 */
#include "house/room_items/items_display.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/pets/ai_manager.h"
#include "house/world.h"

using Pipwick::SavedData;

namespace {
engine::Ref<ItemsDisplay>& InstanceSlot() {
  static engine::Ref<ItemsDisplay> slot;
  return slot;
}
// Empties the static slot on a process-state reset, since a static would otherwise keep the last
// run's display.
engine::ProcessState::Registrar reset("ItemsDisplay", [] { InstanceSlot() = nullptr; });

bool IsFree(const RoomItem& item) { return !item.claimed && !item.pending; }
}  // namespace

ItemsDisplay* ItemsDisplay::instance() { return InstanceSlot().get(); }

void ItemsDisplay::Load(const engine::Values& v) {
  v.Get("sortedObjects", sortedObjects);
  if (v.Has("toiletObject")) LoadInterfaceRef<IToyToilet>(v, "toiletObject", toiletObject, "ItemsDisplay");
  if (!v.Has("roomItems")) return;
  const auto& list = v.Raw()["roomItems"];
  if (!list.is_array()) {
    engine::Log::Warning("Content: ItemsDisplay.roomItems is not a list");
    return;
  }
  roomItems.clear();
  for (const auto& e : list) {
    RoomItem item;
    if (!e.is_object() || !e.contains("name") || !v.Read(e["name"], item.name) || item.name.empty()) {
      engine::Log::Warning("Content: ItemsDisplay.roomItems entry without a name skipped: " + e.dump());
      continue;
    }
    // A bad reference costs the entry only its object: the item stays in the unlock order, which
    // is why the loops below test `item.item` before using it.
    if (e.contains("item") && !v.Read(e["item"], item.item))
      engine::Log::Warning("Content: ItemsDisplay.roomItems \"" + item.name + "\": item is no object");
    if (e.contains("isJumperUnlockable")) v.Read(e["isJumperUnlockable"], item.isJumperUnlockable);
    roomItems.push_back(std::move(item));
  }
}

void ItemsDisplay::Awake() {
  InstanceSlot() = this;
  for (auto& item : roomItems)
    if (item.item) item.item->SetActive(false);
}

void ItemsDisplay::OnDestroy() {
  // Clears the slot only for its own display, so destroying an old one after a new one's `Awake`
  // keeps the new one reachable.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

bool ItemsDisplay::hasClaimableGifts() {
  ItemsDisplay* display = instance();
  if (!display) return false;
  return std::any_of(display->roomItems.begin(), display->roomItems.end(),
                     [](const RoomItem& i) { return IsFree(i) && i.isJumperUnlockable; });
}

// A null `name` matches any item. Claimed and pending entries are passed over, so of two items
// sharing a name the second is found once the first is taken.
RoomItem* ItemsDisplay::FirstFree(const std::string* name) {
  for (auto& item : roomItems)
    if (IsFree(item) && (!name || item.name == *name)) return &item;
  return nullptr;
}

void ItemsDisplay::MarkPending(RoomItem& item) {
  item.pending = true;
  SavedData::SetInt(RoomItemKeys::Pending(item.name), 1);
}

engine::GameObject* ItemsDisplay::GetNextItemInLine() {
  RoomItem* item = FirstFree(nullptr);
  if (!item) return nullptr;
  MarkPending(*item);
  return item->item.get();
}

engine::GameObject* ItemsDisplay::GetItemByName(const std::string& name) {
  RoomItem* item = FirstFree(&name);
  if (!item) return nullptr;
  MarkPending(*item);
  return item->item.get();
}

RoomItem* ItemsDisplay::GetNextJumperRoomItemInLine() {
  for (auto& item : roomItems)
    if (IsFree(item) && item.isJumperUnlockable) return &item;
  return nullptr;
}

RoomItem* ItemsDisplay::GetRoomItemByName(const std::string& name) { return FirstFree(&name); }

RoomItem* ItemsDisplay::GetToyByName(const std::string& name) {
  for (auto& item : roomItems)
    if (item.name == name) return &item;
  return nullptr;
}

void ItemsDisplay::SetItemOwnedByName(const std::string& name) {
  for (auto& item : roomItems) {
    if (item.name != name) continue;
    // The state is not checked first, so a free item can be claimed directly, without having been
    // pending.
    item.claimed = true;
    item.pending = false;
    SavedData::SetInt(RoomItemKeys::Claimed(name), 1);
    SavedData::SetInt(RoomItemKeys::Pending(name), 0);
  }
  if (World* world = World::Instance()) world->CheckForCompletedGame();
}

std::string ItemsDisplay::GetToyGiftNameByItem(const engine::GameObject* object) const {
  // Without this test, null would match an item that has no object.
  if (!object) return "";
  for (const auto& item : roomItems)
    if (item.item.get() == object) return item.name;
  return "";
}

bool ItemsDisplay::LockedItemExists() const { return std::any_of(roomItems.begin(), roomItems.end(), IsFree); }

int ItemsDisplay::ClaimedItemCount() const {
  return static_cast<int>(std::count_if(roomItems.begin(), roomItems.end(), [](const RoomItem& i) { return i.claimed; }));
}

engine::Vector2 ItemsDisplay::GetMinMax() const {
  // Starting from 0 keeps the centre inside the range: one claimed item at x 3 gives (0, 3), not
  // (3, 3).
  engine::Vector2 range{0, 0};
  for (const auto& item : roomItems) {
    if (!item.claimed || !item.item) continue;
    float x = item.item->transform()->position().x;
    range.x = std::min(range.x, x);
    range.y = std::max(range.y, x);
  }
  return range;
}

void ItemsDisplay::DisplayItems() {
  DisplayUnlockedItems();
  // The toilet's countdown starts once the toilet is shown.
  if (AIManager* needs = AIManager::instance()) needs->LoadToiletTimeout();
}

void ItemsDisplay::DisplayUnlockedItems() {
  for (auto& item : roomItems) {
    // Overwrites the memory flag both ways, so a claim cleared in the store hides its object
    // again.
    item.claimed = SavedData::GetInt(RoomItemKeys::Claimed(item.name), 0) == 1;
    if (item.item) item.item->SetActive(item.claimed);
  }
}

IToyToilet* ItemsDisplay::GetToiletItem() const { return dynamic_cast<IToyToilet*>(toiletObject.get()); }

// Asks the store, not memory, so pending items count here while `LockedItemExists` ignores them.
int ItemsDisplay::NotUnlockedItemsCount() const {
  return static_cast<int>(std::count_if(roomItems.begin(), roomItems.end(), [](const RoomItem& i) {
    return SavedData::GetInt(RoomItemKeys::Claimed(i.name), 0) != 1;
  }));
}

int ItemsDisplay::GetUnlockedItemsCount() const { return NotUnlockedItemsCount() > 0 ? 1 : 0; }

void ItemsDisplay::CheckChristmasContentAvailability() {
  constexpr int Y = ChristmasEventDate::ChristmasEventYear;
  constexpr int M = ChristmasEventDate::ChristmasEventMonth;
  const std::string tree = RoomItemKeys::Claimed(RoomItemKeys::CHRISTMAS_TREE);
  const std::string calendar = RoomItemKeys::Claimed(RoomItemKeys::ADVENT_CALENDAR);
  const std::string started = RoomItemKeys::ChristmasStarted(Y);
  engine::DateTime now = engine::WallClock::Now();
  if (now.Year() == Y + 1) {
    SavedData::SetInt(calendar, 0);
    // The started flag is left alone throughout this year, as January still has to read it.
    if (now.Month() != 1) {
      SavedData::SetInt(tree, 0);
      return;
    }
    bool sawEvent = SavedData::GetInt(started, 0) == 1;
    double eventEnd = ChristmasEventDate::EventEndUnixSeconds(engine::WallClock::UtcOffsetMinutes());
    // With neither condition met, the saved tree flag keeps its value, whether 0 or 1. The event's
    // end follows local time, hence the UTC offset passed above.
    if (sawEvent || SavedData::first_launch_timestamp < eventEnd) SavedData::SetInt(tree, 1);
  } else if (now.Year() == Y && now.Month() == M) {
    SavedData::SetInt(started, 1);
    SavedData::SetInt(tree, 1);
    SavedData::SetInt(calendar, 1);
  } else {
    // Covers the event year's other months and the years outside the event year and the one after
    // it.
    SavedData::SetInt(started, 0);
    SavedData::SetInt(tree, 0);
    SavedData::SetInt(calendar, 0);
  }
}
