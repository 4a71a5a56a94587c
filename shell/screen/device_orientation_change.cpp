/*
 * Polls the device from a coroutine started in Awake and turns differences from the stored
 * readings into events. Each check handles cut-outs first, then orientation, and stores the new
 * value before raising the event, so handlers see the current state.
 */
#include "shell/screen/device_orientation_change.h"

#include "engine/content.h"

using engine::DeviceOrientation;

void DeviceOrientationChange::Load(const engine::Values& v) { v.Get("CheckDelay", CheckDelay); }

void DeviceOrientationChange::Awake() {
  isAlive = true;
  StartCoroutine(Watch());
}

void DeviceOrientationChange::OnDestroy() { isAlive = false; }

engine::Routine DeviceOrientationChange::Watch() {
  // Taken as the baseline without raising an event, so only later turns are reported.
  orientation = engine::Device::orientation();
  while (isAlive) {
    co_await engine::WaitForSecondsRealtime{CheckDelay > 0 ? CheckDelay : 0.0};
    if (!isAlive) break;
    Check();
  }
}

void DeviceOrientationChange::Check() {
  const auto& current = engine::Screen::cutouts();
  if (!cutouts) {
    cutouts = current;
    OnCutoutsPositionChange.Invoke();
  } else if (cutouts->size() != current.size()) {
    cutouts = current;
    OnCutoutsPositionChange.Invoke();
  } else if (!cutouts->empty()) {
    engine::Vector2 was{(*cutouts)[0].x, (*cutouts)[0].y};
    engine::Vector2 now{current[0].x, current[0].y};
    // Compares squared distance, so moves under about 0.00001 are ignored.
    if ((now - was).SqrMagnitude() >= 1e-10f) {
      cutouts = current;
      OnCutoutsPositionChange.Invoke();
    }
  }
  // A cut-out handler may have destroyed this watcher.
  if (!isAlive) return;

  DeviceOrientation o = engine::Device::orientation();
  bool upright = o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
                 o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
  if (upright && o != orientation) {
    orientation = o;
    OnOrientationChange.Invoke();
  }
}
