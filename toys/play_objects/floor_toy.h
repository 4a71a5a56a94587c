#pragma once

#include <memory>

#include "engine/physics3d/physics_material.h"
#include "toys/play_objects/free_toy.h"

/// A free toy that rolls on the floor (the ball and the owl): what `FreeToy` does, plus its own bouncy
/// material while free, a depth that the floor keeps and a grab point at the middle of its visual.
///
/// The floor: on every physics step the toy's depth is recorded (`lastZ`); a contact with a body tagged
/// "Bottom" while the toy is free sets its depth velocity to 0 and puts it back at that depth, so the
/// floor's slope never pushes it forward or back.
///
/// The grab point: with `offset` the toy's pivot is at its foot and its collider's centre and its visual
/// sit `offsetY` above it along its up direction. A drag moves the pivot to the middle (the centre and
/// the visual go to the pivot and the toy moves up by `offsetY`); letting go puts it back.
///
/// Content fields: the free toy's, "sphereCollider", "pMat" ({"friction": f, "bounciness": b}),
/// "offsetY", "offset".
class FloorToy : public FreeToy {
 public:
  engine::Ref<engine::SphereCollider> sphereCollider;
  /// The toy's material while it is free.
  std::shared_ptr<engine::PhysicsMaterial> pMat;
  float offsetY = 0;
  bool offset = false;
  /// The depth of the last physics step.
  float lastZ = 0;

  void Load(const engine::Values& values) override;
  void Awake() override;
  /// The physics step: `lastZ`, then the drag's pull.
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 protected:
  /// The drag starts with the grab point lifted to the visual's middle.
  void BeginLiftedDrag(const PipTouchPtr& record);
  /// Letting go: not dragging, gravity on, `pMat`, the grab point back at the foot.
  void Release();
  /// A free toy touching the floor keeps the depth of the last physics step; true for a "Bottom" body.
  bool HoldDepthOn(const engine::Collision& collision);
  /// Sets the collider's centre and the visual's local position.
  void PlaceGrabPoint(engine::Vector3 local);
};
