#pragma once

#include "engine/game_object.h"
#include "engine/physics3d/physics.h"
#include "engine/ref.h"

/// A room object that wants the 3D contacts of a collision relay: the ice rink and the pool toys register
/// themselves as their relay's `collisionDetectable` when they are created.
class ICollisionDetectable {
 public:
  virtual ~ICollisionDetectable() = default;
  virtual void CollisionEnter(const engine::Collision& collision) = 0;
};

/// The relay on an extra collider of a toy, a bed or the basketball cannon. A 3D contact entry goes, in
/// this order: to the `toy` when it is neither the bath nor the toilet (and nowhere else); else, with a
/// `bed`, to the bed only when the other object is a pet whose sleep meter is exactly 0 (and nowhere else
/// either way); else to the registered `collisionDetectable`. 3D trigger entries and stays go to the
/// `basketballCannon` when one is set.
///
/// Content fields: "toy", "bed", "basketballCannon" (objects carrying the toy, bed or cannon component).
class CollisionDetector : public engine::Component, public engine::ICollisionHandler, public engine::ITriggerHandler {
 public:
  engine::Ref<engine::Component> toy;
  engine::Ref<engine::Component> bed;
  engine::Ref<engine::Component> basketballCannon;
  /// Set by code: a component that implements `ICollisionDetectable`.
  engine::Ref<engine::Component> collisionDetectable;

  /// Registers the receiver of contacts that neither a toy nor a bed takes (a component).
  void Register(ICollisionDetectable* detectable);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void Load(const engine::Values& values) override;

 private:
  void ToCannon(engine::Collider* other);
};
