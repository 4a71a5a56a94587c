#pragma once

#include <functional>
#include <optional>
#include <string>

#include "accounts_hub/ui/subscription_popup.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_action.h"
#include "shell/input/touch_receivers.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Pipwick {

class PanelAdController;
class SubscriptionLoadingController;

/// The title scene's hub panel: at start it makes the packaged "SubscriptionPanel", switches on its child
/// "SubscriptionButton" unless `disable_default_subscription_panel`, and places it beside its own object.
/// Registered as "Pipwick.StartSceneController", beside the title's own controller.
class StartSceneController : public engine::Component {
 public:
  static constexpr const char* PANEL_TEMPLATE = "SubscriptionPanel";
  static constexpr const char* BUTTON_CHILD = "SubscriptionButton";

  bool disable_default_subscription_panel = false;

  void Start() override;
  void Load(const engine::Values& values) override;
};

/// The hub's join button: shown exactly while the hub is offered (updated after every applied hub data
/// file); a click opens the hub screen through the loading overlay with the panel ad taken down until the
/// screen has closed. Content binds "OpenSubscriptionScreen".
class SubscriptionJoinButton : public engine::Component, public engine::IUIActionTarget {
 public:
  static SubscriptionJoinButton* instance();

  engine::Ref<engine::GameObject> adIcon;
  bool showAdIcon = false;
  engine::Ref<SubscriptionLoadingController> loadingController;
  engine::Ref<PanelAdController> adController;

  void UpdateButton();
  void OpenSubscriptionScreen();

  void Awake() override;
  void OnDestroy() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription loaded_;
};

/// The press and release animation shared by the hub's round buttons.
class PressAnimatedButton : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
 public:
  static constexpr float PRESSED_SCALE = 0.8f;
  static constexpr float PRESS_TIME = 0.15f;
  static constexpr float RELEASE_TIME = 0.55f;
  static constexpr float RELEASE_DELAY = 0.1f;

  engine::Vector3 originalScale = engine::Vector3::one();

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  virtual void OnClick() = 0;
};

/// The login button: a click leads through the loading overlay to the parental gate and then the
/// sign-in screen.
class SubscriptionLoginButton : public PressAnimatedButton {
 public:
  static constexpr float END_TIME = 0.25f;
  static SubscriptionLoginButton* instance();

  engine::Ref<engine::Image> imageComponent;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<PanelAdController> panelAdController;

  void OnClick() override;
  /// Shrinks the button away.
  void OnSceneEnd();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine FindPanelAd();
};

/// The info button of a signed-in player: opens the hub screen without the offered check.
class SubscribedInfoButton : public PressAnimatedButton {
 public:
  void OnClick() override;
};

/// The title's pair of buttons: while the hub is offered the join button, else a "Login" button that
/// leads to the parental gate. The panel ad shows beside them until a click takes it down, and comes back
/// when the opened hub scene has closed. Content binds "OnJoinClicked" to the join object's button.
class SubscriptionButton : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr const char* LOGIN_TEXT = "Login";

  engine::Ref<engine::Button> loginButton;
  engine::Ref<engine::Text> loginButtonText;
  engine::Ref<engine::GameObject> join_button;
  engine::Ref<PanelAdController> ad_controller;
  bool show_ad = true;

  void UpdateButton();
  void OnLoginClicked();
  void OnJoinClicked();

  void OnEnable() override;
  void OnDisable() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  void TakePanelAdDown();
  void ShowPanelAd();
  std::function<void()> Restore();
  engine::Subscription loaded_;
};

/// An animation controller that fires named triggers.
class ITriggerAnimator {
 public:
  virtual ~ITriggerAnimator() = default;
  virtual void SetTrigger(const std::string& name) = 0;
};

/// The hub's object in the house: shown while the hub is offered, it plays its "Attract" animation every
/// 5 to 20 s (the first time on its first frame); a touch opens the hub screen.
class SubscriptionInHousePet : public engine::Component, public ITouchReceiver {
 public:
  static constexpr const char* ATTRACT_TRIGGER = "Attract";

  /// A component on the object that implements `ITriggerAnimator`.
  engine::Ref<engine::Component> animator;
  engine::Vector2 randomAttractTime{5, 20};
  bool _subscriptionState = false;
  float timeToAttract = 0;

  void SetNewAttractTime();
  void OnTouch(const PipTouchPtr& touch) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription loaded_;
};

/// A hub popup placed in a scene that offers sign-in: login leads through the gate to the sign-in
/// screen; whatever the outcome, the continue action runs once the way is over. Content binds
/// "OnClickLogin" and "OnClickClose".
class SubscriptionLoginPopUp : public SubscriptionUI::SubscriptionPopup {
 public:
  std::function<void()> continueAction;

  void SetContinueMethod(std::function<void()> onContinue) { continueAction = std::move(onContinue); }
  void OnClickLogin();
  void OnClickClose();

  void Start() override;
  bool InvokeAction(const std::string& method) override;
};

}  // namespace Pipwick
