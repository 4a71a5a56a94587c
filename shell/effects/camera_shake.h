#pragma once

#include "engine/game_object.h"

/// Shakes a camera while `shakeDuration` is above 0: every frame the camera's local position is its
/// resting position (taken when the component is enabled) plus a random point inside the unit sphere x
/// `shakeAmount`, and `shakeDuration` falls by frame time x `decreaseFactor`; then it rests again.
/// Start a shake by setting `shakeDuration`.
class CameraShake : public engine::Component {
 public:
  engine::Ref<engine::GameObject> camTransform;  // the camera's object; this object when unset
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vector3 originalPos_;
};
