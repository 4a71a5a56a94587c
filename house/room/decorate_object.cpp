/*
 * Moves an object by the pointer's travel since the touch began, not to the pointer itself, so it
 * doesn't jump to the finger. `OnTouch` records both starting points, and `Update` recomputes the
 * position from them each frame until the touch ends.
 */
#include "house/room/decorate_object.h"

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "house/world.h"

void DecorateObject::Load(const engine::Values& v) { v.Get("originalTransform", originalTransform); }

engine::Vector3 DecorateObject::PointerWorld() const {
  World* world = World::Instance();
  engine::Camera* camera = world ? world->HouseCamera() : engine::Camera::main();
  if (!camera || !touch) return {};
  engine::Vector2 screen = touch->touch.position;
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void DecorateObject::OnTouch(const PipTouchPtr& record) {
  if (!record) return;
  dragging = true;
  touch = record;
  startPos = transform()->position();
  engine::Vector3 p = PointerWorld();
  // The pointer's height is stored as z because it steers depth.
  startMousePos = {p.x, 0, p.y};
}

void DecorateObject::Update() {
  if (!dragging || !touch) return;
  World* world = World::Instance();
  engine::Vector3 p = PointerWorld();
  float x = startPos.x + (p.x - startMousePos.x);
  // Both widths are distances from x = 0, hence the minus on the left.
  if (world) x = engine::Mathf::Clamp(x, -world->roomWidthLeft(), world->roomWidthRight());
  // From depth 1, moving the pointer up by 0.5 gives 1.5; moving it up by 3 gives 4, cut to 2.8.
  float z = engine::Mathf::Clamp(startPos.z + (p.y - startMousePos.z), MIN_DEPTH, MAX_DEPTH);
  transform()->SetPosition({x, World::FloorY(z), z});
  // Checked after the move, so the final touch position still counts.
  if (touch->touch.phase == engine::TouchPhase::Ended) dragging = false;
}
