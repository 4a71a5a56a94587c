#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

/// A half line: `origin` and a unit `direction`.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A camera looking along its object's forward axis (+z of its rotation), filling the whole screen.
///
/// Screen points are in pixels with the origin at the bottom left; their z is the distance in front of the
/// camera (along forward). For an orthographic camera the view is 2 x `orthographicSize` world units high
/// and `aspect` times that wide; for a perspective one `fieldOfView` is the vertical angle in degrees.
class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;

  /// Width over height: the screen's, unless `SetAspect` fixed it (`ResetAspect` goes back to the screen).
  float aspect() const;
  void SetAspect(float a) { aspect_override_ = a; }
  void ResetAspect() { aspect_override_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// The ray from the near plane through a screen point (parallel to forward for an orthographic camera).
  Ray ScreenPointToRay(Vector3 screen) const;

  /// The first active, enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();

  void Load(const Values& values) override;

 private:
  float aspect_override_ = 0;
};

}  // namespace engine
