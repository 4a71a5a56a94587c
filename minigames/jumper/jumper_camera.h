#pragma once

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// Screens at most this wide for their height (4:3 tablets and squarer) get the Jumper's closer framing.
inline constexpr float JUMPER_NARROW_ASPECT = 1.3343334f;

/// Adapts the Jumper's camera to narrow screens when it is created: on a screen with aspect ≤
/// `JUMPER_NARROW_ASPECT` the camera (on this object, else the main camera) gets orthographic size
/// `camSize`, and the ground moves by `yAdjust` in y with its y scale set to `groundScaleAdjust`.
/// Content fields: "camSize", "yAdjust", "groundScaleAdjust", "ground" (object).
class JumperCamera : public engine::Component {
 public:
  float camSize = 10;
  float yAdjust = -1.5f;
  float groundScaleAdjust = 1.2f;
  engine::Ref<engine::GameObject> ground;

  void Load(const engine::Values& values) override;
  void Awake() override;
};
