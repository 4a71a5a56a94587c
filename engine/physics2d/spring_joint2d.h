#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;

/// A spring between the rigid body on this object and `connectedBody` (or, without one, a fixed point of
/// the world), on a Box2D distance joint: it keeps the two anchors `distance` apart, pulling or pushing
/// with the stiffness of `frequency` oscillations per second and `dampingRatio` (0 none, 1 critical).
/// A frequency of 0 or less makes the link rigid. `anchor` is in this object's local space and
/// `connectedAnchor` in the connected body's (a world point without one); both are scaled by their
/// object's scale. With `autoConfigureDistance` the distance becomes the anchors' distance when the
/// joint is first made. Distances below 0.005 count as 0.005.
///
/// The joint acts while it is enabled and both bodies simulate; it is made again by the next physics
/// step or query after any of its values or either body changes.
///
/// Content fields: "connectedBody", "anchor", "connectedAnchor", "autoConfigureDistance", "distance",
/// "frequency", "dampingRatio", "enableCollision".
class SpringJoint2D : public Component {
 public:
  static constexpr float MIN_DISTANCE = 0.005f;

  Ref<Rigidbody2D> connectedBody;
  Vector2 anchor;
  Vector2 connectedAnchor;
  bool autoConfigureDistance = true;
  float distance = MIN_DISTANCE;
  float frequency = 1;
  float dampingRatio = 0;
  bool enableCollision = false;

  /// Whether the physics world holds the joint now (both bodies simulate).
  bool isActing() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  ~SpringJoint2D() override;
  void Load(const Values& values) override;

 private:
  friend class Physics2DWorld;
  struct Built {
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    Vector2 anchorA, anchorB;
    float distance = 0, frequency = 0, dampingRatio = 0;
    bool collide = false;
    bool operator==(const Built&) const = default;
  };
  bool registered_ = false;
  bool distance_configured_ = false;
  b2Joint* joint_ = nullptr;
  b2Body* ground_ = nullptr;  // the world's fixed point without a connected body
  Built built_;
};

}  // namespace engine
