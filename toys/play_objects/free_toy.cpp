#include "toys/play_objects/free_toy.h"

#include "engine/content.h"
#include "engine/device.h"
#include "engine/time.h"
#include "house/world.h"
#include "shell/input/camera_movement.h"

void FreeToy::Load(const engine::Values& v) {
  v.Get("rb", rb);
  v.Get("myCollider", myCollider);
  v.Get("pivotTransform", pivotTransform);
}

void FreeToy::Awake() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<engine::Collider>();
}

void FreeToy::BeginDrag(const PipTouchPtr& record) {
  touch = record;
  dragging = true;
  if (rb) rb->SetUseGravity(false);
  if (myCollider) myCollider->SetSharedMaterial(nullptr);
}

bool FreeToy::TouchEnded() const { return !touch || touch->touch.phase == engine::TouchPhase::Ended; }

void FreeToy::FixedUpdate() {
  if (!dragging || !touch || !rb) return;
  engine::Vector3 p = transform()->position();
  rb->SetVelocity(engine::Vector3{touch->pos.x - p.x, touch->pos.y - p.y, 0} * DRAG_FOLLOW);
}

void FreeToy::ScrollNearEdges() const {
  World* world = World::Instance();
  CameraMovement* camera = world ? world->camMovement.get() : nullptr;
  if (!camera || !touch) return;
  float x = touch->screenPos.x;
  float width = static_cast<float>(engine::Screen::width());
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (x > width - EDGE_MARGIN) {
    camera->MovePosition((x - (width - EDGE_MARGIN)) / EDGE_MARGIN * dt * EDGE_SPEED);
  } else if (x < EDGE_MARGIN) {
    camera->MovePosition((EDGE_MARGIN - x) / EDGE_MARGIN * dt * -EDGE_SPEED);
  }
}

engine::GameObject* FreeToy::Other(const engine::Collision& collision) {
  if (collision.gameObject) return collision.gameObject;
  return collision.collider ? collision.collider->gameObject() : nullptr;
}

float FreeToy::ImpactVolume(const engine::Collision& collision, float speedForFullVolume) {
  return collision.relativeVelocity.Magnitude() / speedForFullVolume;
}
