/*
 * Moves the ball between receivers and turns what it touches into calls on FootballController. A
 * flight has a target player and a completion: trigger entries on the way either lose the attempt
 * or, in the target's zone, return control and start a queued pass, and the completion settles the
 * arrival unless a new pass has replaced the flight. The ball registers itself in Awake and the
 * goal in Start, so neither can be found through instance() earlier. Field players poll the ball's
 * position to choose an idle, while the goal shares their type but has its own Start.
 */
#include "minigames/football/football_pitch.h"

#include <cmath>
#include <numbers>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_obstacles.h"
#include "minigames/football/football_rules.h"
#include "shell/audio/sound_controller.h"

namespace {
engine::Ref<Ball>& BallSlot() {
  static engine::Ref<Ball> slot;
  return slot;
}
engine::Ref<Goal>& GoalSlot() {
  static engine::Ref<Goal> slot;
  return slot;
}
void PlayPitchSound(Sounds sound, float volume = 1) {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(sound, volume);
}
}  // namespace

// --- Ball

Ball* Ball::instance() { return BallSlot().get(); }

void Ball::Load(const engine::Values& v) {
  v.Get("sprite", sprite);
  v.Get("trail", trail);
  v.Get("moveSpeed", moveSpeed);
  v.Get("kickParticles", kickParticles);
  v.Get("circleCollider", circleCollider);
  v.Get("rotationMultiplier", rotationMultiplier);
  v.Get("mainSpriteRenderer", mainSpriteRenderer);
  v.Get("glareSpriteRenderer", glareSpriteRenderer);
  v.Get("shadowSpriteRenderer", shadowSpriteRenderer);
}

void Ball::Awake() {
  if (!sprite) sprite = gameObject();
  if (!circleCollider) circleCollider = GetComponent<engine::Collider2D>();
  if (mainSpriteRenderer) mainOrder = mainSpriteRenderer->sortingOrder;
  if (glareSpriteRenderer) glareOrder = glareSpriteRenderer->sortingOrder;
  if (shadowSpriteRenderer) shadowOrder = shadowSpriteRenderer->sortingOrder;
  BallSlot() = this;
  // A collider that is not a circle counts as radius 0.5, which gives a length of about 3.14. The
  // fallback to 1 matters because Update divides by length.
  float radius = 0.5f;
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(circleCollider.get())) radius = circle->radius();
  length = 2 * std::numbers::pi_v<float> * radius;
  if (length <= 0) length = 1;
  // Seeding rollLast_ here keeps the first Update from taking the distance from the origin as a
  // roll.
  ballPos = lastPos = rollLast_ = transform()->position();
}

void Ball::Start() { SetFootballDepth(transform()); }

void Ball::OnDestroy() {
  // If a newer ball has already taken the slot, it stays registered.
  if (BallSlot().get() == this) BallSlot() = nullptr;
}

