#pragma once

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "house/catalogue/animal_sorter.h"
#include "minigames/football/football_rules.h"
#include "shell/animation/spine_animations_controller.h"
#include "toys/framework/animation_lists.h"

/// How a gnome moves.
enum class FootballEnemyType { Follower = 0, Vertical = 1, Horizontal = 2, Sine = 3, None = 4 };

/// A gnome on the football pitch. Once it is less than `activationOffset` beyond the view's right edge a
/// follower chases the point `follwerOffset` below the ball and a sine gnome runs left along its curve; a
/// vertical gnome sways up and down from the start, a horizontal one (spawned during play) runs left to
/// x = −10 and goes. Touching the ball during play ends the attempt and, unless a life answered it, the
/// gnome carries the ball away. Obstacles do not stop gnomes: one in front, in view, makes it jump.
///
/// Content fields: "enemyType" (0..4), "ballTarget" (an object), "sorter", "animationsList", "speed",
/// "frequency", "amplitude", "phase", "verticalSpeed", "verticalAmplitude", "easeType" (an easing name),
/// "followerSpeed".
class Enemy : public engine::Component, public engine::ITriggerHandler2D {
 public:
  FootballEnemyType type = FootballEnemyType::None;
  engine::Ref<engine::GameObject> ballTarget;
  engine::Ref<AnimalSorter> sorter;
  engine::Ref<GnomeAnimationsList> animationsList;
  float speed = 5;
  float frequency = 0.5f;
  float amplitude = 3;
  float phase = 0;
  float verticalSpeed = 3;
  float verticalAmplitude = 7;
  engine::Ease easeType = engine::Ease::InOutSine;
  float followerSpeed = 4;
  SpineAnimationsController* controller = nullptr;
  engine::Vector3 direction;
  float moveSpeed = 0;
  float directionCheckInterval = 0.3f;
  float follwerOffset = -0.75f;
  bool right = false;
  engine::Vector3 startPosition;
  bool takenBall = false;
  bool jumpAnimInProgress = false;
  float activationOffset = 2;
  float distToBall = 0;
  float jumpSpeedMultiplier = 1.5f;
  /// The sine run and the cheer's once-per-approach mark.
  football::SineMotion sine;
  football::CheerWatch cheer;

  void SetUpHorizontal(float levelSpeed);
  void SetUpFollower();
  void SetUpVertical();
  void SineMovement(float dt);
  /// A jump when an obstacle lies within 1 unit toward the current target / toward `point`.
  void CheckForJump();
  void CheckForJump(engine::Vector2 point);
  float GetAngleToBall() const;
  void SetZPosition();
  void ReturnToStartPos();
  engine::Vector3 GetStartPos() const { return startPosition; }
  void TakeBall();
  /// Lets go of a held ball and removes the gnome (named apart from the engine's `Destroy`).
  void DestroyGnome();
  /// The gnome's motion tween (vertical sway or horizontal run); empty for the others.
  engine::Tween motion() const { return motion_; }
  bool active() const { return active_; }

  void Load(const engine::Values& values) override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void BuildController();
  void Run(bool faceRight);
  void DirectionCheck();
  void OnJumpDone();

  engine::Tween motion_;
  bool active_ = false;
  bool gone_ = false;
  float startMoveSpeed_ = 0;
  float startSpeed_ = 0;
  engine::Subscription jumpDone_;
};
