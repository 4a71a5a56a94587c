/*
 * Stands between a request for the hub or its parental gate and the opening of that target. With
 * hub data from the server the request can go straight through; otherwise a loading panel covers
 * the download and a retry panel follows a failure. `Update` reads the buttons and decides when to
 * move on, while `FixedUpdate` animates the panels; both follow the shared `panel_state`. The
 * caller's two actions, for a closed panel and for the last hub scene closing, are stored with the
 * request, and a new request replaces both.
 */
#include "accounts_hub/screens/subscription_loading_controller.h"

#include <algorithm>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "engine/canvas_scaler.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

engine::Ref<SubscriptionLoadingController>& Instance() {
  static engine::Ref<SubscriptionLoadingController> live;
  return live;
}
engine::ProcessState::Registrar reset("Pipwick::SubscriptionLoadingController", [] { Instance() = nullptr; });

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Data that is loaded but did not come from the server does not count.
bool HubDataDownloaded() { return SubscriptionDataConfig::isLoaded && SubscriptionDataConfig::isLoadedFromServer; }

// One frame later: the scene-closed action runs when no hub scene is left.
engine::Routine AfterUnload(engine::Ref<SubscriptionLoadingController> self) {
  co_await engine::NextFrame{};
  if (!self || SubscriptionManager::SubscriptionScenesOpened() || !self->onSceneClosed) co_return;
  // Moved out and cleared before the call, so the action runs once even if two hub scenes unload
  // together, and a request it makes can store an action of its own.
  auto action = std::move(self->onSceneClosed);
  self->onSceneClosed = nullptr;
  action();
}

}  // namespace

SubscriptionLoadingController* SubscriptionLoadingController::instance() { return Instance().get(); }

// A new controller registers itself in `Awake`, which is how later calls find it instead of
// building another.
SubscriptionLoadingController* SubscriptionLoadingController::GetController() {
  if (auto* live = instance()) return live;
  auto prefab = engine::Prefab::Load(TEMPLATE);
  if (!prefab) return nullptr;
  auto* object = engine::Content::Instantiate(prefab);
  if (!object) return nullptr;
  return object->GetComponent<SubscriptionLoadingController>();
}

void SubscriptionLoadingController::TryToOpenSubscriptionScene(bool check, Action on_scene_close, Action on_pop_up_close) {
  scene_to_open = SubscriptionManager::SUBSCRIPTION_SCENE_NAME();
  check_if_enabled = check;
  // Without a popup action, closing the panel runs the scene-closed action. This line must come
  // first, because the next one moves `on_scene_close` away.
  onPopUpClosed = on_pop_up_close ? std::move(on_pop_up_close) : on_scene_close;
  onSceneClosed = std::move(on_scene_close);
  TryToOpen();
}

void SubscriptionLoadingController::TryToOpenParentGateScene(Action on_scene_close, Action on_pop_up_close) {
  scene_to_open = SubscriptionManager::PARENTAL_GATE_SCENE();
  check_if_enabled = false;
  onPopUpClosed = on_pop_up_close ? std::move(on_pop_up_close) : on_scene_close;
  onSceneClosed = std::move(on_scene_close);
  TryToOpen();
}

void SubscriptionLoadingController::TryToOpen() {
  if (!HubDataDownloaded()) {
    if (auto* service = SubscriptionDataConfig::instance()) service->ReloadServerConfig();
    ShowLoading();
    return;
  }
  if (!check_if_enabled || SubscriptionDataConfig::subscriptionEnabledOnPlatform) OpenScene();
}

void SubscriptionLoadingController::OpenScene() {
  // Both names of the gate: a request made before a turn of the device still opens the gate.
  if (scene_to_open == SubscriptionManager::PARENTAL_GATE_SCENE_LANDSCAPE ||
      scene_to_open == SubscriptionManager::PARENTAL_GATE_SCENE_PORTRAIT) {
    ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
      if (passed) SubscriptionSignInScreen::Open(nullptr);
    });
    return;
  }
  SubscriptionManager::Open();
}

void SubscriptionLoadingController::ShowLoading() {
  // The timer gives the loading view a minimum time, so a quick download does not make it flash
  // past.
  timer = FAKE_LOADING_TIME;
  panel_state = LoadingPanelState::showing_loading;
  if (background) background->gameObject()->SetActive(true);
  SetShown(loading_panel, true);
  SetShown(retry_panel, false);
  if (overlay) overlay->gameObject()->SetActive(true);
}

void SubscriptionLoadingController::ShowRetry() {
  panel_state = LoadingPanelState::showing_retry;
  if (background) background->gameObject()->SetActive(true);
  SetShown(retry_panel, true);
  SetShown(loading_panel, false);
  if (overlay) overlay->gameObject()->SetActive(true);
}

void SubscriptionLoadingController::DisableAll() {
  panel_state = LoadingPanelState::disabled;
  // From a scale of 0 the next panel grows in from nothing.
  background_scale = 0;
  if (background) background->gameObject()->SetActive(false);
  SetShown(loading_panel, false);
  SetShown(retry_panel, false);
  if (overlay) overlay->gameObject()->SetActive(false);
}

