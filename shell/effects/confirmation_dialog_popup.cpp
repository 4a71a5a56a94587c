/*
 * Shows a question with two answers, each tied to a callback that is used up when its button is
 * pressed. Present stores the callbacks and activates the object; the buttons arrive by name
 * through InvokeAction, which passes them on to Cancel or Confirm.
 */
#include "shell/effects/confirmation_dialog_popup.h"

#include "engine/content.h"

void ConfirmationDialogPopup::Load(const engine::Values& v) {
  v.Get("label", label);
  v.Get("cancelLabel", cancelLabel);
  v.Get("confirmLabel", confirmLabel);
}

void ConfirmationDialogPopup::Present(const std::string& text, const std::string& cancelText,
                                      const std::string& confirmText, std::function<void()> on_cancel,
                                      std::function<void()> on_confirm) {
  if (label) label->text = text;
  if (cancelLabel) cancelLabel->text = cancelText;
  if (confirmLabel) confirmLabel->text = confirmText;
  gameObject()->SetActive(true);
  on_cancel_ = std::move(on_cancel);
  on_confirm_ = std::move(on_confirm);
}

// The action is taken and the dialog hidden before the action runs, so an action may present the dialog
// again with new texts and actions.
void ConfirmationDialogPopup::Cancel() {
  auto action = std::move(on_cancel_);
  // A moved-from std::function is left in an unspecified state, so clearing it is what makes a
  // second press do nothing.
  on_cancel_ = nullptr;
  gameObject()->SetActive(false);
  if (action) action();
}

void ConfirmationDialogPopup::Confirm() {
  auto action = std::move(on_confirm_);
  on_confirm_ = nullptr;
  gameObject()->SetActive(false);
  if (action) action();
}

bool ConfirmationDialogPopup::InvokeAction(const std::string& method) {
  if (method == "Cancel") Cancel();
  else if (method == "Confirm") Confirm();
  else return false;
  return true;
}
