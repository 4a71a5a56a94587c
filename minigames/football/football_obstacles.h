#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

/// The depth of the football pitch's hazards, ball and field players.
inline constexpr float FOOTBALL_DEPTH = 90;

/// Puts an object of the pitch at the pitch's depth, keeping its x and y.
void SetFootballDepth(engine::Transform* transform);

/// A fixed obstacle: its trigger colliders tagged "Obstacle" end the attempt when the ball flies into them.
class StaticBarier : public engine::Component {
 public:
  void SetZPosition() { SetFootballDepth(transform()); }
  void Start() override { SetZPosition(); }
};

/// An obstacle whose `pivot` slides up by `amplitude` and back, at `speed` units per second with
/// `easeType`, for ever. Content fields: "speed", "amplitude", "easeType" (an easing name, "Linear" when
/// unknown), "pivot" (an object; the obstacle itself when missing).
class MovingBarier : public engine::Component {
 public:
  float speed = 0;
  float amplitude = 0;
  engine::Ease easeType = engine::Ease::Linear;
  engine::Ref<engine::GameObject> pivot;

  void SetZPosition() { SetFootballDepth(transform()); }
  /// The slide (empty without a speed or an amplitude): the ball's hit pauses it, a continue resumes it.
  engine::Tween motion() const { return motion_; }
  void Load(const engine::Values& values) override;
  void Start() override;

 private:
  engine::Tween motion_;
};

/// An obstacle that turns a quarter clockwise in steps: it waits `rotationInterval` seconds, then adds
/// −`rotationAmount` degrees about the depth axis over `speed` seconds with sine ease-in-out, and starts
/// again. The turn is one tween with its wait as the delay, so pausing this object's tweens (the ball hit it)
/// holds the wait too. Its "Obstacle" colliders sit on children. Content fields: "rotationAmount",
/// "speed", "rotationInterval".
class RotatingObstacle : public engine::Component {
 public:
  float rotationAmount = 90;
  float speed = 1;
  float rotationInterval = 1;

  void SetZPosition() { SetFootballDepth(transform()); }
  /// One wait-and-turn step; its end starts the next (`RestartRotation`).
  void RotateOnce();
  void RestartRotation() { RotateOnce(); }
  /// The running step.
  engine::Tween turn() const { return turn_; }

  void Load(const engine::Values& values) override;
  void Start() override;

 private:
  engine::Tween turn_;
};
