#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_records.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace Pipwick {

/// A provider button of the sign-in screen: interactable exactly while `Clickable`.
class SignInButtonView : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  bool Clickable() const { return clickable_; }
  void SetClickableState(bool clickable);
  virtual void UpdateUI();

  void Load(const engine::Values& values) override;

 private:
  bool clickable_ = false;
};

/// The Amazon provider button, whose colours and foreground follow its clickable state.
class AmazonSignInButtonView : public SignInButtonView {
 public:
  engine::Ref<engine::Graphic> backgroundImage;
  engine::Color enabledBackgroundColor = engine::Color::white();
  engine::Color disabledBackgroundColor = engine::Color::white();
  engine::Ref<engine::Graphic> enabledForegroundImage;
  engine::Ref<engine::Graphic> iconImage;
  engine::Color enabledIconColor = engine::Color::black();
  engine::Color disabledIconColor = engine::Color::white();
  engine::Ref<engine::Text> text;
  engine::Color enabledTextColor = engine::Color::black();
  engine::Color disabledTextColor = engine::Color::white();

  void UpdateUI() override;
  void Load(const engine::Values& values) override;
};

/// The controller of the sign-in scene: the parent switches on the privacy-and-terms toggle, then a
/// provider button signs in with the platform's provider; a success closes the screen. The opening's
/// completion runs once: true on a sign-in, false when the screen closes without one.
///
/// Content binds "SignIn", "OnPrivacyAndTermsToggleValueChanged" (the toggle's change) and "Close".
class SubscriptionSignInScreen : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr float SLIDE_TIME = 0.35f;
  static constexpr float SLIDE_SCREENS = 2.1f;

  engine::Ref<engine::Canvas> rootCanvas;
  engine::Ref<engine::CanvasGroup> allAreaCanvasGroup;
  engine::Ref<engine::RectTransform> popupRectTransform;
  engine::Ref<engine::Toggle> privacyAndTermsToggle;
  std::vector<engine::Ref<SignInButtonView>> signInButtons;
  bool signInInProgress = false;

  /// Loads the sign-in scene of the current orientation behind the input blocker; nothing (the completion
  /// dropped) while it is loaded.
  static void Open(std::function<void(bool)> onSignInComplete);

  void SignIn();
  void OnPrivacyAndTermsToggleValueChanged(bool value);
  void Close();
  void UpdateSignInButtonViews();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void OnSignedIn();
  void OnSignInFailed();
  void Complete(bool signedIn);
  engine::Subscription succeeded_;
  engine::Subscription failed_;
  bool closing_ = false;
  int opening_ = 0;
};

/// A group on a hub screen offered to a parent who is signed out or anonymous; its button leads through
/// the parental gate to the sign-in screen. It follows the account state also while hidden.
///
/// Content binds "SignInButtonClicked".
class SignInGroup : public engine::Component, public engine::IUIActionTarget {
 public:
  void SignInButtonClicked();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;

 private:
  void Refresh(bool signedIn, bool anonymous);
  engine::Subscription signedIn_;
  engine::Subscription anonymous_;
};

}  // namespace Pipwick
