/*
 * Pans the camera by finger travel or by closeness to a screen edge; both go through
 * `MovePosition`, which applies the room's limits.
 */
#include "shell/input/camera_movement.h"

#include "engine/camera/camera.h"
#include "engine/device.h"
#include "engine/math.h"
#include "engine/time.h"
#include "shell/house_services.h"
#include "shell/input/touch_receivers.h"

void CameraMovement::BeginDragging(const PipTouchPtr& record) {
  if (!record) return;
  touch = record;
  dragging = true;
  last_x = record->pos.x - transform()->position().x;
}

float CameraMovement::MovePosition(float dx) {
  engine::Vector3 p = transform()->position();
  float x = p.x + dx;
  auto* house = HouseServices::Get(HouseServices::house, "CameraMovement::MovePosition");
  auto* cam = GetComponent<engine::Camera>();
  if (house && cam) {
    // Half the view's width in world units: size 5 and aspect 1.6 give 8, so a room reaching 20 to
    // each side keeps x within -12 to 12.
    float half = cam->orthographicSize * 2 * cam->aspect() * 0.5f;
    x = engine::Mathf::Clamp(x, half - house->RoomWidthLeft(), house->RoomWidthRight() - half);
  }
  transform()->SetPosition({x, p.y, p.z});
  return dx;
}

void CameraMovement::Update() {
  if (!dragging || !touch) return;
  if (touch->touch.phase == engine::TouchPhase::Ended) dragging = false;
  // Measured relative to the camera, so the camera's own movement does not count as finger travel;
  // from 1 to 1.5 the camera moves by -0.5.
  float x = touch->pos.x - transform()->position().x;
  MovePosition(-(x - last_x));
  last_x = x;
}

void CameraMovement::ScrollNearEdges(float x) {
  float width = static_cast<float>(engine::Screen::width());
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (x > width - EDGE_MARGIN) {
    MovePosition((x - (width - EDGE_MARGIN)) / EDGE_MARGIN * dt * EDGE_SPEED);
  } else if (x < EDGE_MARGIN) {
    MovePosition((EDGE_MARGIN - x) / EDGE_MARGIN * dt * -EDGE_SPEED);
  }
}
