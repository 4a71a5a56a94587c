#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/particle_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "house/catalogue/animal_sorter.h"
#include "house/pets/animal_animations_list.h"
#include "shell/animation/spine_animations_controller.h"

class Player;

/// The football (single instance while it exists). It flies from field player to field player at
/// `moveSpeed` units per second with quadratic ease-out and rolls on the way; a gnome can take it.
///
/// Each flight keeps its own completion: a new flight replaces the running one without completing it, and a
/// stopped flight (`StopFlight`) runs nothing. Only the "BallZone" of the flight's target player gives
/// control back and starts a queued pass; zones flown over on the way do nothing. An "Obstacle" trigger
/// ends the attempt.
///
/// Content fields: "sprite" (the rolling picture, this object when missing), "trail", "kickParticles",
/// "circleCollider", "mainSpriteRenderer", "glareSpriteRenderer", "shadowSpriteRenderer", "moveSpeed",
/// "rotationMultiplier".
class Ball : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static Ball* instance();

  engine::Ref<engine::GameObject> sprite;
  engine::Ref<engine::GameObject> trail;
  float moveSpeed = 15;
  engine::Ref<engine::ParticleSystem> kickParticles;
  engine::Ref<engine::Collider2D> circleCollider;
  float rotationMultiplier = 0.5f;
  bool taken = false;
  bool isMoving = false;
  engine::Ref<engine::SpriteRenderer> mainSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> glareSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> shadowSpriteRenderer;
  int mainOrder = 0, glareOrder = 0, shadowOrder = 0;
  /// The circumference of the collider, for the roll.
  float length = 1;
  engine::Vector3 enemyBallPos;
  engine::Vector3 ballPos;
  engine::Vector3 lastPos;
  /// The ball has entered one field player's zone already (the kick-off's zone is silent).
  bool firstPass = false;

  /// Flies to `target` and runs `completion` once at the end (unless the flight is replaced or stopped).
  void MoveTowards(engine::Vector3 target, std::function<void()> completion);
  /// Flies to a field player (its zone is the flight's target) and ends with `CheckForEnd`.
  void MoveTowards(Player* player);
  /// Flies to a field player with a given completion.
  void MoveTowards(Player* player, std::function<void()> completion);
  /// Flies to a point (a shot into the goal, whose zone is the target) and ends with `CheckForEnd`.
  void MoveTowards(engine::Vector3 target, Player* targetPlayer);
  /// Stops the running flight where it is; its completion does not run.
  void StopFlight();
  /// The running flight (empty when none).
  engine::Tween flight() const { return flight_; }
  /// The player whose zone the running or last flight aims at (null at kick-off).
  Player* flightTarget() const { return target_.get(); }

  /// A pass arrived: the active field player turns straight; at the goal the level is won.
  void CheckForEnd();
  void SetAsFree() { taken = false, firstPass = false; }
  /// A gnome holds the ball: it moves to `position` in its parent's space at 3 units per second.
  void SetBallAsTaken(engine::Vector3 position);
  void UpdateSorting(int order);
  void ResetSorting();
  void SetTrailShown(bool shown);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Tween flight_;
  engine::Tween takenMove_;
  engine::Ref<Player> target_;
  engine::Vector3 rollLast_;
};

/// A field player: a pet at the pitch's depth that turns its head towards the ball every
/// `directionCheckInterval` seconds. Passing the ball to it can set off a horizontal gnome (`hasEnemy`,
/// after `enemyDelay` s at `enemySpeed`, also for `nextPlayerWithEnemy`). Its "BallZone" trigger receives
/// the ball.
///
/// Content fields: "hasEnemy", "enemySpeed", "enemyDelay", "nextPlayerWithEnemy", "animationsList",
/// "sorter", "directionCheckInterval".
class Player : public engine::Component {
 public:
  bool last = false;
  bool hasEnemy = false;
  float enemySpeed = 0;
  float enemyDelay = 0;
  engine::Ref<Player> nextPlayerWithEnemy;
  engine::Ref<AnimalAnimationsList> animationsList;
  engine::Ref<AnimalSorter> sorter;
  float directionCheckInterval = 0.3f;
  SpineAnimationsController* controller = nullptr;

  /// Puts on the skin of the pet kind `name`.
  void SetSkin(const std::string& name);
  /// `Idle` once (not the goal).
  void TurnStraight();
  /// The idle facing the ball.
  void SetDirectionalAnim();
  /// The draw order of the pet's picture (its sorter's renderer), or null without a sorter.
  engine::Renderer* SortedRenderer() const;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;

 protected:
  void BuildController();
};

/// The goal at the end of the pitch (single instance while it exists): a receiver without animation whose
/// mouth runs from `minBotPos` to `maxTopPos`. Content fields: "maxTopPos", "minBotPos" (objects).
class Goal : public Player {
 public:
  static Goal* instance();
  engine::Ref<engine::GameObject> maxTopPos;
  engine::Ref<engine::GameObject> minBotPos;

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnDestroy() override;
};

/// The root of a level template: `player` starts with the ball. Content field: "player".
class FootballLevel : public engine::Component {
 public:
  engine::Ref<Player> player;
  void Load(const engine::Values& values) override;
};
