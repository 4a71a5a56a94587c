#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ref.h"

enum class DetectionType { Entry = 0, Exit = 1, Stay = 2 };

/// Remembers which 2D collider last touched its trigger: on a trigger entry (`Entry`), a trigger exit
/// (`Exit`) or every step of a continuing contact (`Stay`), by its detection type, the other collider
/// becomes `activeCollider`, or, with `checkOnlySelected`, only when it is one of `colliders`. The rocking
/// horse and the swing read it by name; users clear it with `SetCollider(nullptr)`.
///
/// Content fields: "detectionType" ("Entry", "Exit", "Stay"), "checkOnlySelected", "colliders".
class CollisionBase : public engine::Component,
                      public engine::ITriggerHandler2D,
                      public engine::ICollisionHandler2D {
 public:
  DetectionType detectionType = DetectionType::Entry;
  bool checkOnlySelected = false;
  std::vector<engine::Ref<engine::Collider2D>> colliders;

  engine::Collider2D* activeCollider() const { return active_collider_.get(); }
  void SetCollider(engine::Collider2D* collider) { active_collider_ = collider; }
  /// Sets `activeCollider` unless `checkOnlySelected` is on and the collider is not one of `colliders`.
  void TrySetActiveCollider(engine::Collider2D* collider);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void Load(const engine::Values& values) override;

 private:
  engine::Ref<engine::Collider2D> active_collider_;
};
