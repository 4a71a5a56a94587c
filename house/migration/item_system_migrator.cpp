/*
 * Carries old unlock flags, stored by position, over to room items, which are claimed by name. The
 * live component is reached through one shared slot, and a saved marker keeps a finished migration
 * from running again.
 */
#include "house/migration/item_system_migrator.h"

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "foundation/saved_data.h"
#include "house/room_items/items_display.h"

using Pipwick::SavedData;

namespace {
engine::Ref<ItemSystemMigrator>& InstanceSlot() {
  static engine::Ref<ItemSystemMigrator> slot;
  return slot;
}
engine::ProcessState::Registrar reset("ItemSystemMigrator", [] { InstanceSlot() = nullptr; });
}  // namespace

ItemSystemMigrator* ItemSystemMigrator::instance() { return InstanceSlot().get(); }

void ItemSystemMigrator::Awake() { InstanceSlot() = this; }

void ItemSystemMigrator::OnDestroy() {
  // A newer migrator may already have taken the slot in its Awake; it must not be cleared then.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

void ItemSystemMigrator::TryMigrateItems() {
  if (SavedData::GetInt(MIGRATION_KEY, 0) != 0) return;
  ItemsDisplay* display = ItemsDisplay::instance();
  if (!display) {
    engine::Log::Info("ItemSystemMigrator::TryMigrateItems: no room-item display; the old item flags wait");
    return;
  }
  for (size_t i = 0; i < display->sortedObjects.size(); ++i) {
    // The index is the old save format, so the order of sortedObjects must not change:
    // "SortedItemUnlocked1" means sortedObjects[1].
    if (SavedData::GetInt("SortedItemUnlocked" + std::to_string(i), 0) != 1) continue;
    if (auto* object = display->sortedObjects[i].get()) SetNewItemAsClaimed(object->name());
  }
  // Marked last, so an interrupted run starts over; claiming an item twice just saves 1 again.
  SavedData::SetInt(MIGRATION_KEY, 1);
}

void ItemSystemMigrator::SetNewItemAsClaimed(const std::string& name) {
  ItemsDisplay* display = ItemsDisplay::instance();
  if (!display) return;
  for (auto& item : display->roomItems)
    if (item.name == name) {
      SavedData::SetInt(RoomItemKeys::Claimed(name), 1);
      item.claimed = true;
      return;
    }
}
