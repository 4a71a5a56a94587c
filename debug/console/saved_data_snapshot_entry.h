#pragma once

#include <optional>
#include <string>

#include "debug/snapshots/game_snapshot.h"
#include "engine/game_object.h"
#include "engine/ui/ui_action.h"
#include "shell/effects/confirmation_dialog_popup.h"


namespace engine {
class Text;
}  // namespace engine

namespace Pipwick {

class ContentSavedData;

/// One row of the Saved Data tab: the snapshot's date and name, a load button and a delete button (the
/// delete after the tab's confirmation dialog). Content values: "label"; its buttons bind "OnClickLoad" and
/// "OnClickDelete".
class SavedDataSnapshotEntry : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr const char* NULL_SNAPSHOT_TEXT = "Failed loading entry. Provided snapshot data is null.";

  engine::Ref<engine::Text> label;
  engine::Ref<ContentSavedData> content;
  std::optional<GameSnapshot> snapshot;
  engine::Ref<ConfirmationDialogPopup> confirmation_popup;

  /// Keeps both, takes the tab's dialog, writes the label ("yyyy-MM-dd HH:mm:ss name") and lays the row
  /// out at once. Returns itself.
  SavedDataSnapshotEntry* Init(ContentSavedData* content, std::optional<GameSnapshot> snapshot);
  void OnClickLoad();
  void OnClickDelete();
  const std::optional<GameSnapshot>& GetSnapshot() const { return snapshot; }

  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;
};

}  // namespace Pipwick
