/*
 * Answers questions about the hub's scenes by comparing names with the loaded scenes, and moves
 * the hub screen in and out. Opening puts up the input blocker and starts an asynchronous load;
 * the screen's component then registers itself as the live one, takes the blocker down and slides
 * its root into place. Closing goes the other way: slide or fade first, unload last. The scene to
 * unload is fixed when closing starts, since the names looked up here change when the device
 * turns.
 */
#include "accounts_hub/screens/subscription_manager.h"

#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_utils.h"
#include "accounts_hub/ui/hub_popups.h"
#include "ads/ad_services.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/process_state.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick {
namespace {

// The one shared reference to the live screen: set in `Awake`, cleared in `OnDestroy` and by the
// process-state reset registered below.
engine::Ref<SubscriptionManager>& Instance() {
  static engine::Ref<SubscriptionManager> live;
  return live;
}
engine::ProcessState::Registrar reset("Pipwick::SubscriptionManager", [] { Instance() = nullptr; });

// Computed from the height at the moment of the call: on a screen 1000 high it gives -2100.
float OffScreenY() { return -SubscriptionManager::SLIDE_SCREENS * static_cast<float>(engine::Screen::height()); }

}  // namespace

// A square screen counts as landscape, because the comparison is strict.
bool SubscriptionManager::IsPortrait() { return engine::Screen::width() < engine::Screen::height(); }

std::string SubscriptionManager::SUBSCRIPTION_SCENE_NAME() {
  return IsPortrait() ? SUBSCRIPTION_SCENE_NAME_PORTRAIT : SUBSCRIPTION_SCENE_NAME_LANDSCAPE;
}
std::string SubscriptionManager::PARENTAL_GATE_SCENE() {
  return IsPortrait() ? PARENTAL_GATE_SCENE_PORTRAIT : PARENTAL_GATE_SCENE_LANDSCAPE;
}
std::string SubscriptionManager::SIGN_IN_SCREEN_SCENE() {
  return IsPortrait() ? SIGN_IN_SCREEN_SCENE_PORTRAIT : SIGN_IN_SCREEN_SCENE_LANDSCAPE;
}
std::string SubscriptionManager::SUBSCRIPTION_GAMES_SCENE_NAME() {
  return IsPortrait() ? SUBSCRIPTION_GAMES_SCENE_PORTRAIT : SUBSCRIPTION_GAMES_SCENE_LANDSCAPE;
}

const std::vector<std::string>& SubscriptionManager::SUBSCRIPTION_SCENES() {
  static const std::vector<std::string> names = {
      SUBSCRIPTION_SCENE_NAME_LANDSCAPE,  SUBSCRIPTION_SCENE_NAME_PORTRAIT, PARENTAL_GATE_SCENE_LANDSCAPE,
      PARENTAL_GATE_SCENE_PORTRAIT,       SIGN_IN_SCREEN_SCENE_LANDSCAPE,   SIGN_IN_SCREEN_SCENE_PORTRAIT,
      SUBSCRIPTION_GAMES_SCENE_LANDSCAPE, SUBSCRIPTION_GAMES_SCENE_PORTRAIT};
  return names;
}

bool SubscriptionManager::IsSubscriptionScene(const std::string& sceneName) {
  for (const auto& name : SUBSCRIPTION_SCENES())
    if (name == sceneName) return true;
  return false;
}

void SubscriptionManager::FadeOutAndUnload(engine::GameObject* screen, engine::CanvasGroup* group, float seconds) {
  if (!screen) return;
  // The scene's name is copied now, because the screen may be gone when the fade ends; the
  // reference is tested again then for the same reason.
  auto unload = [self = engine::Ref<engine::GameObject>(screen), scene = engine::Scene(screen->scene()).name()] {
    if (self) self->SetActive(false);
    // The scene may have been unloaded by another road during the fade.
    if (SceneLoaded(scene)) engine::SceneManager::UnloadSceneAsync(scene);
  };
  if (!group) {
    unload();
    return;
  }
  // Input goes off before the fade starts, so a click during it can't reach the screen's buttons.
  group->interactable = false;
  group->blocksRaycasts = false;
  engine::UITweens::Alpha(group, 0, seconds).SetEase(engine::Ease::InOutSine).OnComplete(unload);
}

