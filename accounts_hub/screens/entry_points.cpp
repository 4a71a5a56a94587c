/*
 * Puts the ways into the hub on the title's scenes: buttons, a touchable object, a panel made at
 * start and a sign-in popup. Most read the same offered flag and refresh when hub data is loaded,
 * while a click goes through the shared loading overlay to the hub or the parental gate. Buttons
 * that take the panel ad down before opening the hub hand the overlay a callback that brings it
 * back. Such callbacks can outlive the scene objects, so they hold checked Refs, look the button
 * up again or carry copies. The current join and login buttons are kept in one static record,
 * which other code reaches through instance().
 */
#include "accounts_hub/screens/entry_points.h"

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/ui/subscription_sound_manager.h"
#include "ads/ad_services.h"
#include "ads/panel_ad_controller.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

struct Instances {
  engine::Ref<SubscriptionJoinButton> join;
  engine::Ref<SubscriptionLoginButton> login;
};
// A static inside a function is built on first use, so it does not depend on the order in which
// other globals are initialized.
Instances& Live() {
  static Instances instances;
  return instances;
}
// Empties the record on a process state reset, as the static itself lives as long as the process.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionEntryPoints", [] { Live() = Instances{}; });

bool Offered() { return SubscriptionDataConfig::subscriptionEnabledOnPlatform; }

PanelAdController* ScenePanelAd() { return engine::FindObjectOfType<PanelAdController>(); }

}  // namespace

// StartSceneController.

void StartSceneController::Start() {
  auto prefab = engine::Prefab::Load(PANEL_TEMPLATE);
  if (!prefab) return;
  auto* panel = engine::Content::Instantiate(prefab);
  if (!panel) return;
  // The child is switched on before the panel moves under this object's parent, where it becomes a
  // sibling of this object.
  if (!disable_default_subscription_panel)
    if (auto* button = panel->transform()->Find(BUTTON_CHILD)) button->gameObject()->SetActive(true);
  panel->transform()->SetParent(transform()->parent(), false);
}

void StartSceneController::Load(const engine::Values& v) {
  v.Get("disable_default_subscription_panel", disable_default_subscription_panel);
}

// SubscriptionJoinButton.

SubscriptionJoinButton* SubscriptionJoinButton::instance() { return Live().join.get(); }

void SubscriptionJoinButton::Awake() {
  // The button that woke last is the current one.
  Live().join = this;
  // Capturing this is fine because OnDestroy drops the subscription. It is not dropped on disable:
  // UpdateButton may switch this object off, and a later load must still be able to switch it on.
  loaded_ = SubscriptionDataConfig::onLoad().Subscribe([this] { UpdateButton(); });
  UpdateButton();
  // A controller set in the content wins over the one found in the scene.
  if (!adController) adController = ScenePanelAd();
}

void SubscriptionJoinButton::OnDestroy() {
  // A newer button may have registered already; only the button still on record clears it.
  if (Live().join.get() == this) Live().join = nullptr;
  loaded_.Reset();
}

void SubscriptionJoinButton::UpdateButton() {
  // No impression is reported while the data does not come from the server.
  if (SubscriptionDataConfig::isLoadedFromServer) SubscriptionFirebaseAnalytics::SubscriptionButtonImpression();
  gameObject()->SetActive(Offered());
  if (Offered() && adIcon) adIcon->SetActive(showAdIcon);
}

void SubscriptionJoinButton::OpenSubscriptionScreen() {
  if (!loadingController) loadingController = SubscriptionLoadingController::GetController();
  SubscriptionFirebaseAnalytics::SubscriptionButtonClick("intro");
  if (adController) adController->Hide();
  if (!loadingController) return;
  // The callback captures the ad controller alone, so it still works after this button is gone.
  engine::Ref<PanelAdController> ad = adController;
  loadingController->TryToOpenSubscriptionScene(true, [ad] {
    if (ad) ad->Show();
  });
}

bool SubscriptionJoinButton::InvokeAction(const std::string& method) {
  if (method != "OpenSubscriptionScreen") return false;
  OpenSubscriptionScreen();
  return true;
}

void SubscriptionJoinButton::Load(const engine::Values& v) {
  v.Get("adIcon", adIcon);
  v.Get("showAdIcon", showAdIcon);
  v.Get("adController", adController);
}

// PressAnimatedButton.

void PressAnimatedButton::Awake() { originalScale = transform()->localScale(); }

void PressAnimatedButton::OnPointerDown(engine::PointerEventData&) {
  engine::Tweens::Cancel(gameObject());
  // Scales from the size stored in Awake, not the current one, so quick repeated presses do not
  // shrink the button further: a scale of 1 goes to 0.8 each time.
  engine::Tweens::Scale(transform(), originalScale * PRESSED_SCALE, PRESS_TIME);
}

