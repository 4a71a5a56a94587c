#pragma once

#include "engine/camera/camera.h"

/// Extents of an orthographic camera's view.
class CameraExtentions {
 public:
  /// (orthographic size x screen width / screen height, orthographic size); (0, 0) with the error
  /// "Camera is not orthographic!" for a perspective camera.
  static engine::Vector2 Extents(const engine::Camera* camera);
  static engine::Vector3 BoundsMin(const engine::Camera* camera);
  static engine::Vector3 BoundsMax(const engine::Camera* camera);
};
