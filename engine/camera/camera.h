#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class RenderTexture;

/// Implemented by components that want to hear when the camera on their object draws into its target
/// texture: `OnPreRender` just before each draw, `OnPostRender` just after it.
class ICameraRenderHandler {
 public:
  virtual ~ICameraRenderHandler() = default;
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
};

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
  /// The layers the camera draws (bit n for layer n), when it draws into a target texture.
  int cullingMask = ~0;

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

  /// Where the camera draws. Null: the screen, which the headless engine does not draw. With a target,
  /// the compositor (engine/render/compositor.h) draws the sprite and mesh renderers inside the camera's
  /// orthographic view into it once per frame while the camera is active and enabled, and once on each
  /// `Render` call; it never clears the target first, so what was drawn before stays under the new
  /// drawing.
  std::shared_ptr<RenderTexture> targetTexture;
  /// Draws into `targetTexture` now, whether or not the camera is enabled (nothing without a target).
  void Render();

  void Load(const Values& values) override;
  void Awake() override;

 private:
  float aspect_override_ = 0;
};

}  // namespace engine
