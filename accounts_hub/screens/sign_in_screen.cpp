/*
 * Runs the sign-in scene from opening to unloading, and the hub group that leads to it. Open
 * stores the caller's completion in process-wide state and starts loading the scene; the screen's
 * Awake then picks up the number of that opening. The privacy toggle and the in-progress flag
 * together decide whether the provider buttons work. Results come back through the authentication
 * events: a failure makes the screen usable again, a success answers the completion and closes.
 * Complete empties the stored completion before calling it, so one opening gets at most one
 * answer.
 */
#include "accounts_hub/screens/sign_in_screen.h"

#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/hub_data/subscription_utils.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

struct SignInState {
  std::function<void(bool)> signInComplete;
  // Counts the openings, so that a screen going away drops only the completion of its own opening.
  int opening = 0;
};
SignInState& S() {
  static SignInState state;
  return state;
}
// A process reset drops a completion still waiting and starts the count of openings at zero again.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionSignInScreen", [] { S() = SignInState{}; });

}  // namespace

// SignInButtonView.

void SignInButtonView::SetClickableState(bool clickable) {
  // The flag is stored first because UpdateUI is virtual and the overrides read it through
  // Clickable().
  clickable_ = clickable;
  UpdateUI();
}

void SignInButtonView::UpdateUI() {
  if (button) button->interactable = clickable_;
}

void SignInButtonView::Load(const engine::Values& v) { v.Get("button", button); }

// The base call sets the button itself; the rest only repaints. Each part is optional, so content
// may leave out any of them.
void AmazonSignInButtonView::UpdateUI() {
  SignInButtonView::UpdateUI();
  const bool on = Clickable();
  if (backgroundImage) backgroundImage->color = on ? enabledBackgroundColor : disabledBackgroundColor;
  if (enabledForegroundImage) enabledForegroundImage->gameObject()->SetActive(on);
  if (iconImage) iconImage->color = on ? enabledIconColor : disabledIconColor;
  if (text) text->color = on ? enabledTextColor : disabledTextColor;
}

void AmazonSignInButtonView::Load(const engine::Values& v) {
  SignInButtonView::Load(v);
  v.Get("backgroundImage", backgroundImage);
  v.Get("enabledBackgroundColor", enabledBackgroundColor);
  v.Get("disabledBackgroundColor", disabledBackgroundColor);
  v.Get("enabledForegroundImage", enabledForegroundImage);
  v.Get("iconImage", iconImage);
  v.Get("enabledIconColor", enabledIconColor);
  v.Get("disabledIconColor", disabledIconColor);
  v.Get("text", text);
  v.Get("enabledTextColor", enabledTextColor);
  v.Get("disabledTextColor", disabledTextColor);
}

// SubscriptionSignInScreen.

void SubscriptionSignInScreen::Open(std::function<void(bool)> onSignInComplete) {
  // Returning before any state is touched keeps the completion of the opening already on screen.
  if (SubscriptionManager::SignInSceneOpened()) return;
  SubscriptionUI::BlockerPopup::Open();
  S().signInComplete = std::move(onSignInComplete);
  // The count goes up before the load starts, so the Awake of the loaded screen reads the number
  // that belongs to this completion.
  ++S().opening;
  engine::SceneManager::LoadSceneAsync(SubscriptionManager::SIGN_IN_SCREEN_SCENE(), engine::LoadSceneMode::Additive);
}

void SubscriptionSignInScreen::Awake() {
  // Ends the input block that Open began; from here the screen takes input itself.
  SubscriptionUI::BlockerPopup::Disable();
  opening_ = S().opening;
  succeeded_ = Authentication::UserSignedInSuccessfully().Subscribe(
      [this](const std::string&, const std::optional<UserData>&) { OnSignedIn(); });
  failed_ = Authentication::UserSignedInFailed().Subscribe([this](const std::string&) { OnSignInFailed(); });
}

