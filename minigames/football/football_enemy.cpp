/*
 * Moves the gnomes, animates their jumps and lets them take the ball. Start prepares the motion
 * for the loaded type: sine and follower gnomes are then stepped by hand in FixedUpdate, while
 * vertical and horizontal ones are carried by the tween in motion_. A touch runs from
 * OnTriggerEnter2D through the controller's EndGame to TakeBall, which can turn a follower into a
 * horizontal gnome. Removal goes through DestroyGnome, whose gone_ flag silences later steps and
 * touches.
 */
#include "minigames/football/football_enemy.h"

#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_obstacles.h"
#include "minigames/football/football_pitch.h"
#include "shell/audio/sound_controller.h"

namespace {
bool Playing() {
  auto* game = FootballController::instance();
  return game && game->state == FootballGameState::Playing;
}
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

void Enemy::Load(const engine::Values& v) {
  int t = static_cast<int>(type);
  // The range is checked before the value becomes the type: 7, for instance, is logged and turned
  // into None, which matches no motion case.
  if (v.Get("enemyType", t)) {
    if (t < 0 || t > 4) {
      engine::Log::Warning("Enemy: unknown type " + std::to_string(t) + ", standing still");
      t = static_cast<int>(FootballEnemyType::None);
    }
    type = static_cast<FootballEnemyType>(t);
  }
  v.Get("ballTarget", ballTarget);
  v.Get("sorter", sorter);
  v.Get("animationsList", animationsList);
  v.Get("speed", speed);
  v.Get("frequency", frequency);
  v.Get("amplitude", amplitude);
  v.Get("phase", phase);
  v.Get("verticalSpeed", verticalSpeed);
  v.Get("verticalAmplitude", verticalAmplitude);
  v.Get("followerSpeed", followerSpeed);
  std::string ease;
  if (v.Get("easeType", ease) && !engine::ParseEase(ease, easeType)) {
    engine::Log::Warning("Enemy: unknown easeType \"" + ease + "\", swaying with sine ease-in-out");
    easeType = engine::Ease::InOutSine;
  }
}

void Enemy::BuildController() {
  // Start and SetUpHorizontal both come here, in either order, so an existing controller is kept.
  if (!controller && animationsList) controller = animationsList->Init();
}

void Enemy::Run(bool faceRight) {
  right = faceRight;
  if (controller && animationsList) controller->PlayAni(faceRight ? animationsList->RunRight : animationsList->RunLeft, true);
}

void Enemy::SetZPosition() { SetFootballDepth(transform()); }

void Enemy::Start() {
  SetZPosition();
  BuildController();
  // Horizontal has no case here because its tween comes from SetUpHorizontal, which needs the
  // level speed.
  switch (type) {
    case FootballEnemyType::Sine:
      Run(false);
      sine = football::SineMotion{};
      sine.speed = speed, sine.frequency = frequency, sine.amplitude = amplitude, sine.phase = phase;
      break;
    case FootballEnemyType::Vertical: SetUpVertical(); break;
    case FootballEnemyType::Follower: SetUpFollower(); break;
    default: break;
  }
  engine::Vector3 p = transform()->position();
  startPosition = {p.x, p.y, FOOTBALL_DEPTH};
  // Recorded after the switch, since the follower and vertical set-ups assign moveSpeed there.
  // OnJumpDone restores these two values.
  startMoveSpeed_ = moveSpeed;
  startSpeed_ = speed;
}

float Enemy::GetAngleToBall() const {
  Ball* ball = Ball::instance();
  // Angles below 90 mean facing right, so without a ball 180 makes the gnome face left.
  if (!ball) return 180;
  return football::AngleTo(Flat(transform()->position()), Flat(ball->transform()->position()));
}

void Enemy::SetUpFollower() {
  // FixedUpdate steers by this first target until DirectionCheck runs for the first time, one
  // interval later.
  if (Ball* ball = Ball::instance()) direction = ball->transform()->position() + engine::Vector3{0, follwerOffset, 0};
  moveSpeed = followerSpeed;
  engine::Ref<Enemy> self = this;
  InvokeRepeating(
      "DirectionCheck",
      [self] {
        if (self) self->DirectionCheck();
      },
      directionCheckInterval, directionCheckInterval);
  Run(GetAngleToBall() < 90);
}

void Enemy::DirectionCheck() {
  Ball* ball = Ball::instance();
  if (!ball) return;
  // Only the facing changes here; FixedUpdate ignores direction in this state and heads for x −20.
  if (ball->taken || !Playing()) {
    Run(false);
    return;
  }
  direction = ball->transform()->position();
  if (type == FootballEnemyType::Follower) direction.y += follwerOffset;
  float a = GetAngleToBall();
  // Run is called only when the ball changes sides, so the running animation is not restarted at
  // every check.
  if (a < 90 && !right) Run(true);
  else if (a >= 90 && right) Run(false);
}

void Enemy::SetUpVertical() {
  engine::Vector3 p = transform()->position();
  // The sway lies between the starting y and this point: with amplitude 7 and speed 3, a gnome at
  // y −3 rises to 4 and returns, about 2.3 seconds each way before easing.
  direction = {p.x, p.y + verticalAmplitude, p.z};
  moveSpeed = verticalSpeed;
  motion_ = engine::Tweens::Move(transform(), direction, moveSpeed)
                .SetSpeedBased()
                .SetEase(easeType)
                .SetLoops(-1, engine::LoopType::PingPong);
  Run(false);
}

void Enemy::SetUpHorizontal(float levelSpeed) {
  BuildController();
  Run(false);
  // From here on FixedUpdate takes the Horizontal case, so a former follower is no longer stepped
  // by hand against the new tween.
  type = FootballEnemyType::Horizontal;
  engine::Vector3 p = transform()->position();
  direction = {-10, p.y, p.z};
  moveSpeed = football::HorizontalGnomeSpeed(levelSpeed);
  // An earlier tween must end first, or two would move the same transform.
  motion_.Kill();
  engine::Ref<Enemy> self = this;
  motion_ = engine::Tweens::Move(transform(), direction, moveSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::OutSine)
                .OnComplete([self] {
                  if (self) self->DestroyGnome();
                });
}

void Enemy::FixedUpdate() {
  if (gone_) return;
  float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  Ball* ball = Ball::instance();
  engine::Vector3 me = transform()->position();
  if (ball) {
    distToBall = engine::Vector3::Distance(me, ball->transform()->position());
    if (cheer.Step(distToBall, ball->isMoving))
      if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::FootballCrowdCheer);
    // Repeated at every step while the ball is carried, so it follows the gnome's own order: 10
    // gives 14. DestroyGnome resets it.
    if (takenBall && sorter)
      if (auto* r = sorter->GetComponent<engine::MeshRenderer>()) ball->UpdateSorting(r->sortingOrder + 4);
  }
  FootballCamera* camera = FootballCamera::instance();
  // Without a camera the activation test is made against a view of no width at x 0.
  float camX = camera ? camera->transform()->position().x : 0;
  float halfWidth = camera ? camera->halfWidth : 0;
  active_ = football::GnomeActive(camX, halfWidth, me.x, activationOffset);
  switch (type) {
    case FootballEnemyType::Sine:
      if (!active_) break;
      // A sine gnome has no target in direction, so it looks for obstacles straight to its left.
      CheckForJump({me.x - 0.7f, me.y});
      SineMovement(dt);
      if (transform()->position().x < -20) DestroyGnome();
      break;
    case FootballEnemyType::Horizontal: CheckForJump(); break;
    case FootballEnemyType::Follower: {
      if (!active_) break;
      // Checked before the step is computed, so a jump that starts now already speeds up this
      // move.
      CheckForJump();
      engine::Vector3 target = direction;
      if ((ball && ball->taken) || !Playing()) target = {-20, me.y, me.z};
      engine::Vector3 d = target - me;
      float step = moveSpeed * dt;
      float length = d.Magnitude();
      // Moves at most one step toward the target. At speed 4 and a dt of 0.02 the step is 0.08, so
      // a target 2 units away brings the gnome 4% closer, and one within 0.08 is reached exactly
      // instead of overshot. The zero test also keeps the division defined.
      transform()->SetPosition(length <= step || length <= 0 ? target : me + d * (step / length));
      if (camera && transform()->position().x < camX - camera->width) DestroyGnome();
      break;
    }
    default: break;
  }
}

