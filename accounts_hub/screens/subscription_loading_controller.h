#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace engine {
class CanvasScaler;
class Graphic;
class RectTransform;
}  // namespace engine

namespace Pipwick {

/// The overlay every way into the hub goes through. A request names a scene (the hub screen or the
/// parental gate); unless the hub data has been downloaded in this run, it starts the download and shows
/// the loading view for at least `FAKE_LOADING_TIME` seconds, then the retry view when the download
/// failed, or opens the scene. While the overlay is active it watches hub scenes unload: once the last
/// one has gone, the request's scene-closed action runs once.
///
/// Made from the packaged "SubscriptionLoadingPanel" on first use (`GetController`) in the current scene;
/// it is `instance` until its object is destroyed. Every new request replaces the pending one.
class SubscriptionLoadingController : public engine::Component {
 public:
  enum class LoadingPanelState { disabled = 0, showing_loading = 1, showing_retry = 2, hide = 3 };
  using Action = std::function<void()>;

  static constexpr const char* TEMPLATE = "SubscriptionLoadingPanel";
  static constexpr float FAKE_LOADING_TIME = 3.0f;
  static constexpr float OVERLAY_ALPHA = 0.3f;

  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::Graphic> overlay;
  engine::Ref<engine::GameObject> loading_panel;
  engine::Ref<engine::GameObject> retry_panel;
  engine::Ref<engine::RectTransform> close_button;
  engine::Ref<engine::RectTransform> retry_button;
  engine::Ref<engine::GameObject> loading_arrow;
  engine::Ref<engine::CanvasScaler> canvas_scaler;
  float panel_appear_speed = 0.5f;
  float loading_arrow_rotation_speed = 100;

  LoadingPanelState panel_state = LoadingPanelState::disabled;
  float background_scale = 0;
  float timer = FAKE_LOADING_TIME;
  std::string scene_to_open;
  bool check_if_enabled = false;
  Action onSceneClosed;
  Action onPopUpClosed;

  static SubscriptionLoadingController* instance();
  /// The overlay, made from the packaged object when there is none (null, with the content's log line,
  /// when that is missing).
  static SubscriptionLoadingController* GetController();

  /// The hub screen; with `check_if_enabled` only while the hub is offered. Without a popup-closed
  /// action the scene-closed action takes its place.
  void TryToOpenSubscriptionScene(bool check_if_enabled, Action on_scene_close = nullptr, Action on_pop_up_close = nullptr);
  /// The parental gate, followed by the sign-in screen when the gate is passed.
  void TryToOpenParentGateScene(Action on_scene_close = nullptr, Action on_pop_up_close = nullptr);
  /// Starts hiding the panel and runs the popup-closed action.
  void HideAllPanels();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;

 private:
  void TryToOpen();
  void OpenScene();
  void ShowLoading();
  void ShowRetry();
  void DisableAll();
  void RunPopUpClosed();
  bool Pressed(const engine::RectTransform* button) const;
  void OnSceneUnloaded(engine::Scene scene);

  engine::Subscription unloaded_;
};

}  // namespace Pipwick
