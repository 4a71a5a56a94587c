/*
 * Base for toys dragged through the physics engine: `BeginDrag` stores the touch, and
 * `FixedUpdate` then steers by velocity, so the body still collides on its way. There is no
 * release here; the derived toy watches `TouchEnded` and restores gravity and material itself.
 */
#include "toys/play_objects/free_toy.h"

#include "engine/content.h"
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
  // The speed shrinks with the gap: 0.5 units away gives 10 units a second.
  rb->SetVelocity(engine::Vector3{touch->pos.x - p.x, touch->pos.y - p.y, 0} * DRAG_FOLLOW);
}

void FreeToy::ScrollNearEdges() const {
  World* world = World::Instance();
  CameraMovement* camera = world ? world->camMovement.get() : nullptr;
  if (camera && touch) camera->ScrollNearEdges(touch->screenPos.x);
}

// Null when the contact names neither an object nor a collider, so callers must check.
engine::GameObject* FreeToy::Other(const engine::Collision& collision) {
  if (collision.gameObject) return collision.gameObject;
  return collision.collider ? collision.collider->gameObject() : nullptr;
}

float FreeToy::ImpactVolume(const engine::Collision& collision, float speedForFullVolume) {
  // Not capped: an impact of 15 against a full-volume speed of 10 gives 1.5. The divisor must not
  // be 0.
  return collision.relativeVelocity.Magnitude() / speedForFullVolume;
}