void Enemy::SineMovement(float dt) {
  // Copied at each step because a jump changes speed while the curve is running.
  sine.speed = speed;
  transform()->Translate(sine.Step(dt));
}

void Enemy::CheckForJump() { CheckForJump(Flat(direction)); }

void Enemy::CheckForJump(engine::Vector2 point) {
  engine::Vector2 origin = Flat(transform()->position());
  engine::Vector2 dir = point - origin;
  // A point on the gnome itself gives no direction and could not be normalised.
  if (dir.Magnitude() <= 0) return;
  dir = dir * (1 / dir.Magnitude());
  engine::GameObject* obstacle = nullptr;
  // The ray is 1 unit long however far away the point is. Hits with the gnome's own tag are
  // skipped, and the first other hit decides alone: if it is not an obstacle, there is no jump.
  for (const auto& hit : engine::Physics2D::RaycastAll(origin, dir, 1)) {
    if (!hit.collider || !hit.collider->gameObject()) continue;
    if (hit.collider->gameObject()->tag() == gameObject()->tag()) continue;
    obstacle = hit.collider->gameObject();
    break;
  }
  // The progress flag keeps the multiplier from piling up while the obstacle stays in reach: 4
  // becomes 6, not 9.
  if (!obstacle || !obstacle->CompareTag("Obstacle") || jumpAnimInProgress) return;
  FootballCamera* camera = FootballCamera::instance();
  if (camera && origin.x - camera->transform()->position().x > camera->halfWidth) return;
  jumpAnimInProgress = true;
  // Both speeds are raised because a follower's step uses moveSpeed and a sine gnome's uses speed.
  moveSpeed *= jumpSpeedMultiplier;
  speed *= jumpSpeedMultiplier;
  // With no animation there is no Complete event to end the jump, so it ends at once and the
  // speeds are restored.
  if (!controller || !animationsList) {
    OnJumpDone();
    return;
  }
  engine::TrackEntryPtr jump = controller->PlayAni(right ? animationsList->JumpRight : animationsList->JumpLeft, false);
  controller->AddToPlaySequence(right ? animationsList->RunRight : animationsList->RunLeft, true, 0, 1);
  if (!jump) {
    OnJumpDone();
    return;
  }
  engine::Ref<Enemy> self = this;
  jumpDone_ = jump->Complete.Subscribe([self](engine::TrackEntry*) {
    if (self) self->OnJumpDone();
  });
}

