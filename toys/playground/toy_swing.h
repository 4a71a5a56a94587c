#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ref.h"
#include "shell/depth/collision_base.h"
#include "shell/input/pip_touch.h"
#include "toys/framework/toy_base.h"

/// The swing: a seat hanging `ROPE_LENGTH` below its pivot on a 2D body pinned there (a pendulum). A pet
/// that gets on sits on the seat point and gives the swing a push to the left; while it rides, the player
/// pushes the swing by swiping (a swipe pushes as if it were at least `MIN_SWIPE` long, along the finger's
/// motion turned by the seat's angle) or by dragging slowly (the last stretch dragged, times `force`).
/// Every push acts at the bottom of the seat. Passing the bottom, the seat's trigger detector meets the
/// "left" or "right" marker and the swing creaks that way. A tap on the rider restarts its ride time.
///
/// Content fields (besides the base's): "swingSeat" (the swinging object, its origin at the pivot),
/// "rb" (its `Rigidbody2D`), "force", "triggerEntryDetector" (a `CollisionBase`).
class ToySwing : public ToyBase {
 public:
  /// The seat's bottom lies this far below the pivot along the seat's own down; there the centre of mass
  /// sits and every push acts.
  static constexpr float ROPE_LENGTH = 2.5f;
  /// A swipe pushes as if it were at least this long (world units).
  static constexpr float MIN_SWIPE = 1.5f;
  /// The creak plays only while the seat's rotation quaternion's z part lies within this of 0 (about 35
  /// degrees either side of the bottom).
  static constexpr float SOUND_ROTATION = 0.3f;

  /// The held touch while a pet rides, until it is spent on a push.
  PipTouchPtr touch;
  engine::Ref<engine::GameObject> swingSeat;
  engine::Ref<engine::Rigidbody2D> rb;
  float force = 1;
  /// World positions of the held touch: the last one while the finger was down, and the final one.
  engine::Vector3 lastPos;
  engine::Vector3 currentPos;
  engine::Ref<CollisionBase> triggerEntryDetector;

  void EndEquip() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  /// Plays the creak of the marker the detector met, near the bottom only; clears the detector.
  void UpdateSound();

  void Load(const engine::Values& values) override;

 private:
  /// A push (an impulse) at the seat's bottom; nothing without a body or seat.
  void Push(engine::Vector2 impulse);
  /// Spends or keeps the held touch: a swipe or a lift pushes the swing once.
  void FollowTouch();
};
