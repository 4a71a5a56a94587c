/*
 * Runs a small state machine for the start panel: waiting components ask again each frame, showing
 * ones poll the hub's switch, and disabled ones rest until `Show` is called. Started components
 * enter a process-wide list, through which the network's static failure report finds those that
 * show and sends them back to waiting.
 */
#include "ads/panel_ad_controller.h"

#include <algorithm>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/promo_panel_switch.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "foundation/sdk_debug.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

std::vector<engine::Ref<PanelAdController>>& Live() {
  static std::vector<engine::Ref<PanelAdController>> live;
  return live;
}
engine::ProcessState::Registrar reset("Pipwick::PanelAdController", [] { Live().clear(); });

}  // namespace

void PanelAdController::Load(const engine::Values& values) {
  values.Get("autoShow", autoShow);
  values.Get("autoClose", autoClose);
  values.Get("animationOnClose", animationOnClose);
}

void PanelAdController::Start() {
  Live().push_back(this);
  // A component already shown by an earlier `Show` call is not disabled any more, so it is not
  // asked for twice.
  if (autoShow && state_ == STATE_DISABLED) {
    state_ = STATE_WAITING;
    Show();
  }
  printLogs = SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::PipAds);
}

void PanelAdController::Show() {
  // Leaves the state as it is, so a waiting component keeps waiting and a disabled one stays
  // disabled.
  if (!IPromoPanelSwitch::PanelOn()) return;
  if (printLogs) engine::Log::Info("PanelAdController.Show");
  if (state_ == STATE_SHOWING) return;
  const AdLocationKeyword& panel = AdLocation::KEYWORD_START_PANEL;
  if (!AdServices::CanShowAd(panel)) {
    state_ = STATE_WAITING;
    return;
  }
  // The own network displays its panel and answers false, so the manager's answer does not say whether
  // the panel shows. The network says so when it could not show it (`OnPanelShowFailed`, during this call
  // or later), and the component waits again.
  state_ = STATE_SHOWING;
  // The state must be SHOWING before this call: a failure reported inside it changes only showing
  // components, and setting the state afterwards would overwrite the return to waiting.
  AdServices::ShowAd(panel);
}

void PanelAdController::Hide() {
  if (printLogs) engine::Log::Info("PanelAdController.Hide");
  AdServices::HidePanelAd(animationOnClose);
  // Disabled rather than waiting, else the next `Update` would ask for the panel again.
  state_ = STATE_DISABLED;
}

void PanelAdController::Update() {
  if (state_ == STATE_SHOWING) {
    checkTimer -= TimeUtils::capped_unscaled_delta_time();
    if (checkTimer <= 0) {
      checkTimer = CHECK_INTERVAL;
      if (!IPromoPanelSwitch::PanelOn()) {
        animationOnClose = false;
        Hide();
      }
    }
  } else if (state_ == STATE_WAITING) {
    Show();
  }
}

void PanelAdController::OnDestroy() {
  auto& live = Live();
  // Drops this component together with references whose component is already gone.
  live.erase(std::remove_if(live.begin(), live.end(), [this](const auto& ref) { return !ref || ref.get() == this; }),
             live.end());
  if (autoClose) Hide();
}

void PanelAdController::OnPanelShowFailed() {
  auto live = Live();
  for (auto& ref : live)
    if (PanelAdController* c = ref.get(); c && c->state_ == STATE_SHOWING) c->state_ = STATE_WAITING;
}

}  // namespace Pipwick
