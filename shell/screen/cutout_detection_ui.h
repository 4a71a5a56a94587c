#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"

class DeviceOrientationChange;

/// Keeps an interface element (and the elements pinned to it) out from under a notch or camera cut-out:
/// an element under a cut-out on the left half of the screen moves right by the part of it the cut-out
/// covers, one under a cut-out on the right moves left. It re-places itself after `delayedDetection`
/// seconds, and whenever the scene's `DeviceOrientationChange` reports a turn or moved cut-outs (then
/// again 1 s and 2 s later, as the screen settles). Times are real time.
class CutoutDetectionUI : public engine::Component {
 public:
  static constexpr float referenceY = 1536;

  std::vector<engine::Ref<engine::RectTransform>> pinnedTransforms;
  engine::Ref<engine::RectTransform> rectTransform;  // its own
  engine::Vector2 originalAnchoredPosition;
  std::vector<engine::Vector2> pinnedTransformsPositions;
  std::vector<engine::Rect> cutouts;
  bool initialized = false;
  float delayedDetection = 0.1f;

  void CarryFromNotch();
  void CarryFromNotchDelayed();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

  /// The horizontal shift in interface units that takes an element with this screen rectangle out from
  /// under `cutout`, on a screen of the given size; 0 when it is not under it.
  static float ShiftFor(engine::Rect element, engine::Rect cutout, int screenWidth, int screenHeight);

 private:
  engine::Routine After(float seconds);
  engine::Routine Settle();
  engine::Ref<DeviceOrientationChange> watcher_;
  int orientationToken_ = 0;
  int cutoutsToken_ = 0;
};