void PressAnimatedButton::OnPointerUp(engine::PointerEventData&) {
  // Stops the press tween, which would otherwise work against the release on the same scale.
  engine::Tweens::Cancel(gameObject());
  engine::Tweens::Scale(transform(), originalScale, RELEASE_TIME).SetDelay(RELEASE_DELAY).SetEase(engine::Ease::OutElastic);
}

// SubscriptionLoginButton.

SubscriptionLoginButton* SubscriptionLoginButton::instance() { return Live().login.get(); }

void SubscriptionLoginButton::Awake() {
  Live().login = this;
  // This override replaces the base Awake, so it has to call it; otherwise originalScale would
  // stay at one whatever the button's real size.
  PressAnimatedButton::Awake();
  imageComponent = GetComponent<engine::Image>();
  if (imageComponent) imageComponent->SetEnabled(false);
  rectTransform = GetComponent<engine::RectTransform>();
}

void SubscriptionLoginButton::Start() { StartCoroutine(FindPanelAd()); }

// Until two frames have passed panelAdController is null, so its users check it, this class's
// OnClick and SubscribedInfoButton alike.
engine::Routine SubscriptionLoginButton::FindPanelAd() {
  // The scene's panel ad controller exists once the scene has run its first frames.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  panelAdController = ScenePanelAd();
}

void SubscriptionLoginButton::OnDestroy() {
  if (Live().login.get() == this) Live().login = nullptr;
}

void SubscriptionLoginButton::OnClick() {
  SubscriptionUI::SubscriptionSoundManager::PlaySound(SubscriptionUI::SubscriptionSound::ButtonClick);
  if (panelAdController) panelAdController->Hide();
  auto* overlay = SubscriptionLoadingController::GetController();
  if (!overlay) return;
  // The callback is empty, so this button does not bring the ad back itself.
  overlay->TryToOpenParentGateScene([] {});
}

void SubscriptionLoginButton::OnSceneEnd() {
  // A release still waiting or bouncing would scale the button back up while it shrinks away.
  engine::Tweens::Cancel(gameObject());
  engine::Tweens::Scale(transform(), 0.0f, END_TIME);
}

// SubscribedInfoButton.

void SubscribedInfoButton::OnClick() {
  auto* login = SubscriptionLoginButton::instance();
  // Prefers the ad controller that the login button found; without one it asks the ad service to
  // hide the panel ad.
  if (login && login->panelAdController) {
    login->panelAdController->Hide();
  } else {
    AdServices::HidePanelAd(false);
  }
  auto* overlay = SubscriptionLoadingController::GetController();
  if (!overlay) return;
  overlay->TryToOpenSubscriptionScene(false, [] {
    // Looks the login button up again, since it can have changed or gone while the hub was open.
    // Only the controller's ad is shown again here.
    auto* button = SubscriptionLoginButton::instance();
    if (button && button->panelAdController) button->panelAdController->Show();
  });
}

// SubscriptionButton.

void SubscriptionButton::OnEnable() {
  if (!ad_controller) ad_controller = ScenePanelAd();
  // The subscription lasts only while the component is enabled, which is why OnDisable resets it
  // and the bare this is enough.
  loaded_ = SubscriptionDataConfig::onLoad().Subscribe([this] { UpdateButton(); });
  UpdateButton();
}

void SubscriptionButton::OnDisable() {
  if (loginButton) loginButton->onClick.Clear();
  loaded_.Reset();
}

void SubscriptionButton::UpdateButton() {
  if (!Offered()) {
    if (loginButton) {
      loginButton->gameObject()->SetActive(true);
      // UpdateButton runs again after each load; clearing first leaves a single handler, so one
      // click opens the gate once.
      loginButton->onClick.Clear();
      loginButton->onClick.Add([this] { OnLoginClicked(); });
    }
    if (join_button) join_button->SetActive(false);
    if (loginButtonText) loginButtonText->text = LOGIN_TEXT;
  } else {
    if (join_button) join_button->SetActive(true);
    if (loginButton) loginButton->gameObject()->SetActive(false);
  }
  // Each refresh also asks for the ad, but show_ad holds it back while an opened screen has it
  // taken down.
  ShowPanelAd();
}

void SubscriptionButton::ShowPanelAd() {
  if (show_ad && ad_controller) ad_controller->Show();
}

void SubscriptionButton::TakePanelAdDown() {
  // Cleared first, so hub data loaded while the screen is open cannot bring the ad back through
  // UpdateButton.
  show_ad = false;
  if (ad_controller) ad_controller->Hide();
  AdServices::HidePanelAd(false);
}

