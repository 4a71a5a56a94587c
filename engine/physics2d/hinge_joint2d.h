#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

/// Pins the 2D body on its object to the world at one point: the body may turn about `anchor` (a point in
/// its object's local plane) while that point stays where it was in the world when the joint was made, so
/// a body whose centre of mass hangs below the anchor swings as a pendulum. The joint is made at the next
/// physics step or query once the object has an active, enabled `Rigidbody2D`, and made again (at the
/// anchor's place then) when the body is rebuilt after being switched off. Without a body it does nothing.
///
/// Content fields: "anchor".
class HingeJoint2D : public Component {
 public:
  Vector2 anchor;

  /// The world point the anchor is pinned to; the anchor's current world point while no joint is made.
  Vector2 connectedAnchor() const;
  /// The body's turn about the anchor since the joint was made, in degrees (0 while no joint is made).
  float jointAngle() const;

  void OnEnable() override;
  void OnDisable() override;
  ~HingeJoint2D() override;
  void Load(const Values& values) override;

 private:
  friend class Physics2DWorld;
  bool registered_ = false;
  b2Joint* joint_ = nullptr;
  Vector2 pinned_;
};

}  // namespace engine
