/*
 * Keeps one root component in shared state and drives the services from it. Awake claims that
 * state, looks up the overlay and runs Init; later frame, pause and quit calls act only on the
 * claimed instance. The service slots sit in the same state, so a slot has to be filled before
 * Awake for its start-up call to run.
 */
#include "foundation/pipwick.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

struct RootState {
  engine::Ref<Pipwick> instance;
  engine::Ref<engine::GameObject> overlay;
  Pipwick::Services services;
};
RootState& State() {
  static RootState s;
  return s;
}
// Drops the instance, the overlay and the filled slots together, so slots must be filled again
// after a reset.
engine::ProcessState::Registrar reset("Pipwick::Pipwick", [] { State() = RootState{}; });

template <class F, class... A>
void Call(const F& fn, A&&... args) {
  if (fn) fn(std::forward<A>(args)...);
}

}  // namespace

Pipwick::Services& Pipwick::services() { return State().services; }
Pipwick* Pipwick::instance() { return State().instance.get(); }
engine::GameObject* Pipwick::adOverlay() { return State().overlay.get(); }

void Pipwick::SetOverlay(bool active) {
  engine::GameObject* overlay = adOverlay();
  if (overlay && overlay->activeSelf() != active) overlay->SetActive(active);
}

void Pipwick::Awake() {
  auto& s = State();
  if (s.instance) {
    // The copy leaves before it touches the overlay or the services, so the first root's state
    // stays as it was.
    engine::DestroyImmediate(gameObject());
    return;
  }
  engine::Transform* child = transform()->Find(AD_OVERLAY_NAME);
  s.overlay = child ? child->gameObject() : nullptr;
  SetOverlay(false);
  // Set before Init, so a service that asks for instance() while it starts already finds this
  // root.
  s.instance = this;
  engine::DontDestroyOnLoad(gameObject());
  Init();
}

void Pipwick::Init() {
  auto& hooks = services();
  engine::Log::Info("Bundle ID: " + SystemUtils::GetBundleID() + ", platform: " + engine::Application::platform() +
                    ", package version: " + PACKAGE_VERSION);
  SavedData::Init();
  Call(hooks.app_config_init);
  Call(hooks.ab_testing_init);
  Call(hooks.ad_services_init);
  Call(hooks.google_analytics_init);
  Call(hooks.fps_tracker_init);
  Call(hooks.track_pageview, std::string("Loader"));
  SDKDebug::InitDebugService(SDKDebug::ServiceName::StatsTracker);
}

void Pipwick::Update() {
  if (instance() != this) return;
  auto& hooks = services();
  SavedData::Update();
  Call(hooks.app_config_update);
  Call(hooks.ad_services_update);
  Call(hooks.google_analytics_update);
  Call(hooks.fps_tracker_update);
  // Runs after the ad services have stepped, so the overlay follows this frame's ad state. An
  // empty slot counts as no ad.
  SetOverlay(hooks.is_ad_showing && hooks.is_ad_showing());
}

void Pipwick::OnApplicationPause(bool paused) {
  if (instance() != this) return;
  Call(services().ad_services_pause, paused);
}

void Pipwick::OnApplicationQuit() {
  if (instance() != this) return;
  SavedData::Save();
}

}  // namespace Pipwick