void SubscriptionLoadingController::HideAllPanels() {
  // The state is set before the action runs, as the action may start a new request whose loading
  // state must not be overwritten. The panels shrink afterwards in `FixedUpdate`.
  panel_state = LoadingPanelState::hide;
  RunPopUpClosed();
}

void SubscriptionLoadingController::RunPopUpClosed() {
  if (!onPopUpClosed) return;
  Action action = onPopUpClosed;  // the action may make a new request, which replaces the pending one
  action();
}

bool SubscriptionLoadingController::Pressed(const engine::RectTransform* button) const {
  if (!button || !button->gameObject()->activeInHierarchy()) return false;
  // Only the start of a touch by finger 0 counts, so holding a button does not press it again on
  // each frame.
  for (const auto& touch : engine::Input::touches())
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return button->ContainsScreenPoint(touch.position);
  return false;
}

void SubscriptionLoadingController::Update() {
  if (panel_state != LoadingPanelState::showing_loading && panel_state != LoadingPanelState::showing_retry) return;
  if (Pressed(close_button.get())) {
    HideAllPanels();
    return;
  }
  if (Pressed(retry_button.get())) {
    TryToOpen();
    return;
  }
  if (panel_state != LoadingPanelState::showing_loading) return;
  timer -= TimeUtils::capped_unscaled_delta_time();
  // Both the download and the minimum time must be over: an early download waits for the timer,
  // and a slow one keeps the panel up after the timer has run out.
  if (SubscriptionDataConfig::isCurrentlyLoading || timer > 0) return;
  if (!SubscriptionDataConfig::isLoadedFromServer) {
    engine::Log::Info("SubscriptionLoadingController: the hub data could not be downloaded; showing the retry view");
    ShowRetry();
    return;
  }
  // Leaves the loading state first, so the next `Update` does not open the target again.
  DisableAll();
  if (!check_if_enabled || SubscriptionDataConfig::subscriptionEnabledOnPlatform) {
    OpenScene();
  } else {
    // The hub is off for this platform and no scene opens, so the caller hears through the panel's
    // action instead.
    RunPopUpClosed();
  }
}

void SubscriptionLoadingController::FixedUpdate() {
  const float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  if (panel_state == LoadingPanelState::showing_loading || panel_state == LoadingPanelState::showing_retry) {
    background_scale = std::min(1.0f, background_scale + panel_appear_speed * dt);
  } else if (panel_state == LoadingPanelState::hide) {
    // Closing runs at twice the opening speed: with a `panel_appear_speed` of 4, a panel opens in
    // 0.25 s and closes in 0.125 s.
    background_scale = std::max(0.0f, background_scale - 2 * panel_appear_speed * dt);
    if (background_scale <= 0) DisableAll();
  }
  if (overlay) overlay->color.a = OVERLAY_ALPHA * background_scale;
  if (background) background->transform()->SetLocalScale({background_scale, background_scale, background_scale});
  if (loading_arrow && loading_arrow->activeInHierarchy())
    loading_arrow->transform()->Rotate({0, 0, loading_arrow_rotation_speed * dt});
}

void SubscriptionLoadingController::OnSceneUnloaded(engine::Scene scene) {
  if (!SubscriptionManager::IsSubscriptionScene(scene)) return;
  // The coroutine gets a reference it can test, as the controller may be gone a frame later.
  StartCoroutine(AfterUnload(engine::Ref<SubscriptionLoadingController>(this)));
}

void SubscriptionLoadingController::Awake() {
  Instance() = this;
  // Portrait matches the canvas to the screen's width (0), landscape to its height (1).
  if (canvas_scaler) canvas_scaler->matchWidthOrHeight = SubscriptionManager::IsPortrait() ? 0.0f : 1.0f;
  DisableAll();
}

void SubscriptionLoadingController::OnEnable() {
  unloaded_ = engine::SceneManager::sceneUnloaded().Subscribe([this](engine::Scene scene) { OnSceneUnloaded(scene); });
}

void SubscriptionLoadingController::OnDisable() { unloaded_.Reset(); }

void SubscriptionLoadingController::OnDestroy() {
  // If another controller has registered since, its entry must stay.
  if (Instance().get() == this) Instance() = nullptr;
}

void SubscriptionLoadingController::Load(const engine::Values& v) {
  v.Get("background", background);
  v.Get("overlay", overlay);
  v.Get("loading_panel", loading_panel);
  v.Get("retry_panel", retry_panel);
  v.Get("close_button", close_button);
  v.Get("retry_button", retry_button);
  v.Get("loading_arrow", loading_arrow);
  v.Get("canvas_scaler", canvas_scaler);
  v.Get("panel_appear_speed", panel_appear_speed);
  v.Get("loading_arrow_rotation_speed", loading_arrow_rotation_speed);
}

}  // namespace Pipwick
