#pragma once

#include <optional>
#include <string>

#include "debug/snapshots/game_snapshot_controller.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Pipwick {

/// The snapshot server's login. `OnSubmitForm` (the login button) logs in with the two inputs and shows the
/// outcome in its result line; a success raises `LoggedInEvent` and hides the form half a second later.
/// The service's call for a login (`NotAuthenticatedActionEvent`) brings the form back with its message,
/// also while the form is hidden. Content values: "username_input", "password_input" (text fields),
/// "login_button", "info_message" (a label).
class LoginForm : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Event<> LoggedInEvent;
  engine::Ref<engine::InputField> username_input;
  engine::Ref<engine::InputField> password_input;
  engine::Ref<engine::Button> login_button;
  engine::Ref<engine::Text> info_message;

  /// Shows the form; a given message goes into the result line in its colour.
  void Show(const std::optional<GameSnapshotController::Message>& message = std::nullopt);
  void OnSubmitForm();
  /// False when either text is empty or white space only.
  static bool ValidateInput(const std::string& username, const std::string& password);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  engine::Routine Submit(std::string username, std::string password);
  void SetInfo(const GameSnapshotController::Message& message);
  void ClearInputs();
  engine::Subscriptions lifetime_;
};

}  // namespace Pipwick
