/*
 * Turns the text of an input field into a checked snapshot name and reports the outcome through
 * two events. Each edit stores the raw text and enables or disables the confirm button by
 * ValidateInput; confirming then raises its event with that stored text, still untrimmed. OnEnable
 * connects the controls and OnDisable drops those connections, so each showing subscribes anew.
 */
#include "debug/console/create_snapshot_popup.h"

#include "debug/snapshots/game_snapshot_controller.h"
#include "engine/content.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

std::string Trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n\v\f");
  // For " ab " start is 1 and end is 2, so the length is 2 and the result is "ab".
  return text.substr(start, end - start + 1);
}

}  // namespace

// The explicit length 3 is needed because the literal begins with NUL: without it the constructor
// would stop there and the set would be empty.
const std::string CreateSnapshotPopup::invalid_chars = std::string("\0/\\", 3);

bool CreateSnapshotPopup::ValidateInput(const std::string& text) {
  std::string name = Trimmed(text);
  if (name.empty()) return false;
  if (text.find_first_of(invalid_chars) != std::string::npos) return false;
  return GameSnapshotController::IsValidSnapshotName(name);
}

void CreateSnapshotPopup::OnConfirmed() { ConfirmedEvent.Invoke(input_text); }

void CreateSnapshotPopup::OnCanceled() { CanceledEvent.Invoke(); }

void CreateSnapshotPopup::OnInputChanged(const std::string& text) {
  input_text = text;
  if (confirm_button) confirm_button->interactable = ValidateInput(text);
}

void CreateSnapshotPopup::OnEnable() {
  if (cancel_button) shown_.Add(cancel_button->onClick, [this] { OnCanceled(); });
  if (confirm_button) shown_.Add(confirm_button->onClick, [this] { OnConfirmed(); });
  if (input_field) shown_.Add(input_field->onValueChanged, [this](const std::string& text) { OnInputChanged(text); });
  // A popup shown again starts from what its field holds.
  OnInputChanged(input_field ? input_field->text() : input_text);
}

void CreateSnapshotPopup::OnDisable() { shown_.Clear(); }

void CreateSnapshotPopup::Load(const engine::Values& v) {
  v.Get("cancel_button", cancel_button);
  v.Get("confirm_button", confirm_button);
  v.Get("input_field", input_field);
}

bool CreateSnapshotPopup::InvokeAction(const std::string& method) {
  if (method == "OnConfirmed") OnConfirmed();
  else if (method == "OnCanceled") OnCanceled();
  else return false;
  return true;
}

}  // namespace Pipwick