void Ball::MoveTowards(engine::Vector3 target, std::function<void()> completion) {
  flight_.Kill();
  PlayPitchSound(Sounds::FootballKick);
  isMoving = true;
  if (kickParticles) kickParticles->Play();
  // The completion is moved out of its shared holder and the holder emptied before the call, so it
  // can run at most once. It may itself start another flight and overwrite flight_.
  auto done = std::make_shared<std::function<void()>>(std::move(completion));
  flight_ = engine::Tweens::Move(transform(), target, moveSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([done] {
                  auto fn = std::move(*done);
                  *done = nullptr;
                  if (fn) fn();
                });
}

void Ball::MoveTowards(Player* player) { MoveTowards(player, nullptr); }

void Ball::MoveTowards(Player* player, std::function<void()> completion) {
  // A null player changes nothing: the running flight and its target stay as they were.
  if (!player) return;
  target_ = player;
  engine::Ref<Ball> self = this;
  if (!completion) completion = [self] {
    if (self) self->CheckForEnd();
  };
  // The position is read once, at the kick, so the flight does not follow a player that moves
  // later.
  MoveTowards(player->transform()->position(), std::move(completion));
}

void Ball::MoveTowards(engine::Vector3 target, Player* targetPlayer) {
  // The target point may lie away from this player's own position; target_ just decides whose zone
  // counts in OnTriggerEnter2D.
  target_ = targetPlayer;
  engine::Ref<Ball> self = this;
  MoveTowards(target, [self] {
    if (self) self->CheckForEnd();
  });
}

void Ball::StopFlight() { flight_.Kill(); }

void Ball::CheckForEnd() {
  isMoving = false;
  auto* game = FootballController::instance();
  // MoveForward has already made the receiver the active player by the time a pass lands, so
  // `last` here tells whether the ball reached the goal.
  if (!game || !game->activePlayer) return;
  game->activePlayer->TurnStraight();
  if (game->activePlayer->last) game->EndGame(true);
}

void Ball::SetBallAsTaken(engine::Vector3 position) {
  enemyBallPos = position;
  taken = true;
  takenMove_.Kill();
  takenMove_ = engine::Tweens::MoveLocal(transform(), position, 3).SetSpeedBased();
}

void Ball::UpdateSorting(int order) {
  if (mainSpriteRenderer) mainSpriteRenderer->sortingOrder = order;
  // An order of 300 puts the glare at 250 and the shadow at 200. ResetSorting goes back to the
  // orders saved in Awake, not to the previous call's.
  if (glareSpriteRenderer) glareSpriteRenderer->sortingOrder = order - 50;
  if (shadowSpriteRenderer) shadowSpriteRenderer->sortingOrder = order - 100;
}

void Ball::ResetSorting() {
  if (mainSpriteRenderer) mainSpriteRenderer->sortingOrder = mainOrder;
  if (glareSpriteRenderer) glareSpriteRenderer->sortingOrder = glareOrder;
  if (shadowSpriteRenderer) shadowSpriteRenderer->sortingOrder = shadowOrder;
}

void Ball::SetTrailShown(bool shown) {
  if (trail) trail->SetActive(shown);
}

void Ball::Update() {
  engine::Vector3 p = transform()->position();
  float dx = p.x - rollLast_.x;
  float d = (p - rollLast_).Magnitude();
  rollLast_ = p;
  // When the picture is the ball object itself it is not turned, since that would turn its
  // children too. rollLast_ is already updated, so a skipped frame adds nothing to the next one.
  if (d <= 0 || !sprite || sprite.get() == gameObject()) return;
  // With radius 0.5 (length about 3.14) and multiplier 0.5, a move of 3.14 units turns the picture
  // by 180 degrees. Moving right turns it clockwise, and a purely vertical move counts as right.
  float degrees = rotationMultiplier * 360 * d / length;
  sprite->transform()->Rotate({0, 0, dx >= 0 ? -degrees : degrees});
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
  auto* game = FootballController::instance();
  // Outside Playing all contacts are ignored, so one loss cannot be followed by a second from the
  // same flight.
  if (!game || !other || !other->gameObject() || game->state != FootballGameState::Playing) return;
  engine::GameObject* hit = other->gameObject();
  if (hit->CompareTag("Obstacle")) {
    PlayPitchSound(Sounds::FootballObstacleHit, 3);
    engine::Transform* parent = hit->transform()->parent();
    engine::GameObject* obstacle = hit;
    // The touched collider can be a child of the rotating obstacle, whose turn runs on the parent,
    // so the parent is the object to pause and later resume.
    if (parent && parent->gameObject()->GetComponent<RotatingObstacle>()) obstacle = parent->gameObject();
    engine::Tweens::Pause(obstacle);
    // The obstacle must be recorded before EndGame, because a loss can lead straight into
    // ContinueLevel, which resumes the recorded obstacle and clears it.
    game->SetCollisionObstacle(obstacle);
    game->EndGame(false);
  } else if (hit->CompareTag("BallZone")) {
    Player* zoneOf = hit->GetComponentInParent<Player>();
    // A zone flown over on the way to another player neither hands control back nor starts a queued pass.
    if (target_ && zoneOf != target_.get()) return;
    if (firstPass)
      PlayPitchSound(Sounds::FootballCatch);
    else
      firstPass = true;
    // Control is returned before the queue is checked: a queued pass takes it away again, and the
    // reverse order would leave it on during that flight.
    game->canControl = true;
    game->CheckForQueuedPass();
  }
}

// --- Player

void Player::Load(const engine::Values& v) {
  v.Get("hasEnemy", hasEnemy);
  v.Get("enemySpeed", enemySpeed);
  v.Get("enemyDelay", enemyDelay);
  v.Get("nextPlayerWithEnemy", nextPlayerWithEnemy);
  v.Get("animationsList", animationsList);
  v.Get("sorter", sorter);
  v.Get("directionCheckInterval", directionCheckInterval);
}

void Player::Awake() { SetFootballDepth(transform()); }

// Built on first use, because SetSkin can be called right after the level is loaded, before Start
// has run.
void Player::BuildController() {
  if (!controller && animationsList) controller = animationsList->Init();
}

void Player::Start() {
  BuildController();
  if (Ball::instance()) SetDirectionalAnim();
  engine::Ref<Player> self = this;
  InvokeRepeating(
      "DirectionCheck",
      [self] {
        // The ball is looked up on each tick, since a reload replaces it.
        if (self && !self->last && Ball::instance()) self->SetDirectionalAnim();
      },
      directionCheckInterval, directionCheckInterval);
}

void Player::SetDirectionalAnim() {
  Ball* ball = Ball::instance();
  if (last || !ball) return;
  BuildController();
  if (!controller || !animationsList) return;
  engine::Vector3 me = transform()->position(), b = ball->transform()->position();
  // The angle points from the player to the ball: 0 is right, 90 is up. A player at (-2, 0) with
  // the ball at (-8, 0) gets 180.
  float degrees = std::atan2(b.y - me.y, b.x - me.x) * 180 / std::numbers::pi_v<float>;
  switch (football::IdleTowards(degrees)) {
    case football::PlayerIdle::IdleRight: controller->PlayAni(animationsList->IdleRight, true); break;
    case football::PlayerIdle::IdleLeft: controller->PlayAni(animationsList->IdleLeft, true); break;
    case football::PlayerIdle::Idle: controller->PlayAni(animationsList->Idle, true); break;
  }
}

void Player::TurnStraight() {
  if (last) return;
  BuildController();
  if (controller && animationsList) controller->PlayAni(animationsList->Idle, false);
}

void Player::SetSkin(const std::string& name) {
  BuildController();
  if (!animationsList || !animationsList->skeletonAnimation) return;
  engine::SkeletonAnimation* spine = animationsList->skeletonAnimation.get();
  engine::Skeleton* skeleton = spine->skeleton();
  if (!skeleton) return;
  if (!skeleton->SetSkin(name)) {
    engine::Log::Warning("Football: the field player's skeleton has no skin \"" + name + "\"");
    return;
  }
  // Slots keep the attachments of the previous skin until they are reset to the setup pose;
  // ApplyState then puts the animation's pose back on top.
  skeleton->SetSlotsToSetupPose();
  spine->ApplyState();
}

engine::Renderer* Player::SortedRenderer() const {
  if (!sorter) return nullptr;
  engine::Renderer* r = sorter->GetComponent<engine::MeshRenderer>();
  if (!r) r = sorter->GetComponent<engine::SpriteRenderer>();
  return r;
}

// --- Goal

Goal* Goal::instance() { return GoalSlot().get(); }

void Goal::Load(const engine::Values& v) {
  Player::Load(v);
  v.Get("maxTopPos", maxTopPos);
  v.Get("minBotPos", minBotPos);
}

// Player::Start is not called, so the goal gets no repeating direction check. Setting `last` is
// what makes the pass code treat it as the end of the pitch.
void Goal::Start() {
  GoalSlot() = this;
  last = true;
  if (auto* camera = FootballCamera::instance()) camera->SetGoalX(transform()->position().x);
}

void Goal::OnDestroy() {
  // When another goal holds the slot, the camera's goal belongs to that one and must not be
  // cleared.
  if (GoalSlot().get() != this) return;
  GoalSlot() = nullptr;
  if (auto* camera = FootballCamera::instance()) camera->ClearGoal();
}

// --- FootballLevel

void FootballLevel::Load(const engine::Values& v) { v.Get("player", player); }
