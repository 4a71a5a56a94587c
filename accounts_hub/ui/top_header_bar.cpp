/*
 * Shows the account state on the hub's top bar and hands its button clicks on to the subscription
 * manager and the settings popup. OnEnable ties both account signals to UpdateView, and OnDisable
 * lets go of them. The handlers ignore the value they are given: UpdateView reads both flags
 * afresh, because the button depends on the two together.
 */
#include "accounts_hub/ui/top_header_bar.h"

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/screens/account_popups.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "engine/content.h"

namespace Pipwick::SubscriptionUI {

void TopHeaderBar::UpdateView() {
  // The three references are checked one by one, so a bar without one of them still gets the rest
  // updated.
  if (signOutButtonObject)
    signOutButtonObject->SetActive(AuthenticationData::signed_in() && !AuthenticationData::anonymous_user());
  auto& texts = SubscriptionLocalizationManager::Instance();
  if (profileText) profileText->text = texts.GetUIValue("btn_settings_v2") + button_postfix_template;
  if (signOutText) signOutText->text = texts.GetUIValue("btn_signout_v2") + button_postfix_template;
}

void TopHeaderBar::CloseButtonClicked() { SubscriptionManager::CloseSubscriptionScene(); }
void TopHeaderBar::SignOutButtonClicked() { SubscriptionManager::SignOut(true); }
void TopHeaderBar::SettingsButtonClicked() { UserSettingsPopup::Open(); }

void TopHeaderBar::OnEnable() {
  signedIn_ = AuthenticationData::OnSignedInStateChanged().Subscribe([this](bool) { UpdateView(); });
  anonymous_ = AuthenticationData::OnAnonymousUserValueChanged().Subscribe([this](bool) { UpdateView(); });
  // Changes made while the bar was hidden were not heard, so the view is caught up here.
  UpdateView();
}

void TopHeaderBar::OnDisable() {
  signedIn_.Reset();
  anonymous_.Reset();
}

bool TopHeaderBar::InvokeAction(const std::string& method) {
  if (method == "CloseButtonClicked") {
    CloseButtonClicked();
  } else if (method == "SignOutButtonClicked") {
    SignOutButtonClicked();
  } else if (method == "SettingsButtonClicked") {
    SettingsButtonClicked();
  } else {
    // False tells the caller that the name is none of this bar's actions.
    return false;
  }
  return true;
}

void TopHeaderBar::Load(const engine::Values& v) {
  v.Get("signOutButtonObject", signOutButtonObject);
  v.Get("profileText", profileText);
  v.Get("signOutText", signOutText);
}

}  // namespace Pipwick::SubscriptionUI
