#pragma once

#include <memory>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "shell/house_objects.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"
#include "toys/framework/toy_base.h"

class BallPitBall;

/// The ball pit: fills itself with `ballCount` balls at start (rows of `BALLS_PER_ROW` above its front
/// edge, hidden under `ballCover` for the first `coverTime` seconds) and keeps its pet wading from side
/// to side (±`walkDistance` about the seat point) with a low hop every 1 to 3 s. A tap makes the pet hop
/// high: at once on its first ride, else `LAND_DELAY` after its last landing or ride (a tap while it gets in
/// makes it hop once it is in). Every landing (the
/// jump in's too) kicks some of the balls near the pit up (half as hard after a low hop). The pet leaves
/// `timeInToy` seconds after its last tap, once it is on the ground. A pet's cooldown after a ball pit
/// keeps it out of every ball pit.
///
/// Content fields (besides the base's): "ballPrefab" (the ball template), "ballParent", "ballCount",
/// "ballForce", "jumpVelocity", "lowJumpVelocity", "walkDistance", "gravity", "ballCover", "coverTime".
class ToyBallPit : public ToyBase, public IToyBallPit {
 public:
  static constexpr int BALLS_PER_ROW = 8;
  /// The first ball's place from the pit, and the steps along a row and from row to row.
  static constexpr float FIRST_BALL_X = -1;
  static constexpr float BALL_SPACING = 0.3f;
  static constexpr float ROW_HEIGHT = 0.6f;
  static constexpr float BALL_DEPTH = 0.6f;
  /// A landing kicks balls closer than this to the pit.
  static constexpr float KICK_RANGE = 1;
  /// Seconds between a landing (or a ride's end) and the next tap's hop.
  static constexpr float LAND_DELAY = 0.5f;
  /// The wait before a low hop, drawn anew each time.
  static constexpr float LOW_JUMP_MIN = 1;
  static constexpr float LOW_JUMP_MAX = 3;

  engine::Prefab ballPrefab;
  engine::Ref<engine::GameObject> ballParent;
  int ballCount = 0;
  std::vector<engine::Ref<BallPitBall>> balls;
  float ballForce = 1;
  float jumpVelocity = 5;
  float lowJumpVelocity = 4;
  float walkDistance = 0.8f;
  float gravity = -9.81f;
  float midairY = 0;
  float walkX = 0;
  int walkDir = 1;
  bool midair = false;
  float velocity = 0;
  float jumpDelay = 0;
  float lowJumpDelay = 0;
  engine::Ref<engine::GameObject> ballCover;
  float coverTime = 1;
  bool triggerJump = false;
  bool hadAnimal = false;
  bool isLowJump = false;

  void Start() override;
  void Update() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void JumpEnded() override;
  /// Replaces the base's riding step: hops, wading, placing and the ride time.
  void EquipedUpdate() override;
  void BeginRemove() override;

  void Load(const engine::Values& values) override;

 private:
  /// The rider walks the way of `walkDir` (skeleton at normal speed).
  void Walk(AnimalBehaviour* pet);
  void Hop(AnimalBehaviour* pet, float speed);
};

/// One ball of the ball pit: a 3D body drawn with one of `mats`, drawn at start. A ball that stays farther
/// than `returnDistance` from its pit for `returnTime` seconds in all is put back above it (the count is
/// not restarted when the ball comes back by itself).
///
/// Content fields: "rb", "mr" (its renderer), "mats" (materials), "returnTime", "returnDistance".
class BallPitBall : public engine::Component {
 public:
  /// Where a ball that strayed is put back, from the pit.
  static constexpr engine::Vector3 RETURN_OFFSET{0, 1, 0.75f};

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Renderer> mr;
  std::vector<std::shared_ptr<engine::Material>> mats;
  /// The pit's transform, set by the pit that made the ball.
  engine::Ref<engine::GameObject> pit;
  float returnTime = 3;
  float returnDistance = 2;
  float returnTimer = 0;

  void Start() override;
  void Update() override;

  void Load(const engine::Values& values) override;
};

/// A touch target over the ball pit: a touch on it goes to the pit.
///
/// Content fields: "ballPit", "index", "myCollider".
class BallPitSeat : public engine::Component, public ITouchReceiver, public IToySeat {
 public:
  engine::Ref<ToyBallPit> ballPit;
  int index = 0;
  engine::Ref<engine::Collider2D> myCollider;

  void OnTouch(const PipTouchPtr& touch) override;
  bool HasToy() const override { return static_cast<bool>(ballPit); }

  void Load(const engine::Values& values) override;
};
