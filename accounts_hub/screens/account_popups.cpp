/*
 * Opens and runs the account popups: the user settings, the account deletion and the suggestion to
 * sign in. Button presses arrive as method names through InvokeAction, which runs the matching
 * handler or passes the name to the base popup. Deletion runs as a chain of callbacks from the
 * settings popup through confirmation, parental gate and Apple token to the database call, and
 * each step goes on only if the one before succeeded. Sign-in goes through the same gate.
 */
#include "accounts_hub/screens/account_popups.h"

#include <cmath>
#include <cstdio>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/accounts/database_connector.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/conditions.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/toast_system.h"
#include "engine/clipboard.h"
#include "engine/content.h"

namespace Pipwick {
namespace {

// The popup pattern: "Popups/" + the name for the current screen shape, made and shown.
template <class T>
T* OpenPopup(const std::string& name) {
  auto prefab = engine::Prefab::Load("Popups/" + SubscriptionUI::SubscriptionPopup::GetPopupName(name));
  // Null is returned when the prefab is missing, no object is made or the object has no T
  // component, so callers must allow for it.
  if (!prefab) return nullptr;
  auto* object = engine::Content::Instantiate(prefab);
  T* popup = object ? object->GetComponent<T>() : nullptr;
  if (popup) popup->Show();
  return popup;
}

std::string Text(const char* key) { return SubscriptionLocalizationManager::Instance().GetUIValue(key); }

int Channel(float value) {
  // Clamping keeps the result within 0 to 255, which is two hexadecimal digits. For example, 0.5
  // gives 127.5, rounded to 128, and 1.7 gives 255.
  float v = value < 0 ? 0 : (value > 1 ? 1 : value);
  return static_cast<int>(std::lround(v * 255));
}

}  // namespace

// UserSettingsPopup.

UserSettingsPopup* UserSettingsPopup::Open() { return OpenPopup<UserSettingsPopup>(NAME); }

std::string UserSettingsPopup::PseudoIdLine(const std::string& label, const std::string& pseudoId, engine::Color color) {
  // Angle brackets are left out so that the id cannot open or close a rich text tag in the line
  // built below: "a<b>c" becomes "abc".
  std::string id;
  for (char c : pseudoId)
    if (c != '<' && c != '>') id += c;
  // Room for eight hexadecimal digits, two per channel, and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  return "<b>" + label + "</b> <color=#" + hex + ">" + id + "</color>";
}

void UserSettingsPopup::UpdateView(bool signedIn) {
  // Deletion is offered only on iOS to a signed-in user who is not anonymous; the button and its
  // holder follow the same condition so that they appear and vanish together.
  const bool deletable = SubscriptionUI::IsIOSCondition::GetValue() && signedIn && !AuthenticationData::anonymous_user();
  if (deleteAccountButton) deleteAccountButton->SetActive(deletable);
  if (bottomButtonHolder) bottomButtonHolder->SetActive(deletable);
  if (pseudoIDTextGroup) pseudoIDTextGroup->SetActive(signedIn);
  if (signedIn && pseudoIDText)
    pseudoIDText->text = PseudoIdLine(Text("user_settings_pseudo_id"), AuthenticationData::pseudo_id(), pseudoIDColor);
}

void UserSettingsPopup::OnEnable() {
  SubscriptionPopup::OnEnable();
  signedIn_ = AuthenticationData::OnSignedInStateChanged().Subscribe([this](bool signedIn) { UpdateView(signedIn); });
  // Draws the state as it is now, without waiting for the next change to be announced.
  UpdateView(AuthenticationData::signed_in());
}

void UserSettingsPopup::OnDisable() {
  SubscriptionPopup::OnDisable();
  // The handler captures this popup, so the subscription must end when the popup is disabled, or a
  // later sign-in change would update a popup no longer in use.
  signedIn_.Reset();
}

void UserSettingsPopup::OnClickPseudoID() {
  engine::Clipboard::SetText(AuthenticationData::pseudo_id());
  SubscriptionUI::ToastSystem::Show(COPIED_TOAST);
}

void UserSettingsPopup::OnClickDelete() {
  Close();
  DeleteAccountPopup::Open();
}

bool UserSettingsPopup::InvokeAction(const std::string& method) {
  if (method == "OnClickDelete") {
    OnClickDelete();
  } else if (method == "OnClickPseudoID") {
    OnClickPseudoID();
  } else {
    return SubscriptionPopup::InvokeAction(method);
  }
  return true;
}

void UserSettingsPopup::Load(const engine::Values& v) {
  SubscriptionPopup::Load(v);
  v.Get("deleteAccountButton", deleteAccountButton);
  v.Get("bottomButtonHolder", bottomButtonHolder);
  v.Get("pseudoIDTextGroup", pseudoIDTextGroup);
  v.Get("pseudoIDText", pseudoIDText);
  v.Get("pseudoIDColor", pseudoIDColor);
}

// DeleteAccountPopup.

DeleteAccountPopup* DeleteAccountPopup::Open() { return OpenPopup<DeleteAccountPopup>(NAME); }

void DeleteAccountPopup::Show() {
  SubscriptionPopup::Show();
  // Reported on each Show, after the base popup has done its own part.
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpOpened();
}

void DeleteAccountPopup::OnClickCancel() {
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpClosed();
  Close();
}

void DeleteAccountPopup::OnClickDelete() {
  Close();
  // The popup is already closed by now, so the gate gets a function that takes only the result and
  // needs no popup object. The same holds for OnDeleted further on.
  ParentalGateAge::SubscriptionParentalGateScreen::Open(&DeleteAccountPopup::RequestToken);
}

void DeleteAccountPopup::RequestToken(bool parentalGateSuccess) {
  // A failed gate ends the chain silently, with no token request and no message.
  if (!parentalGateSuccess) return;
  SignInWithAppleWrapper::RequestToken([](const std::optional<std::string>& token) {
    // A missing and an empty token both count as failure, and the database is not called.
    if (!token || token->empty()) {
      SubscriptionUI::WarningHeaderPopup::Open(Text("delete_account_failed"));
      return;
    }
    DatabaseConnector::DeleteAccount(*token, &DeleteAccountPopup::OnDeleted);
  });
}

void DeleteAccountPopup::OnDeleted(bool successfully_deleted) {
  if (!successfully_deleted) {
    SubscriptionUI::WarningHeaderPopup::Open(Text("delete_account_failed"));
    return;
  }
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpAccountDeleted();
  // Signing out waits until the deletion is confirmed; after a failed one the user stays signed in
  // and sees only the failure message.
  SubscriptionManager::SignOut(false);
  SubscriptionUI::WarningHeaderPopup::Open(Text("delete_account_success"));
}

bool DeleteAccountPopup::InvokeAction(const std::string& method) {
  if (method == "OnClickCancel") {
    OnClickCancel();
  } else if (method == "OnClickDelete") {
    OnClickDelete();
  } else {
    return SubscriptionPopup::InvokeAction(method);
  }
  return true;
}

// SuggestSignInPopup.

SuggestSignInPopup* SuggestSignInPopup::Open() { return OpenPopup<SuggestSignInPopup>(NAME); }

void SuggestSignInPopup::SignInButtonClicked() {
  Close();
  // The lambda captures nothing, since this popup is closed before the gate answers; the sign-in
  // screen opens only if the gate was passed.
  ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
    if (passed) SubscriptionSignInScreen::Open(nullptr);
  });
}

bool SuggestSignInPopup::InvokeAction(const std::string& method) {
  // Any other name goes to the base popup, whose result tells the caller whether the action was
  // known.
  if (method != "SignInButtonClicked") return SubscriptionPopup::InvokeAction(method);
  SignInButtonClicked();
  return true;
}

}  // namespace Pipwick
