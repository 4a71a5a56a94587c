/*
 * Jitters an object's local position around a stored resting point until a countdown runs out,
 * with Awake choosing the object before OnEnable stores that point.
 */
#include "shell/effects/camera_shake.h"

#include "engine/content.h"
#include "engine/random.h"
#include "engine/time.h"

void CameraShake::Load(const engine::Values& v) {
  engine::Transform* t = nullptr;
  if (v.Get("camTransform", t) && t) camTransform = t->gameObject();
  v.Get("shakeDuration", shakeDuration);
  v.Get("shakeAmount", shakeAmount);
  v.Get("decreaseFactor", decreaseFactor);
}

void CameraShake::Awake() {
  if (!camTransform) camTransform = gameObject();
}

void CameraShake::OnEnable() {
  if (camTransform) originalPos_ = camTransform->transform()->localPosition();
}

void CameraShake::Update() {
  if (!camTransform) return;
  engine::Transform* t = camTransform->transform();
  if (shakeDuration > 0) {
    // Offsets from the resting point, not from the current position, so the jitter cannot drift
    // away over many frames.
    t->SetLocalPosition(originalPos_ + engine::Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= static_cast<float>(engine::Time::deltaTime()) * decreaseFactor;
  } else {
    shakeDuration = 0;
    t->SetLocalPosition(originalPos_);
  }
}