void SubscriptionSignInScreen::OnEnable() {
  if (rootCanvas) rootCanvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void SubscriptionSignInScreen::Start() {
  UpdateSignInButtonViews();
  if (!popupRectTransform) return;
  // The popup starts below its resting place and slides up to it. With a screen height of 1536 the
  // start is y = -2.1 × 1536 = -3225.6.
  popupRectTransform->anchoredPosition = {0, -SLIDE_SCREENS * static_cast<float>(engine::Screen::height())};
  engine::UITweens::AnchoredPosition(popupRectTransform.get(), {0, 0}, SLIDE_TIME).SetEase(engine::Ease::InOutSine);
}

void SubscriptionSignInScreen::OnDestroy() {
  succeeded_.Reset();
  failed_.Reset();
  // A screen destroyed without an answer drops its completion uncalled. If a newer opening has
  // raised the count, say from 1 to 2, the old screen holds 1 and leaves the newer completion
  // alone.
  if (opening_ == S().opening) S().signInComplete = nullptr;
}

void SubscriptionSignInScreen::Complete(bool signedIn) {
  if (opening_ != S().opening || !S().signInComplete) return;
  auto completion = std::move(S().signInComplete);
  // A moved-from std::function has no specified content, so it is emptied explicitly. This comes
  // before the call, so that a completion that leads back into Close finds nothing to answer.
  S().signInComplete = nullptr;
  completion(signedIn);
}

void SubscriptionSignInScreen::UpdateSignInButtonViews() {
  // A missing toggle counts as not accepted, which leaves the buttons off.
  const bool clickable = privacyAndTermsToggle && privacyAndTermsToggle->isOn() && !signInInProgress;
  for (auto& view : signInButtons)
    if (view) view->SetClickableState(clickable);
}

void SubscriptionSignInScreen::OnPrivacyAndTermsToggleValueChanged(bool) {
  // Tracked on each change, switching off included; the argument is not used, since the update
  // reads the toggle itself.
  SubscriptionFirebaseAnalytics::SignedInCheckedPrivacy();
  UpdateSignInButtonViews();
}

void SubscriptionSignInScreen::SignIn() {
  if (!privacyAndTermsToggle || !privacyAndTermsToggle->isOn() || signInInProgress) return;
  // The toggle is locked while the request runs, so consent cannot be withdrawn halfway;
  // OnSignInFailed unlocks it.
  privacyAndTermsToggle->interactable = false;
  signInInProgress = true;
  Authentication::SignIn();
  UpdateSignInButtonViews();
  SubscriptionUI::LoadingPopup::Open();
}

void SubscriptionSignInScreen::OnSignInFailed() {
  if (privacyAndTermsToggle) privacyAndTermsToggle->interactable = true;
  // Must be cleared before the buttons are updated below, or they would stay off after a failure.
  signInInProgress = false;
  SubscriptionUI::WarningHeaderPopup::Open(
      SubscriptionLocalizationManager::Instance().GetUIValue("could_not_sign_in_warning_v2"));
  UpdateSignInButtonViews();
  SubscriptionUI::LoadingPopup::Disable();
}

void SubscriptionSignInScreen::OnSignedIn() {
  // The in-progress flag is still set here, so this keeps the buttons off while the screen fades
  // out.
  UpdateSignInButtonViews();
  SubscriptionUI::LoadingPopup::Disable();
  Complete(true);
  Close();
}

void SubscriptionSignInScreen::Close() {
  // Does nothing after a successful sign-in, because Complete(true) has already emptied the
  // completion.
  Complete(false);
  SubscriptionUI::LoadingPopup::Disable();
  // Only the first call starts the fade and unload; SLIDE_TIME serves as the fade time too.
  if (closing_) return;
  closing_ = true;
  SubscriptionManager::FadeOutAndUnload(gameObject(), allAreaCanvasGroup.get(), SLIDE_TIME);
}

bool SubscriptionSignInScreen::InvokeAction(const std::string& method) {
  if (method == "SignIn") {
    SignIn();
  } else if (method == "OnPrivacyAndTermsToggleValueChanged") {
    OnPrivacyAndTermsToggleValueChanged(privacyAndTermsToggle && privacyAndTermsToggle->isOn());
  } else if (method == "Close") {
    Close();
  } else {
    return false;
  }
  return true;
}

void SubscriptionSignInScreen::Load(const engine::Values& v) {
  v.Get("rootCanvas", rootCanvas);
  v.Get("allAreaCanvasGroup", allAreaCanvasGroup);
  v.Get("popupRectTransform", popupRectTransform);
  v.Get("privacyAndTermsToggle", privacyAndTermsToggle);
  v.Get("signInButtons", signInButtons);
}

// SignInGroup.

void SignInGroup::Awake() {
  // Subscribed from Awake to OnDestroy, not per enable: Refresh deactivates this very object, and
  // without the events it could not show itself again.
  signedIn_ = AuthenticationData::OnSignedInStateChanged().Subscribe(
      [this](bool signedIn) { Refresh(signedIn, AuthenticationData::anonymous_user()); });
  anonymous_ = AuthenticationData::OnAnonymousUserValueChanged().Subscribe(
      [this](bool anonymous) { Refresh(AuthenticationData::signed_in(), anonymous); });
}

void SignInGroup::OnEnable() { Refresh(AuthenticationData::signed_in(), AuthenticationData::anonymous_user()); }

void SignInGroup::OnDestroy() {
  signedIn_.Reset();
  anonymous_.Reset();
}

// Signed in and anonymous shows the group, signed in and not anonymous hides it, signed out shows
// it.
void SignInGroup::Refresh(bool signedIn, bool anonymous) { gameObject()->SetActive(!signedIn || anonymous); }

void SignInGroup::SignInButtonClicked() {
  if (SubscriptionManager::ParentalGateSceneOpened()) return;
  SubscriptionFirebaseAnalytics::ClickedSignInFromFirstScene();
  ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
    // No completion is needed here, since the group learns of the sign-in through its
    // account-state events.
    if (passed) SubscriptionSignInScreen::Open(nullptr);
  });
}

bool SignInGroup::InvokeAction(const std::string& method) {
  if (method != "SignInButtonClicked") return false;
  SignInButtonClicked();
  return true;
}

}  // namespace Pipwick
