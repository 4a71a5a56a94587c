/*
 * Runs the login from the button to the outcome. `OnSubmitForm` checks the inputs and starts the
 * coroutine `Submit`, which waits for the server's reply and turns it into a message, an event
 * and, on success, a hidden form. Showing and hiding both reset the inputs and the message.
 */
#include "debug/console/login_form.h"

#include "engine/async_result.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

using Message = GameSnapshotController::Message;
using Type = GameSnapshotController::Message::Type;

// An empty text counts as blank too, since the search finds nothing in it.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

bool LoginForm::ValidateInput(const std::string& username, const std::string& password) {
  return !IsBlank(username) && !IsBlank(password);
}

void LoginForm::Awake() {
  // For the form's whole life: the call for a login must reach a hidden form too.
  lifetime_.Add(GameSnapshotController::NotAuthenticatedActionEvent(), [this](Message message) { Show(message); });
}

void LoginForm::OnEnable() {
  ClearInputs();
  SetInfo({"", Type::Info});
}

void LoginForm::OnDisable() {
  ClearInputs();
  SetInfo({"", Type::Info});
}

void LoginForm::OnDestroy() { lifetime_.Clear(); }

void LoginForm::Show(const std::optional<Message>& message) {
  // Activating comes first: `OnEnable` clears the result line, so a message set earlier would be
  // lost.
  gameObject()->SetActive(true);
  if (message) SetInfo(*message);
}

void LoginForm::OnSubmitForm() {
  SetInfo({"Authenticating...", Type::Info});
  std::string username = username_input ? username_input->text() : std::string();
  std::string password = password_input ? password_input->text() : std::string();
  // Blank input replaces the "Authenticating..." text and ends here, before any request is made.
  if (!ValidateInput(username, password)) {
    SetInfo({"Username/password cannot be empty.", Type::Error});
    return;
  }
  StartCoroutine(Submit(std::move(username), std::move(password)));
}

engine::Routine LoginForm::Submit(std::string username, std::string password) {
  auto result = GameSnapshotController::Authenticate(username, password);
  password.clear();
  co_await engine::WaitFor(result);
  // A reply that could not be read is a failed exchange with the server, like no reply at all.
  if (result->IsFaulted() || !result->Value()) {
    SetInfo({"Failed communicating with server.", Type::Error});
    co_return;
  }
  const std::string status = result->Value()->status;
  if (status == ResponseCodes::STATUS_SUCCESS) {
    SetInfo({"Authenticated successfully.", Type::Success});
    // Listeners hear of the login at once; the form stays another half second of real time,
    // whatever the time scale, so that the message can be read.
    LoggedInEvent.Invoke();
    co_await engine::WaitForSecondsRealtime(0.5);
    gameObject()->SetActive(false);
  } else if (status == ResponseCodes::STATUS_FAILED) {
    SetInfo({"Authentication failed.", Type::Error});
    // Only a refused login empties the inputs. After a communication error or an unknown status
    // they stay, ready for another try.
    ClearInputs();
  } else {
    SetInfo({"Unhandled response from server.", Type::Error});
    engine::Log::Warning("Unhandled login response with status: " + status);
  }
}

void LoginForm::SetInfo(const Message& message) {
  if (!info_message) return;
  info_message->text = message.text;
  info_message->color = message.GetTextColor();
}

void LoginForm::ClearInputs() {
  if (username_input) username_input->SetText("");
  if (password_input) password_input->SetText("");
}

void LoginForm::Load(const engine::Values& v) {
  v.Get("username_input", username_input);
  v.Get("password_input", password_input);
  v.Get("login_button", login_button);
  v.Get("info_message", info_message);
}

bool LoginForm::InvokeAction(const std::string& method) {
  if (method != "OnSubmitForm") return false;
  OnSubmitForm();
  return true;
}

}  // namespace Pipwick
