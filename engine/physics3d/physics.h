#pragma once

#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
};

/// A collision as one of its two colliders sees it: `collider` is the other one.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

/// Contact events, sent after each physics step to the active, enabled components of both colliders'
/// objects (and of their rigid bodies' objects when those differ): enter on the first step two colliders
/// touch, stay while they do, exit on the step they part or one of them leaves the world.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};
class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

/// The 3D physics world (Bullet). A solid collider moves with the rigid body on its object or above it;
/// without one it is static scenery that follows its object's transform. Trigger colliders only report
/// overlaps. Queries see active, enabled colliders, triggers included, and list several in creation order.
class Physics {
 public:
  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  /// The colliders inside the sphere whose objects' layers are in `layerMask` (bit n for layer n).
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = ~0);
  /// The nearest collider along a ray; false when none lies within `maxDistance`.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = std::numeric_limits<float>::infinity());

  /// Whether the two colliders pass through each other: no contact, no response and no contact events
  /// between them (other pairs are untouched). Kept until either collider is disabled or destroyed. A
  /// collider that is one of several on a rigid body only stops the whole body colliding with the other
  /// once every one of the body's colliders ignores it; until then the contact events of the ignored pair
  /// alone are left out.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);

  static void SyncTransforms();
  static void Simulate(float seconds);
  /// Hooks the world into the engine's fixed step (idempotent; run after every process reset).
  static void Install();
};

}  // namespace engine
