#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/physics_material.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

/// What the room's free physics toys (the ball, the owl and the box) share: a 3D body that a finger drags
/// and lets go. While dragged the body has no gravity and no physics material, its velocity pulls it to
/// the finger (20 per unit of distance, on the physics step, depth velocity 0), and the house camera pans
/// while the finger is within 128 pixels of a side edge of the screen (up to 16 units a second at the very
/// edge). The toys themselves decide what letting go and contacts do.
///
/// Content fields: "rb", "myCollider", "pivotTransform" (the visual).
class FreeToy : public engine::Component, public ITouchReceiver, public engine::ICollisionHandler {
 public:
  /// Velocity per unit of distance between the dragged body and the finger.
  static constexpr float DRAG_FOLLOW = 20;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> myCollider;
  engine::Ref<engine::GameObject> pivotTransform;
  PipTouchPtr touch;
  bool dragging = false;

  void Load(const engine::Values& values) override;
  void Awake() override;
  /// The physics step: the dragged body follows the finger.
  void FixedUpdate() override;

 protected:
  /// The finger takes the toy: the touch is kept, gravity off, no physics material.
  void BeginDrag(const PipTouchPtr& record);
  /// True once the dragging finger lifted (or its record was retired); true without a touch.
  bool TouchEnded() const;
  /// This frame's share of the camera's pan while the finger is near a side edge.
  void ScrollNearEdges() const;
  /// The contact's other object (the collider's, or its body's).
  static engine::GameObject* Other(const engine::Collision& collision);
  /// Flat sound at `volume`: the impact speed over `speedForFullVolume`.
  static float ImpactVolume(const engine::Collision& collision, float speedForFullVolume);
};