void Enemy::OnJumpDone() {
  moveSpeed = startMoveSpeed_;
  speed = startSpeed_;
  jumpAnimInProgress = false;
  jumpDone_ = engine::Subscription();
}

void Enemy::OnTriggerEnter2D(engine::Collider2D* other) {
  if (gone_ || !other || !other->gameObject() || !other->gameObject()->CompareTag("Ball") || !Playing()) return;
  // EndGame comes first because TakeBall reads the state it leaves: in Continue the ball is not
  // taken.
  if (auto* game = FootballController::instance()) game->EndGame(false);
  Ball* ball = Ball::instance();
  if (ball && !ball->taken) TakeBall();
}

void Enemy::TakeBall() {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::FootballBallTaken);
  auto* game = FootballController::instance();
  // The sound has already been played by now, even when the ball stays free.
  if (game && game->state == FootballGameState::Continue) return;
  Ball* ball = Ball::instance();
  if (!ball) return;
  takenBall = true;
  if (game) {
    game->canControl = false;
    game->StopFlights();
  }
  ball->StopFlight();
  ball->transform()->SetParent(transform());
  ball->SetTrailShown(false);
  ball->SetBallAsTaken(ballTarget ? ballTarget->transform()->localPosition() : engine::Vector3{});
  if (type == FootballEnemyType::Follower) {
    // Otherwise DirectionCheck would go on restarting the left run at each interval while the ball
    // is taken.
    CancelInvoke();
    StopAllCoroutines();
    SetUpHorizontal(5);
  }
}

void Enemy::DestroyGnome() {
  if (gone_) return;
  // Set before anything else so that a second call returns early and the ball is released only
  // once.
  gone_ = true;
  motion_.Kill();
  if (takenBall) {
    Ball* ball = Ball::instance();
    if (ball) {
      ball->ResetSorting();
      // The ball is detached before the gnome's object is destroyed, so it is no longer part of
      // that hierarchy.
      if (ball->transform()->IsChildOf(transform())) ball->transform()->SetParent(nullptr);
    }
  }
  engine::Destroy(gameObject());
}

void Enemy::ReturnToStartPos() {
  transform()->SetPosition(startPosition);
  // With this cleared, the gnome stops setting the ball's sorting, and a later DestroyGnome leaves
  // the ball alone.
  takenBall = false;
}
