#pragma once

#include <limits>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One hit of a 2D ray or circle cast. Reads as false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  /// Where the cast shape's centre was when it touched (the point itself for a ray).
  Vector2 centroid;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
};

/// A collision as one of its two colliders sees it: `collider` is the other collider, `otherCollider`
/// the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;
};

/// Contact events of triggers (a collider with `isTrigger`) and of solid colliders. After every physics
/// step they are sent to the active, enabled components of both colliders' objects (and of the objects of
/// their rigid bodies, when those differ) that implement the handler: enter on the step two colliders
/// start touching, stay on every later step while they touch, exit on the step they part (or one of
/// them is disabled). As in Box2D, at least one of the two must be on a dynamic body.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};
class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

/// The 2D physics world (Box2D) in the x-y plane. A collider without a rigid body above it is static
/// scenery at its object's place; the world follows objects that move by their transforms. Queries see
/// every active, enabled collider (triggers included) and return several colliders in a stable order:
/// nearest to the camera first (smaller world z), then in creation order.
class Physics2D {
 public:
  static Vector2 gravity();
  static void SetGravity(Vector2 g);

  /// Every query takes a layer mask: bit n stands for layer n (`LayerMask::GetMask` builds one from the layer
  /// names); colliders on other layers are not seen.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = ~0);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ~0);
  /// Colliders overlapping a box centred at `point`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = ~0);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = ~0);
  /// The nearest collider along a ray (a ray starting inside a collider does not hit that one).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(), int layerMask = ~0);
  /// Every collider along a ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              int layerMask = ~0);
  /// The nearest collider that a circle of `radius` swept
  /// from `origin` along `direction` for `distance` touches; `centroid` is the circle's centre at that
  /// moment. A collider the circle already overlaps at its start is not hit. Ties go to the collider
  /// created first.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                 float distance = std::numeric_limits<float>::infinity(), int layerMask = ~0);

  /// Brings the world up to the objects' transforms (queries and steps do this themselves).
  static void SyncTransforms();
  /// One step of `seconds`: bodies move, their objects follow, contact events go out.
  static void Simulate(float seconds);

  /// Hooks the world into the engine's fixed step (idempotent; run after every process reset).
  static void Install();
};

}  // namespace engine