std::function<void()> SubscriptionButton::Restore() {
  engine::Ref<SubscriptionButton> self(this);
  return [self] {
    if (!self) return;
    // Must come before UpdateButton, which shows the ad only when this is set. That call also
    // picks the button pair anew, in case the offer changed meanwhile.
    self->show_ad = true;
    self->UpdateButton();
  };
}

void SubscriptionButton::OnLoginClicked() {
  TakePanelAdDown();
  if (auto* overlay = SubscriptionLoadingController::GetController()) overlay->TryToOpenParentGateScene(Restore());
}

void SubscriptionButton::OnJoinClicked() {
  TakePanelAdDown();
  // Sends no value with the click, where SubscriptionJoinButton sends "intro".
  SubscriptionFirebaseAnalytics::SubscriptionButtonClick(std::nullopt);
  if (auto* overlay = SubscriptionLoadingController::GetController()) overlay->TryToOpenSubscriptionScene(true, Restore());
}

bool SubscriptionButton::InvokeAction(const std::string& method) {
  if (method == "OnJoinClicked") {
    OnJoinClicked();
  } else if (method == "OnLoginClicked") {
    OnLoginClicked();
  } else {
    return false;
  }
  return true;
}

void SubscriptionButton::Load(const engine::Values& v) {
  v.Get("loginButton", loginButton);
  v.Get("loginButtonText", loginButtonText);
  v.Get("join_button", join_button);
  v.Get("ad_controller", ad_controller);
  v.Get("show_ad", show_ad);
}

// SubscriptionInHousePet.

void SubscriptionInHousePet::Awake() {
  _subscriptionState = Offered();
  loaded_ = SubscriptionDataConfig::onLoad().Subscribe([this] { _subscriptionState = Offered(); });
}

// Visibility is decided once at start; later loads update _subscriptionState.
void SubscriptionInHousePet::Start() { gameObject()->SetActive(Offered()); }

void SubscriptionInHousePet::OnDestroy() { loaded_.Reset(); }

void SubscriptionInHousePet::SetNewAttractTime() { timeToAttract = engine::Random::Range(randomAttractTime.x, randomAttractTime.y); }

void SubscriptionInHousePet::Update() {
  timeToAttract -= static_cast<float>(engine::Time::deltaTime());
  if (timeToAttract > 0) return;
  // Draws the next wait before looking for the animator, so the timer keeps its rhythm without
  // one. The wait is set, not added: a draw of 12 means 12 seconds from this frame, however far
  // the old one overran.
  SetNewAttractTime();
  // The animator is held as a plain component; the cast gives null when it is unset or does not
  // implement the trigger interface.
  if (auto* trigger = dynamic_cast<ITriggerAnimator*>(animator.get())) trigger->SetTrigger(ATTRACT_TRIGGER);
}

void SubscriptionInHousePet::OnTouch(const PipTouchPtr&) {
  if (auto* overlay = SubscriptionLoadingController::GetController()) overlay->TryToOpenSubscriptionScene(true);
}

void SubscriptionInHousePet::Load(const engine::Values& v) {
  v.Get("animator", animator);
  v.Get("randomAttractTime", randomAttractTime);
}

// SubscriptionLoginPopUp.

void SubscriptionLoginPopUp::Start() { Show(); }

void SubscriptionLoginPopUp::OnClickLogin() {
  Close();
  // The callbacks carry this copy instead of the popup, which is already closed when the gate
  // answers.
  auto onContinue = continueAction;
  ParentalGateAge::SubscriptionParentalGateScreen::Open([onContinue](bool passed) {
    // A failed gate continues at once; a passed one continues when the sign-in screen reports,
    // whatever its result. The two paths exclude each other, so the action is not run by both.
    if (!passed) {
      if (onContinue) onContinue();
      return;
    }
    SubscriptionSignInScreen::Open([onContinue](bool) {
      if (onContinue) onContinue();
    });
  });
}

void SubscriptionLoginPopUp::OnClickClose() {
  // Checked because calling an empty std::function throws. Here the action runs before the popup
  // closes, while the login path closes first.
  if (continueAction) continueAction();
  Close();
}

bool SubscriptionLoginPopUp::InvokeAction(const std::string& method) {
  if (method == "OnClickLogin") {
    OnClickLogin();
  } else if (method == "OnClickClose") {
    OnClickClose();
  } else {
    // Names not handled here go to the base popup, so its own operations keep working.
    return SubscriptionPopup::InvokeAction(method);
  }
  return true;
}

}  // namespace Pipwick
