/*
 * Decides once per enable whether `pivot` pulses or stays hidden, so a claim made later counts
 * only at the next enable. Items are counted from the display's memory flags, while the Jumper
 * mark comes from the save store.
 */
#include "house/room_items/room_item_notification.h"

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/room_items/items_display.h"

using Pipwick::SavedData;

void RoomItemNotification::Load(const engine::Values& v) { v.Get("pivot", pivot); }

void RoomItemNotification::OnEnable() {
  ItemsDisplay* display = ItemsDisplay::instance();
  bool twoLeft = display && display->LockedItemExists() &&
                 SavedData::GetInt(RoomItemKeys::PLAYED_JUMPER_AFTER_UPDATE, 0) == 0 &&
                 static_cast<int>(display->roomItems.size()) == display->ClaimedItemCount() + 2;
  if (twoLeft) {
    Show();
  } else {
    Hide();
  }
}

void RoomItemNotification::Show() {
  if (!pivot) return;
  pivot->SetActive(true);
  // Stops the earlier pulse, so that repeated enables do not leave two tweens scaling the same
  // pivot.
  pulse_.Kill();
  pulse_ = engine::Tweens::Scale(pivot->transform(), engine::Vector3(1.2f, 1.2f, 1.2f), 1.0f)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::PingPong);
}

void RoomItemNotification::Hide() {
  if (pivot) pivot->SetActive(false);
}