bool SubscriptionManager::SceneLoaded(const std::string& sceneName) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    // A listed scene that hasn't finished loading doesn't count.
    if (scene.isLoaded() && scene.name() == sceneName) return true;
  }
  return false;
}

bool SubscriptionManager::SubscriptionScenesOpened() {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    if (scene.isLoaded() && IsSubscriptionScene(scene)) return true;
  }
  return false;
}

bool SubscriptionManager::SubscriptionSceneOpened() { return SceneLoaded(SUBSCRIPTION_SCENE_NAME()); }
bool SubscriptionManager::ParentalGateSceneOpened() { return SceneLoaded(PARENTAL_GATE_SCENE()); }
bool SubscriptionManager::SignInSceneOpened() { return SceneLoaded(SIGN_IN_SCREEN_SCENE()); }

SubscriptionManager* SubscriptionManager::instance() { return Instance().get(); }

void SubscriptionManager::Open() {
  const std::string name = SUBSCRIPTION_SCENE_NAME();
  if (SceneLoaded(name)) return;
  // The blocker goes up before the load, which runs on over later frames; the new screen's `Awake`
  // takes it down.
  SubscriptionUI::BlockerPopup::Open();
  engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
}

void SubscriptionManager::SignOut(bool manualClick) {
  if (manualClick) SubscriptionFirebaseAnalytics::SignOutClick();
  Authentication::SignOut(false);
}

void SubscriptionManager::CloseSubscriptionScene() {
  SubscriptionFirebaseAnalytics::ClosedSubscriptionPanel();
  // With the gate loaded the hub screen stays; the analytics event above has been sent by then.
  if (ParentalGateSceneOpened()) return;
  auto* live = instance();
  // The live screen's own scene, whatever the screen's shape is by now; without one, the current name.
  const std::string name = live ? engine::Scene(live->gameObject()->scene()).name() : SUBSCRIPTION_SCENE_NAME();
  // Holds its own copy of the name, as it runs after this method has returned, and looks again
  // whether the scene is still there.
  auto unload = [name] {
    if (SceneLoaded(name)) engine::SceneManager::UnloadSceneAsync(name);
  };
  // Without a root panel there is nothing to slide, so no animation would ever call the unload.
  if (!live || !live->rootRectTransform) {
    unload();
    return;
  }
  engine::UITweens::AnchoredPositionY(live->rootRectTransform.get(), OffScreenY(), SLIDE_TIME)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete(unload);
}

void SubscriptionManager::Awake() {
  SubscriptionUI::BlockerPopup::Disable();
  Instance() = this;
  AdServices::HidePanelAd(false);
}

void SubscriptionManager::OnEnable() {
  if (rootCanvas) rootCanvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void SubscriptionManager::Start() {
  if (!rootRectTransform) return;
  // The slide starts from the current position, so the panel is first put below the screen; at
  // height 1000 it travels from -2100 to 0.
  rootRectTransform->anchoredPosition.y = OffScreenY();
  engine::UITweens::AnchoredPositionY(rootRectTransform.get(), 0, SLIDE_TIME).SetEase(engine::Ease::InOutSine);
}

void SubscriptionManager::OnDestroy() {
  // Clears only its own registration: if a newer screen's `Awake` ran before this one is
  // destroyed, the newer one stays live.
  if (Instance().get() == this) Instance() = nullptr;
}

void SubscriptionManager::Load(const engine::Values& v) {
  v.Get("rootRectTransform", rootRectTransform);
  v.Get("rootCanvas", rootCanvas);
}

}  // namespace Pipwick
