#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "house/neighbours.h"
#include "house/room_items/room_item.h"

/// The house's room items in unlock order. Each item goes hidden and free → pending (a gift box stands for
/// it) → claimed (shown); claims survive restarts through one saved flag per item, the pending state is
/// memory only. Every item gift takes the first free item, except gifts that name theirs.
///
/// Content fields: "roomItems" ([{"name": ..., "item": {"ref": id}, "isJumperUnlockable": bool}, ...]),
/// "sortedObjects" (objects in the old save format's order), "toiletObject" ({"ref": id} of the toilet).
class ItemsDisplay : public engine::Component {
 public:
  /// Room items in the old save format's order (read by the item migration).
  std::vector<engine::Ref<engine::GameObject>> sortedObjects;
  /// The unlock order.
  std::vector<RoomItem> roomItems;
  /// The room's toilet.
  engine::Ref<engine::Component> toiletObject;

  /// The live display, or null; set when the component is created.
  static ItemsDisplay* instance();
  /// Some item is neither claimed nor pending and may be won in Jumper (false without a display).
  static bool hasClaimableGifts();

  /// The first item neither claimed nor pending: marks it pending, saves its pending flag 1 and returns
  /// its object; null when there is none.
  engine::GameObject* GetNextItemInLine();
  /// As `GetNextItemInLine`, for the first free item with that name.
  engine::GameObject* GetItemByName(const std::string& name);
  /// The first free item that Jumper may award, unmarked; null when none.
  RoomItem* GetNextJumperRoomItemInLine();
  /// The first free item with that name, unmarked; null when none.
  RoomItem* GetRoomItemByName(const std::string& name);
  /// The first item with that name whatever its state; null when none.
  RoomItem* GetToyByName(const std::string& name);
  /// Every item with that name becomes claimed and not pending, with both flags saved.
  void SetItemOwnedByName(const std::string& name);
  /// The name of the first item whose object is `object`; "" when none.
  std::string GetToyGiftNameByItem(const engine::GameObject* object) const;
  /// Some item is neither claimed nor pending.
  bool LockedItemExists() const;
  int ClaimedItemCount() const;
  /// (smallest x, largest x) of the claimed items' objects, both starting from 0.
  engine::Vector2 GetMinMax() const;
  /// Shows the claimed items (`DisplayUnlockedItems`), then loads the toilet's countdown
  /// (`AIManager.LoadToiletTimeout`).
  void DisplayItems();
  /// Reads every item's saved claimed flag and shows its object exactly when claimed.
  void DisplayUnlockedItems();
  IToyToilet* GetToiletItem() const;
  /// Items whose saved claimed flag is not 1.
  int NotUnlockedItemsCount() const;
  /// 1 when some item's saved claimed flag is not 1, else 0.
  int GetUnlockedItemsCount() const;
  /// The date switch of the Christmas tree and advent calendar items, on local time: in the event's
  /// month both are claimed and the event marked started; in the following year the calendar goes, and
  /// the tree stays only in January for a player who saw the event or started before its 31st; in any
  /// other month both go. Takes effect at the next `DisplayUnlockedItems`.
  void CheckChristmasContentAvailability();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  RoomItem* FirstFree(const std::string* name);
  void MarkPending(RoomItem& item);
};
