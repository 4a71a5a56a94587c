#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/physics_material.h"

class btCollisionObject;

namespace engine {

class Rigidbody;
class ITriggerHandler;
class ICollisionHandler;

/// Base of 3D colliders: a shape about `center` in its object's local space, scaled by the object's
/// scale. `bounciness` (0 to 1) is how much speed a bounce keeps. A shared `PhysicsMaterial`, while one is
/// set, gives the friction and bounciness in place of the collider's own (friction 0.6, `bounciness`).
class Collider : public Component {
 public:
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool t);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  /// The shared material, or null (the collider's own values apply).
  const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
  /// Sets or, with null, clears the material; it applies from the next physics step or query.
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
  /// What the physics uses now: the material's values while one is set, else the collider's own.
  float EffectiveFriction() const;
  float EffectiveBounciness() const;

  /// The rigid body it moves with (nearest above, active and enabled), or nullptr.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;
  void Load(const Values& values) override;

  /// A new shape for the given world scale (owned by the caller, as a Bullet shape).
  virtual void* MakeShape(Vector3 scale) const = 0;

 protected:
  void MarkChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  bool is_trigger_ = false;
  Vector3 center_;
  float bounciness_ = 0;
  std::shared_ptr<PhysicsMaterial> material_;
  unsigned long built_material_version_ = 0;  // the material's version as built (0: none)
  bool registered_ = false;
  bool dirty_ = true;
  unsigned long seq_ = 0;
  // Its own collision object (static scenery or a trigger), or nullptr while part of a body.
  std::shared_ptr<btCollisionObject> object_;
  std::shared_ptr<void> shape_;
  Rigidbody* built_body_ = nullptr;
  Rigidbody* attached_ = nullptr;  // `attachedRigidbody()` as of the engine's `HierarchyVersion` below
  unsigned long attached_version_ = 0;
  bool hears_ = false;  // any contact handler on its objects, as of `heard_version_`
  unsigned long heard_version_ = 0;
  // The handlers that hear its contacts (`ContactHandlersOf`), as of `handlers_version_`.
  std::vector<ITriggerHandler*> trigger_handlers_;
  std::vector<ICollisionHandler*> collision_handlers_;
  unsigned long handlers_version_ = 0;
  Vector3 built_scale_;
  Vector3 built_relative_;
  Quaternion built_relative_rot_;
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  void* MakeShape(Vector3 scale) const override;
  void Load(const Values& values) override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);
  void* MakeShape(Vector3 scale) const override;
  void Load(const Values& values) override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
