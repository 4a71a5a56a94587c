#pragma once

#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace Pipwick {

/// The name input of a new snapshot. It only raises its events: the tab that owns it shows and hides it.
/// The confirm button is usable exactly while the typed text is a name a snapshot may take once trimmed.
/// Content values: "cancel_button", "confirm_button" (buttons), "input_field" (a text field).
class CreateSnapshotPopup : public engine::Component, public engine::IUIActionTarget {
 public:
  /// The entered name, as typed.
  engine::Event<std::string> ConfirmedEvent;
  engine::Event<> CanceledEvent;
  /// The characters file names may not hold (NUL and "/" on this platform), and the backslash.
  static const std::string invalid_chars;

  engine::Ref<engine::Button> cancel_button;
  engine::Ref<engine::Button> confirm_button;
  engine::Ref<engine::InputField> input_field;
  std::string input_text;

  /// False for an empty or white-space-only text, a text holding one of `invalid_chars`, and a text that
  /// trims to "." or "..".
  static bool ValidateInput(const std::string& text);
  void OnConfirmed();
  void OnCanceled();
  void OnInputChanged(const std::string& text);

  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  engine::Subscriptions shown_;
};

}  // namespace Pipwick
