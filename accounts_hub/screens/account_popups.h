#pragma once

#include <string>

#include "accounts_hub/ui/subscription_popup.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace Pipwick {

/// The hub's settings popup: the account's pseudo id (copied by a press), and on the Apple build the way
/// to account deletion. While shown it follows the account's sign-in changes.
///
/// Content binds "OnClickDelete", "OnClickPseudoID" and the base popup's operations.
class UserSettingsPopup : public SubscriptionUI::SubscriptionPopup {
 public:
  static constexpr const char* NAME = "UserSettingsPopup";
  static constexpr const char* COPIED_TOAST = "User ID copied!";

  engine::Ref<engine::GameObject> deleteAccountButton;
  engine::Ref<engine::GameObject> bottomButtonHolder;
  engine::Ref<engine::GameObject> pseudoIDTextGroup;
  engine::Ref<engine::Text> pseudoIDText;
  engine::Color pseudoIDColor = engine::Color::white();

  /// The popup for the current screen shape, shown; null when its template is missing.
  static UserSettingsPopup* Open();
  /// The pseudo id line: the label in bold, then the id in `color` (hex RRGGBBAA). The id's "<" and ">"
  /// are removed, so text from the account service cannot add markup.
  static std::string PseudoIdLine(const std::string& label, const std::string& pseudoId, engine::Color color);

  void UpdateView(bool signedIn);
  void OnClickDelete();
  void OnClickPseudoID();

  void OnEnable() override;
  void OnDisable() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription signedIn_;
};

/// Confirmation of account deletion, behind the parental gate. Deleting needs the Apple provider's token;
/// without one (as on this build) it shows `delete_account_failed` and sends nothing.
///
/// Content binds "OnClickCancel" and "OnClickDelete".
class DeleteAccountPopup : public SubscriptionUI::SubscriptionPopup {
 public:
  static constexpr const char* NAME = "DeleteAccountPopup";

  static DeleteAccountPopup* Open();
  void Show() override;
  void OnClickCancel();
  void OnClickDelete();
  static void RequestToken(bool parentalGateSuccess);
  static void OnDeleted(bool successfully_deleted);

  bool InvokeAction(const std::string& method) override;
};

/// A popup that suggests signing in and leads through the parental gate to the sign-in screen.
///
/// Content binds "SignInButtonClicked".
class SuggestSignInPopup : public SubscriptionUI::SubscriptionPopup {
 public:
  static constexpr const char* NAME = "SuggestSignInPopup";

  static SuggestSignInPopup* Open();
  void SignInButtonClicked();

  bool InvokeAction(const std::string& method) override;
};

}  // namespace Pipwick
