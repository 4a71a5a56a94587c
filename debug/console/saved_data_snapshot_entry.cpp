/*
 * Shows one snapshot as a row of the Saved Data tab and passes its buttons on to the snapshot
 * controller. `Init` binds the row to its owner and snapshot and must run before the buttons can
 * act; loading happens at once, deleting only after the owner's popup is confirmed.
 */
#include "debug/console/saved_data_snapshot_entry.h"

#include "debug/console/content_saved_data.h"
#include "debug/snapshots/game_snapshot_controller.h"
#include "engine/content.h"
#include "engine/culture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "shell/effects/confirmation_dialog_popup.h"

namespace Pipwick {

SavedDataSnapshotEntry* SavedDataSnapshotEntry::Init(ContentSavedData* owner, std::optional<GameSnapshot> shown) {
  content = owner;
  snapshot = std::move(shown);
  confirmation_popup = owner ? owner->GetPopup() : nullptr;
  if (label) {
    if (!snapshot) {
      label->text = NULL_SNAPSHOT_TEXT;
    } else {
      std::string name = snapshot->name;
      size_t start = name.find_first_not_of('/');
      size_t end = name.find_last_not_of('/');
      // Slashes are cut at both ends only: "/a/b/" has start 1 and end 3 and gives "a/b". A name
      // of nothing but slashes becomes empty.
      name = start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
      label->text = engine::Culture::FormatDateTime(snapshot->creation_date, engine::Culture::Invariant(),
                                                    "yyyy-MM-dd HH:mm:ss") + " " + name;
    }
  }
  if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  return this;
}

void SavedDataSnapshotEntry::OnClickLoad() {
  if (snapshot) GameSnapshotController::Load(*snapshot);
}

void SavedDataSnapshotEntry::OnClickDelete() {
  if (!snapshot || !confirmation_popup) return;
  // The dialog's callback keeps its own copy, so the confirmed deletion does not depend on this
  // row still existing or showing the same snapshot.
  GameSnapshot target = *snapshot;
  confirmation_popup->Present("Delete '" + target.name + "' snapshot?", "Cancel", "Delete", nullptr,
                              [target] { GameSnapshotController::RemoveSnapshot(target); });
}

void SavedDataSnapshotEntry::Load(const engine::Values& v) { v.Get("label", label); }

bool SavedDataSnapshotEntry::InvokeAction(const std::string& method) {
  if (method == "OnClickLoad") OnClickLoad();
  else if (method == "OnClickDelete") OnClickDelete();
  else return false;
  return true;
}

}  // namespace Pipwick
