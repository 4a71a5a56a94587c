#pragma once

#include <optional>
#include <vector>

#include "engine/device.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/routine.h"

/// Watches the device: every `CheckDelay` seconds of real time (so also while the game is paused) it
/// compares the device orientation and the screen's cut-outs with what it saw last and raises
/// `OnOrientationChange` / `OnCutoutsPositionChange` when they changed. Flat (face up or down) and
/// unknown orientations are ignored. The first reading of the cut-outs counts as a change; after that, a
/// change is a move of the first cut-out or a change in their number (a notch appearing or going).
///
/// Each watcher keeps running until it is itself destroyed (or its object deactivated); destroying one
/// watcher leaves the others running.
class DeviceOrientationChange : public engine::Component {
 public:
  engine::Event<> OnOrientationChange;
  engine::Event<> OnCutoutsPositionChange;
  float CheckDelay = 0.5f;
  engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;
  std::optional<std::vector<engine::Rect>> cutouts;
  bool isAlive = false;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

  /// One check, as the watch routine runs it.
  void Check();

 private:
  engine::Routine Watch();
};
