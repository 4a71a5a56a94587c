#pragma once

#include <string>
#include <vector>

#include "debug/console/console_tab.h"
#include "debug/snapshots/game_snapshot_controller.h"
#include "engine/content.h"
#include "engine/routine.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"
#include "shell/effects/confirmation_dialog_popup.h"


namespace engine {
class Button;
class Dropdown;
class Text;
}  // namespace engine

namespace Pipwick {

class CreateSnapshotPopup;
class LoginForm;
class SavedDataSnapshotEntry;

/// The console's "Saved Data" tab: the snapshots of one storage kind (set in the template), sorted by name
/// or date (date, newest first, at the start), with create, load, delete (after the confirmation dialog),
/// reset and refresh, and for online snapshots a login first. Every outcome of the snapshot service shows in
/// the result line; a failed exchange with the server shows "Failed communicating with server." and keeps
/// the rows. Rows exist only while the tab is shown.
///
/// Content values: "storage_type" ("Local" or "Online"), "snapshot_entry_template" (the row template),
/// "popup", "info_text", "snapshots_group", "create_snapshot_popup", "sort_parameter_dropdown",
/// "sort_order_dropdown", "refresh_entries_button", "login_screen". Bindable operations: "OnResetClicked",
/// "OnRefreshEntriesClicked", "OnSortByChanged", "OnCreateClicked" (shows the name popup).
class ContentSavedData : public ConsoleTab, public engine::IUIActionTarget {
 public:
  enum class SortByParameter { Name = 0, Date = 1 };
  enum class SortByOrder { ASC = 0, DSC = 1 };
  static constexpr const char* FAILED_COMMUNICATING = "Failed communicating with server.";

  SnapshotStorageType storage_type = SnapshotStorageType::Local;
  engine::Prefab snapshot_entry_template;
  engine::Ref<ConfirmationDialogPopup> popup;
  engine::Ref<engine::Text> info_text;
  engine::Ref<engine::GameObject> snapshots_group;
  engine::Ref<CreateSnapshotPopup> create_snapshot_popup;
  engine::Ref<engine::Dropdown> sort_parameter_dropdown;
  engine::Ref<engine::Dropdown> sort_order_dropdown;
  engine::Ref<engine::Button> refresh_entries_button;
  engine::Ref<LoginForm> login_screen;
  std::vector<engine::Ref<SavedDataSnapshotEntry>> entries;

  void OnResetClicked();
  void OnRefreshEntriesClicked();
  void OnSortByChanged();
  void OnCreateClicked();
  /// Lists the snapshots anew (on a later frame for the server's list).
  void CreateSnapshotEntries();
  void OnSaveSnapshot(const std::string& name);
  ConfirmationDialogPopup* GetPopup() const { return popup; }
  void Sort();

  void Awake() override;
  void OnShown() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  engine::Routine ListRoutine();
  engine::Routine SaveRoutine(std::string name);
  void ShowInfo(const GameSnapshotController::Message& message);
  void DestroyRows();
  engine::Subscriptions lifetime_;
  engine::Subscriptions shown_;
};

}  // namespace Pipwick
