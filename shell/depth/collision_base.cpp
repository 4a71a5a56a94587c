/*
 * Sends three physics callbacks through one filter, where the detection type lets just one kind of
 * event pass. The stored collider is not dropped when the contact ends: it stays until another one
 * passes the filter or it is set directly.
 */
#include "shell/depth/collision_base.h"

#include "engine/content.h"

void CollisionBase::TrySetActiveCollider(engine::Collider2D* collider) {
  if (checkOnlySelected) {
    bool listed = false;
    // Empty references in the list match nothing, so a null collider is refused while the filter
    // is on.
    for (auto& c : colliders) listed = listed || (c && c.get() == collider);
    if (!listed) return;
  }
  SetCollider(collider);
}

void CollisionBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (detectionType == DetectionType::Entry) TrySetActiveCollider(other);
}

void CollisionBase::OnTriggerExit2D(engine::Collider2D* other) {
  if (detectionType == DetectionType::Exit) TrySetActiveCollider(other);
}

void CollisionBase::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (detectionType == DetectionType::Stay) TrySetActiveCollider(collision.collider);
}

void CollisionBase::Load(const engine::Values& v) {
  v.GetEnum("detectionType", detectionType,
            {{"Entry", DetectionType::Entry}, {"Exit", DetectionType::Exit}, {"Stay", DetectionType::Stay}});
  v.Get("checkOnlySelected", checkOnlySelected);
  v.Get("colliders", colliders);
}
