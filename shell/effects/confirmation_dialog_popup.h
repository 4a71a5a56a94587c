#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"

/// A yes/no dialog: `Present` fills in its three texts, shows it and keeps the two actions; `Cancel` and
/// `Confirm` (its buttons) hide it and run the matching action once. Buttons bind them by name ("Cancel",
/// "Confirm").
class ConfirmationDialogPopup : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> cancelLabel;
  engine::Ref<engine::Text> confirmLabel;

  void Present(const std::string& label, const std::string& cancel_label, const std::string& confirm_label,
               std::function<void()> on_cancel, std::function<void()> on_confirm);
  void Cancel();
  void Confirm();

  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  std::function<void()> on_cancel_;
  std::function<void()> on_confirm_;
};
