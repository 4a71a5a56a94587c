#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "shell/depth/collision_base.h"
#include "toys/framework/toy_base.h"

/// The rocking horse: its pivot stands tilted `REST_ANGLE` degrees while idle and rocks while a pet rides,
/// sin(game time × `speedMultiplier`) × `rotationMultiplier` degrees, damped towards that with the base's
/// `smoothTime`. A tap on the rider rocks twice as far for one second (`rotationMultiplierTimer` falls at
/// twice the frame time) and keeps the horse rocking for `TAP_ROCK_TIME` seconds even if the pet leaves
/// meanwhile. The rider sits under the horse's object for the ride and goes back under the house's game
/// parent when it ends. The rockers' detector plays a creak for the "left" and "right" markers it meets.
///
/// Content fields (besides the base's): "rotationMultiplier", "speedMultiplier", "pivotTransform",
/// "collisionBase".
class ToyRockingHorse : public ToyBase {
 public:
  /// The pivot's tilt while the horse stands still, degrees.
  static constexpr float REST_ANGLE = 5;
  /// A tap's rocking: this much farther, for `TAP_BOOST_TIMER` / 2 seconds, and on for `TAP_ROCK_TIME`.
  static constexpr float TAP_BOOST = 2;
  static constexpr float TAP_BOOST_TIMER = 2;
  static constexpr float TAP_ROCK_TIME = 5;

  bool rocking = false;
  /// The damping's state.
  float velocity = 0;
  float rotationMultiplier = 25;
  float speedMultiplier = 2;
  float rotationMultiplierMultiplier = 1;
  engine::Ref<engine::GameObject> pivotTransform;
  float rotationMultiplierTimer = 0;
  float touchTimer = 0;
  engine::Ref<CollisionBase> collisionBase;

  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EndRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  /// Plays the creak of the marker the detector met and clears the detector.
  void UpdateSound();
  /// The angle the pivot is damped towards now.
  float TargetAngle() const;

  void Load(const engine::Values& values) override;
};
