#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "toys/pool/pool_set_toy.h"

class AnimalBehaviour;

/// The ice rink: one pet at a time jumps on (1 s), skates a weaving figure for 2, 3 or 4 laps of 2.5 s
/// (gliding 3.5 units to the right and back in 5 s on an ease-in-out-sine ping-pong tween while its depth
/// swings once forwards and back every lap, facing the way it glides), shouting happily every 2 to 4 s,
/// and jumps back to its return point (`ReturnPoint`), where it walks off with its cooldown against the
/// rink running. It enters, leaves, takes touches and contacts as the pool does; a pet dropped on the
/// rink replaces the skater at once (the skater jumps out from where it is while the newcomer jumps in).
/// The lap clock (`skatingTimer`) and `lastX` carry over from one skater to the next, so a skater's first
/// lap may be short.
///
/// Content fields: those of `PoolSetToy`, "jumpInPosition" (object: the skating spot; its depth is the
/// centre of the weave), "swimPosLeftOffset", "swimPosRightOffset" (the landing x is the spot's x plus
/// their mean), "skatingSFX", "happyShoutSFX" (clip names), "timeToHappyShoutRand" ([min, max] seconds),
/// "skatingZMod".
class ToyIceRink : public PoolSetToy {
 public:
  // The pool's figures; the depth buffer and the lap count are the ones in use.
  static constexpr float SWIM_SPEED = 1;
  static constexpr int SWIM_LOOPS_BASE = 3;
  static constexpr int SWIM_LOOPS_VAR = 1;
  /// Seconds of one lap.
  static constexpr float LAP_TIME = 2.5f;
  /// Length of the glide to the right (and back).
  static constexpr float GLIDE_DISTANCE = 3.5f;

  engine::RoutineHandle jumpInRoutine;
  engine::RoutineHandle jumpOutRoutine;
  engine::Ref<AnimalBehaviour> skatingAnimal;
  engine::Ref<engine::GameObject> jumpInPosition;
  float swimPosLeftOffset = 0;
  float swimPosRightOffset = 0;
  std::vector<engine::AudioClip> skatingSFX;
  std::vector<engine::AudioClip> happyShoutSFX;
  /// The skating loop while it plays.
  engine::Ref<engine::AudioSource> skatingAS;
  /// Where the last pet taken returns to.
  engine::Vector3 beginPos;
  bool skatingDirectionRight = true;
  int skatingLoopCounter = 0;
  int skatingLoopAmount = 0;
  /// Seconds between shouts: uniform in [x, y].
  engine::Vector2 timeToHappyShoutRand{2, 4};
  float timeToHappyShout = 0;
  bool isSkating = false;
  /// Depth amplitude of the weave.
  float skatingZMod = 1.5f;
  /// Time within the current lap, in [0, LAP_TIME).
  float skatingTimer = 0;
  /// The skater's x in the previous frame.
  float lastX = 0;
  /// The running glide, or an empty handle.
  engine::Tween skatingTweenX;

  /// False while a pet jumps on; otherwise `EquipToy(animal, false)` and whether the rink took the pet.
  bool TryEnterPool(AnimalBehaviour* animal);
  /// No pet jumps on or off.
  bool CanStartInteraction(AnimalBehaviour* animal) const;
  /// The landing point: `jumpInPosition` with its x moved by the offsets' mean.
  engine::Vector3 LandingPoint() const;

  /// Takes the pet unless a pet jumps on or off or the pet may not use the rink yet (its cooldown); a
  /// skater leaves first.
  bool EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  /// With a skater, the house's interaction effect above it; without one the hover feedback's touch.
  void OnTouch(const PipTouchPtr& touch) override;
  void CollisionEnter(const engine::Collision& collision) override;

  void BeginEquip(AnimalBehaviour* animal);
  /// The pet has landed: it greets, a skating loop starts and it skates to the right.
  void EndEquip(AnimalBehaviour* animal);
  /// One frame of the skate: the shouts, `AdvanceSkating`; the skater leaves when its laps are done or its
  /// skate was stopped, its glide cancelled on that frame.
  void EquipedUpdate();
  /// One frame of the figure; true once the laps are done.
  bool AdvanceSkating();
  void BeginRemove(AnimalBehaviour* animal);
  /// The jump back to the return point the rink holds now (kept by the jump whatever comes later).
  void JumpOut(AnimalBehaviour* animal);
  void EndRemove(AnimalBehaviour* animal);

  void Update() override;
  /// A rink that goes mid-skate stops the glide and the loop.
  void OnDestroy() override;
  void Load(const engine::Values& values) override;

 private:
  engine::AudioSource* PlayClipsHere(const std::vector<engine::AudioClip>& clips);
  void StopGlide();
};
