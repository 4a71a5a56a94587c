#pragma once

#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"

namespace Pipwick::SubscriptionUI {

/// The hub screen's top bar: a profile (settings) button, a sign-out button shown exactly while the user is
/// signed in and not anonymous, and a close button. While shown it follows the account state's sign-in and
/// anonymous-user changes at once; hidden, it stops listening. Both captions are hub texts followed by
/// `button_postfix_template`.
///
/// Content binds "CloseButtonClicked", "SignOutButtonClicked" and "SettingsButtonClicked" to the buttons.
class TopHeaderBar : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr const char* button_postfix_template = "<sprite index=0 tint=1/>";

  engine::Ref<engine::GameObject> signOutButtonObject;
  engine::Ref<engine::Text> profileText;
  engine::Ref<engine::Text> signOutText;

  /// Applies the account state and the hub texts.
  void UpdateView();

  // The buttons: closing the hub screen, the player's sign-out and the user settings popup.
  void CloseButtonClicked();
  void SignOutButtonClicked();
  void SettingsButtonClicked();

  void OnEnable() override;
  void OnDisable() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription signedIn_;
  engine::Subscription anonymous_;
};

}  // namespace Pipwick::SubscriptionUI
