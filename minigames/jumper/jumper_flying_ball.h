#pragma once

#include "engine/content.h"
#include "engine/game_object.h"

/// Scenery of the Jumper: appears from scale 0 and grows smoothly to scale 1 (smoothing time `smoothTime`).
/// Content field: "smoothTime".
class JumperFlyingBall : public engine::Component {
 public:
  float smoothTime = 0.1f;

  void Load(const engine::Values& values) override { values.Get("smoothTime", smoothTime); }
  void Start() override;
  void Update() override;

 private:
  float scale_ = 0;
  float velocity_ = 0;
};
