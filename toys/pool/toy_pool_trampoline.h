#pragma once

#include "engine/animator.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "toys/pool/pool_set_toy.h"

class AnimalBehaviour;
class ToyPool;
class ToyPoolPillow;

/// The pool's diving board. A pet that lands on the empty board rides its moving part and bounces with it
/// (the animator's bool "Jumping"; each bounce of the board's animation fires the event
/// "AnimalBoardBounce": the bounce sound and the pet's `SquatRight`). After at least 3 s it is launched
/// onto the occupied pillow, else into the pool; while neither takes it (the pool busy taking another pet
/// in with the pillow empty, or the pet's cooldown against the pool still running) it keeps bouncing and
/// the board tries again every frame.
///
/// Content fields: those of `PoolSetToy`, "jumpInPosition" (object: where pets land), "animator" (object
/// with the board's `Animator`), "parentTransform" (the moving part that carries the pet), "poolItem",
/// "pillowItem" (objects carrying the pool and the pillow).
class ToyPoolTrampoline : public PoolSetToy {
 public:
  static constexpr float JUMP_IN_SPEED = 1;
  /// Seconds a pet bounces before it is launched.
  static constexpr float LOADED_WAIT_TIME = 3;

  engine::Ref<AnimalBehaviour> loadedAnimal;
  engine::Ref<engine::GameObject> jumpInPosition;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> parentTransform;
  engine::Ref<ToyPool> poolItem;
  engine::Ref<ToyPoolPillow> pillowItem;
  float loadedTimer = 0;
  engine::RoutineHandle jumpInRoutine;
  /// Never started: the board's pet always leaves by being launched.
  engine::RoutineHandle jumpOutRoutine;

  /// No pet jumps on and the board is empty.
  bool CanStartInteraction() const;
  bool EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  /// Only on an empty board: the hover feedback's touch.
  void OnTouch(const PipTouchPtr& touch) override;
  void CollisionEnter(const engine::Collision& collision) override;

  void BeginEquip(AnimalBehaviour* animal);
  /// The pet has landed: it greets and rides the board's moving part.
  void EndEquip(AnimalBehaviour* animal);
  /// The board bounces ("Jumping" true).
  void JumpOnBoard();
  /// The board stops bouncing ("Jumping" false).
  void EndBoardJumping();
  /// One bounce of the board: the bounce sound and the pet's `SquatRight`.
  void AnimalBoardBounce();
  /// The pet has been launched: it leaves the moving part, the board stops and is free again.
  void EndRemove();

  void Awake() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Vector3 JumpInPoint() const;
  engine::Subscription bounceEvent_;
  /// The pet's parent before it boarded.
  engine::Ref<engine::GameObject> formerParent_;
};
