/*
 * Derives an orthographic view's half size and its two corners around the camera.
 */
#include "shell/input/camera_extentions.h"

#include "engine/device.h"
#include "engine/log.h"

engine::Vector2 CameraExtentions::Extents(const engine::Camera* camera) {
  if (!camera || !camera->orthographic) {
    engine::Log::Error("Camera is not orthographic!");
    return {0, 0};
  }
  float h = static_cast<float>(engine::Screen::height());
  float w = static_cast<float>(engine::Screen::width());
  // Size 5 on a 1600 by 800 screen gives (10, 5); a zero height gives x 0 instead of a division by
  // zero.
  return {h > 0 ? camera->orthographicSize * w / h : 0, camera->orthographicSize};
}

engine::Vector3 CameraExtentions::BoundsMin(const engine::Camera* camera) {
  engine::Vector2 e = Extents(camera);
  // Comes after `Extents` so that a null camera is still logged; a perspective camera yields its
  // own position.
  if (!camera) return {};
  return camera->transform()->position() - engine::Vector3{e.x, e.y, 0};
}

engine::Vector3 CameraExtentions::BoundsMax(const engine::Camera* camera) {
  engine::Vector2 e = Extents(camera);
  if (!camera) return {};
  return camera->transform()->position() + engine::Vector3{e.x, e.y, 0};
}
