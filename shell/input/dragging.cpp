/*
 * Carries a spring joint's object along with a finger, from `dragObject` connecting a body until
 * `stopDragging` releases it.
 */
#include "shell/input/dragging.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content.h"

void Dragging::Awake() {
  if (!joint) joint = GetComponent<engine::SpringJoint>();
}

void Dragging::dragObject(engine::Rigidbody* body, const PipTouchPtr& record) {
  if (joint) joint->connectedBody = body;
  touch = record;
  dragging = true;
}

void Dragging::stopDragging() {
  if (joint) joint->connectedBody = nullptr;
  dragging = false;
}

void Dragging::Update() {
  if (!dragging || !touch) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 p = cam->ScreenToWorldPoint({touch->screenPos.x, touch->screenPos.y, 0});
  engine::Vector3 f = cam->forward();
  float m = f.Magnitude();
  if (m > 0) f = f / m;
  float pitch = cam->transform()->eulerAngles().x;
  // For a camera without yaw or roll this equals the forward vector's z, so dividing the depth gap
  // by it gives the distance along the ray: at pitch 60, `s` is 0.5 and a gap of 2 needs 4 units.
  float s = std::sin((90 - pitch) * engine::Mathf::Deg2Rad);
  if (std::fabs(s) < 1e-6f) return;  // looking straight down: the plane is never met at an angle
  transform()->SetPosition(p - f * ((p.z - z) / s));
}

void Dragging::Load(const engine::Values& v) {
  v.Get("joint", joint);
  v.Get("z", z);
}
