#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "toys/pool/pool_set_toy.h"

class AnimalBehaviour;
class ToyPool;
class ToyPoolTrampoline;

/// The pool's floating pillow. A pet that lands on the empty pillow rolls over once along it (2.35 units
/// at 1.5 units per second, one full turn about its centre), rides it for 10 s and then jumps into the
/// pool, as soon as the pool takes it. A second pet landing on the occupied pillow catapults the
/// passenger into the pool and takes its place, rolling into position 1 s later.
///
/// When the pool will not take the passenger (another pet is jumping in), the pillow keeps it: after
/// 10 s it tries again every frame, and a newcomer that could not catapult it waits on the pillow's
/// landing side, trying every frame, and becomes the passenger once the pool has taken the former one.
/// While a newcomer waits the pillow takes no other pet.
///
/// The pillow's own skeleton plays "idle empty", "roll left to right", "idle right side", "jump on left
/// side occupied" and "jump off right side empty" on track 0.
///
/// Content fields: those of `PoolSetToy`, "jumpInPosition" (object: where pets land), "skelAnim" (object
/// with the pillow's `SkeletonAnimation`), "poolItem", "trampolineItem" (objects carrying the pool and the
/// board).
class ToyPoolPillow : public PoolSetToy {
 public:
  static constexpr float JUMP_IN_SPEED = 1;
  /// Kept for content; the roll runs at `ROLL_UNITS_PER_SECOND`.
  static constexpr float ROLL_SPEED = 1;
  static constexpr float ROLL_UNITS_PER_SECOND = 1.5f;
  static constexpr float ROLL_DISTANCE = 2.35f;
  /// Seconds a passenger rides before it jumps into the pool.
  static constexpr float LOADED_WAIT_TIME = 10;
  /// Seconds between a catapult and the newcomer's roll.
  static constexpr float LAUNCH_WAIT_TIME = 1;

  engine::Ref<AnimalBehaviour> loadedAnimal;
  engine::RoutineHandle jumpInRoutine;
  engine::RoutineHandle waitRoutine;
  engine::RoutineHandle rollingRoutine;
  engine::Ref<engine::GameObject> jumpInPosition;
  engine::Ref<engine::SkeletonAnimation> skelAnim;
  engine::Ref<ToyPool> poolItem;
  engine::Ref<ToyPoolTrampoline> trampolineItem;
  float loadedTimer = 0;
  /// A pet that landed while the pool would not take the passenger; it becomes the passenger once the
  /// pool has taken the former one.
  engine::Ref<AnimalBehaviour> waitingAnimal;

  /// Only for an occupied pillow that is free to take a second pet (`CanStartInteraction`) while no pet
  /// jumps into the pool: `EquipToy(animal, false)` and whether the pillow took the pet.
  bool TryEnterPillow(AnimalBehaviour* animal);
  /// No routine of the pillow runs and no newcomer waits.
  bool CanStartInteraction() const;
  bool JumpInRunning() const { return jumpInRoutine.IsRunning(); }

  /// Takes the pet unless the pillow is busy (`CanStartInteraction`) or a pet jumps into the pool.
  bool EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  /// Only on an empty pillow: the hover feedback's touch.
  void OnTouch(const PipTouchPtr& touch) override;
  void CollisionEnter(const engine::Collision& collision) override;

  void BeginEquip(AnimalBehaviour* animal);
  /// The pet has landed: it greets; on the empty pillow it rolls into its spot, on the occupied one it
  /// catapults the passenger (or waits for the pool, see above).
  void EndEquip(AnimalBehaviour* animal);
  /// Hands the passenger to the pool; false (one error line for each pet that cannot get through, however
  /// often it is tried) when the pool would not take it.
  bool LaunchAnimal();
  /// Calls `then` after `seconds`, the wait stored in `waitRoutine` (cleared before `then` runs).
  void JumpOutWait(float seconds, std::function<void()> then);
  /// The passenger rolls over along the pillow into its riding spot.
  void RollIntoSpot();

  void Update() override;
  void Load(const engine::Values& values) override;

  /// Plays one of the pillow's own animations on track 0.
  void PlayPillow(const char* name, bool loop);

 private:
  engine::Routine Rolling(engine::Ref<AnimalBehaviour> pet);
  engine::Routine Wait(float seconds, std::function<void()> then);
  engine::Vector3 JumpInPoint() const;
  bool launchFailureLogged_ = false;
};
