#pragma once

#include "engine/game_object.h"
#include "shell/scenes/panel_ad.h"

namespace Pipwick {

/// Keeps the promo panel ad ("start_panel") shown while its screen lives: it asks for the panel when it
/// starts (with `autoShow`), keeps asking every frame until the panel can be shown, checks every 5 s
/// whether the games hub still switches the panel on, and hides the panel when it is destroyed (with
/// `autoClose`).
///
/// The panel counts as shown once it was asked for: the own network displays its panel and answers false,
/// so the manager's answer does not tell. The network reports a panel it could not show
/// (`OnPanelShowFailed`), and the component then waits and asks again on the next frames.
class PanelAdController : public engine::Component, public IPanelAd {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_WAITING = 1;
  static constexpr int STATE_SHOWING = 2;
  static constexpr float CHECK_INTERVAL = 5;

  // Content values.
  bool autoShow = true;
  bool autoClose = true;
  bool animationOnClose = false;

  int state() const { return state_; }

  /// Nothing unless the hub's data is loaded and switches the promo panel on; then, unless the panel
  /// shows already, the panel is asked for when the manager can show it, else the component waits.
  void Show();
  /// Hides the panel (with the network's closing animation when `animationOnClose`) and disables the
  /// component.
  void Hide() override;

  /// The network reports that the panel it was asked for could not be shown: every showing component
  /// waits again, so it asks once more on the next frames. Called by the own network's service, also from
  /// inside the request.
  static void OnPanelShowFailed();

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int state_ = STATE_DISABLED;
  float checkTimer = CHECK_INTERVAL;
  bool printLogs = false;
};

}  // namespace Pipwick
