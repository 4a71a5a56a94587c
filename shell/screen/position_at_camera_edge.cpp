/*
 * Reads the main camera once at start and places the object at one side of its view; later camera
 * movement is not followed.
 */
#include "shell/screen/position_at_camera_edge.h"

#include "engine/camera/camera.h"
#include "engine/content.h"

void PositionAtCameraEdge::Load(const engine::Values& v) {
  v.GetEnum("side", side, {{"Right", Direction::Right}, {"Left", Direction::Left}});
}

void PositionAtCameraEdge::Start() {
  auto* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Warning("PositionAtCameraEdge: no main camera for " + name());
    return;
  }
  // orthographicSize is half the view's height, so a size of 5 at aspect 2 gives a half width of
  // 10.
  float half = camera->orthographicSize * camera->aspect();
  float x = camera->transform()->position().x + (side == Direction::Left ? -half : half);
  engine::Vector3 p = transform()->position();
  transform()->SetPosition({x, p.y, p.z});
}
