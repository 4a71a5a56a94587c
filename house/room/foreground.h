#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

/// Sizes the room once, when it starts, from a length and depth unit and from the main camera: the floor
/// with its two side strips, the three back-wall panels (with their materials' texture repeat) and the
/// four invisible boundary colliders. Missing objects are skipped one by one.
///
/// Content fields: the fields below by name; the objects as {"ref": id}.
class Foreground : public engine::Component {
 public:
  float sceneLength = 3;
  float sceneDepth = 0.5f;
  float backWallHeight = 0.5f;
  engine::Vector2 backWallTiling{1, 1};
  engine::Vector2 floorTiling{1, 1};
  /// Not used by the sizing.
  engine::Vector2 sideWallTiling{1, 1};
  /// Slant of the side walls, in degrees.
  float sideWallAngle = 10;
  engine::Ref<engine::GameObject> backWall, rightBackWall, leftBackWall;
  engine::Ref<engine::GameObject> floor, leftFloorSide, rightFloorSide;
  /// Each with a box collider.
  engine::Ref<engine::GameObject> bottomCollider, backCollider, leftCollider, rightCollider;

  /// Sizes floor, walls and colliders: with c the camera's z, u the z of its normalised up direction and s
  /// its orthographic size, a = c − u·s, e = `sceneDepth` − a/10 and f = a + 5e; the floor is
  /// (1.5 `sceneLength`, 1, −e) at (0, 0, f), the back wall (1.5 `sceneLength`, 1, `backWallHeight`) at
  /// (0, 5 `backWallHeight`, 10 `sceneDepth`), side panels and strips 10 `sceneLength` to either side.
  /// Does nothing without a main camera.
  void resize();
  /// Sizes the four boundary colliders for a side-wall offset o = tan(−`sideWallAngle`) × `sceneDepth` × 10.
  void resizeColliders(float sideWallOffsetX);

  void Load(const engine::Values& values) override;
  void Start() override { resize(); }
};
