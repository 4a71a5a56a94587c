/*
 * Converts points between world, viewport and screen space for orthographic and perspective
 * cameras, and finds the main camera. The projection maths sits in the two viewport methods; the
 * screen methods only scale by the pixel size, and ScreenPointToRay builds on them. Both viewport
 * methods work out the view's half height and half width in the same way, so they must change
 * together to stay each other's inverse. Drawing is passed on to the Compositor.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/render/compositor.h"
#include "engine/render/render_texture.h"

namespace engine {

float Camera::aspect() const {
  // An override of 0 or less counts as none, which is how ResetAspect clears it.
  if (aspect_override_ > 0) return aspect_override_;
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::forward() const { return transform()->rotation() * Vector3{0, 0, 1}; }
Vector3 Camera::right() const { return transform()->rotation() * Vector3{1, 0, 0}; }
Vector3 Camera::up() const { return transform()->rotation() * Vector3{0, 1, 0}; }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Moves the origin to the middle of the view: 0.5 becomes 0, and 0.75 becomes 0.5, half way to
  // the right or top edge.
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  // Half the view's height is fixed for an orthographic camera but grows with distance for a
  // perspective one: 60 degrees at z = 10 gives 10 × tan 30°, about 5.77.
  float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * aspect();
  return transform()->position() + right() * (nx * halfW) + up() * (ny * halfH) + forward() * v.z;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 d = w - transform()->position();
  float lx = Vector3::Dot(d, right()), ly = Vector3::Dot(d, up()), lz = Vector3::Dot(d, forward());
  float halfH = orthographic ? orthographicSize : lz * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * aspect();
  // At a perspective camera's own depth the view shrinks to a point, so the centre is returned
  // instead of dividing by zero.
  if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, lz};
  return {(lx / halfW + 1) * 0.5f, (ly / halfH + 1) * 0.5f, lz};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return ViewportToWorldPoint({w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {origin, forward()};
  // Perspective rays spread out from the camera's position through the point on the near plane.
  // With a near plane at 0 the two points coincide, and forward stands in for the direction.
  Vector3 d = origin - transform()->position();
  float m = d.Magnitude();
  return {origin, m > 0 ? d / m : forward()};
}

namespace {
// The answer of `main`, kept until the hierarchy changes (objects or components made, destroyed,
// activated, enabled, moved between parents, or retagged).
struct MainCameraCache {
  unsigned long version = 0;
  Ref<Camera> camera;
};
MainCameraCache& MainCache() {
  static MainCameraCache cache;
  return cache;
}
ProcessState::Registrar resetMainCamera("Camera::main", [] { MainCache() = {}; });
}  // namespace

Camera* Camera::main() {
  auto& cache = MainCache();
  unsigned long version = Engine::HierarchyVersion();
  // A remembered nullptr counts as an answer too, so a scene without a main camera is not searched
  // again on every call.
  if (cache.version == version) return cache.camera.get();
  cache.version = version;
  cache.camera = nullptr;
  for (auto* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) {
      cache.camera = c;
      break;
    }
  return cache.camera.get();
}

void Camera::Load(const Values& v) {
  v.Get("orthographic", orthographic);
  v.Get("orthographicSize", orthographicSize);
  v.Get("fieldOfView", fieldOfView);
  v.Get("nearClipPlane", nearClipPlane);
  v.Get("farClipPlane", farClipPlane);
  v.Get("depth", depth);
  float a = 0;
  if (v.Get("aspect", a)) SetAspect(a);
  v.Get("cullingMask", cullingMask);
}

void Camera::Awake() { Compositor::HookFrames(); }

void Camera::Render() { Compositor::Render(*this); }

}  // namespace engine
