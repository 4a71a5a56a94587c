#pragma once

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "toys/pool/pool_set_toy.h"

class AnimalBehaviour;
class ToyPoolPillow;
class ToyPoolTrampoline;

/// The pool: one pet at a time jumps in (1 s) to the middle of the lane, swims 2, 3 or 4 lengths at
/// 1 unit per second (always starting to the right and turning at each end of the lane) and jumps out
/// from the end where it stopped back to its return point (`ReturnPoint`), where it walks off with its
/// cooldown against the pool running. A pet sent by the pillow or the diving board, or dropped by the
/// player, replaces a swimmer at once: the swimmer jumps out to its own return point while the newcomer
/// jumps in.
///
/// `TryEnterPool` is how the pillow and the board hand a pet over; it says whether the pool took it, so
/// that they keep a pet the pool refused and try again.
///
/// Content fields: those of `PoolSetToy`, "poolJumpInPosition" (object: where swimmers land; the lane's
/// middle gives the x), "swimPosLeftOffset", "swimPosRightOffset" (the lane's ends as x offsets from the
/// pool's own x), "pillowItem", "trampolineItem" (objects carrying the pillow and the board).
class ToyPool : public PoolSetToy {
 public:
  static constexpr float SWIM_SPEED = 1;
  /// Lengths per swim: SWIM_LOOPS_BASE ± SWIM_LOOPS_VAR, uniform.
  static constexpr int SWIM_LOOPS_BASE = 3;
  static constexpr int SWIM_LOOPS_VAR = 1;

  engine::RoutineHandle jumpInRoutine;
  engine::RoutineHandle jumpOutRoutine;
  engine::Ref<AnimalBehaviour> swimmingAnimal;
  engine::Ref<engine::GameObject> poolJumpInPosition;
  float swimPosLeftOffset = -2;
  float swimPosRightOffset = 2;
  engine::Ref<ToyPoolPillow> pillowItem;
  engine::Ref<ToyPoolTrampoline> trampolineItem;
  /// Where the last pet taken returns to.
  engine::Vector3 beginPos;
  /// The swim's looping sound while it plays.
  engine::Ref<engine::AudioSource> swimmingAS;
  bool swimDirectionRight = true;
  int swimLoopCounter = 0;
  int swimLoopAmount = 0;
  bool isSwimming = false;

  /// False while a pet jumps in; otherwise `EquipToy(animal, false)` and whether the pool took the pet.
  bool TryEnterPool(AnimalBehaviour* animal);
  /// True for the pillow's passenger and the board's pet; for any other pet only while no pet jumps in or
  /// out.
  bool CanStartInteraction(AnimalBehaviour* animal) const;
  bool JumpInRunning() const { return jumpInRoutine.IsRunning(); }
  /// The point swimmers land on: `poolJumpInPosition` with its x moved to the middle of the lane.
  engine::Vector3 LandingPoint() const;

  /// Takes the pet unless `CanStartInteraction` says no, the pet may not use the pool yet (its cooldown)
  /// or a pet jumps onto the pillow; a swimmer leaves first.
  bool EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  /// With a swimmer, the house's interaction effect above it; without one the hover feedback's touch.
  void OnTouch(const PipTouchPtr& touch) override;
  /// A pet bumped into the pool: taken when the pool is free and the pet may come (`ContactPet`).
  void CollisionEnter(const engine::Collision& collision) override;

  void BeginEquip(AnimalBehaviour* animal);
  /// The pet has landed in the water: it greets, the splash and the swim's loop play, it swims right.
  void EndEquip(AnimalBehaviour* animal);
  /// One frame of the swim; the swimmer leaves when its lengths are done or its swim was stopped.
  void EquipedUpdate();
  /// Moves the swimmer one frame along the lane, turning it at an end; true once its lengths are done.
  bool AnimateSwim();
  void BeginRemove(AnimalBehaviour* animal);
  /// The jump back to the return point the pool holds now (kept by the jump whatever comes later).
  void JumpOut(AnimalBehaviour* animal);
  void EndRemove(AnimalBehaviour* animal);

  void Update() override;
  /// A pool that goes mid-swim stops its loop.
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
};
