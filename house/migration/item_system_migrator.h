#pragma once

#include <string>

#include "engine/game_object.h"

/// Moves the old room-item flags ("SortedItemUnlocked" + i, by position in `ItemsDisplay::sortedObjects`)
/// to the room items' claimed flags, once per installation. A house-scene component; the house start calls
/// `TryMigrateItems` through `instance`.
class ItemSystemMigrator : public engine::Component {
 public:
  static constexpr const char* MIGRATION_KEY = "ItemMigrationHappened";

  /// The live migrator, or null; set when the component is created.
  static ItemSystemMigrator* instance();

  /// Unless "ItemMigrationHappened" is already set: every old flag of 1 claims the room item named as the
  /// object at that position of the display's `sortedObjects`; then "ItemMigrationHappened" = 1. Without a
  /// room-item display nothing is migrated or marked (one log line), so a later start can still do it. The
  /// claimed items show at the next `ItemsDisplay::DisplayItems`.
  void TryMigrateItems();
  /// The first room item with that name becomes claimed, its flag saved; nothing when there is none.
  static void SetNewItemAsClaimed(const std::string& name);

  void Awake() override;
  void OnDestroy() override;
};
