#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/physics.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/skeleton/animation_state.h"
#include "shell/animation/spine_ani.h"
#include "shell/audio/sounds.h"
#include "shell/depth/collision_detector.h"
#include "shell/depth/hover_feedback.h"
#include "shell/input/pip_touch.h"
#include "toys/framework/fake_toy.h"

namespace engine {
class AudioSource;
}
class AnimalBehaviour;

/// What the pool, its pillow, its diving board and the ice rink share. None of them is a seat toy: each
/// owns a `FakeToy` (`toyBase`) whose equip and touch callbacks lead to its own `EquipToy` and `OnTouch`
/// (set when it is created, cleared when it goes), so that the house's drop of a carried pet, a tap on the
/// riding pet and a swipe (which does nothing) reach it as they reach a seat toy. Contacts come through
/// its collision relay (`collisionDetector`), on which it registers itself when created; the `FakeToy`
/// sits on an object without a collider of its own, so that it is not a second way in.
///
/// Every jump of these toys is one routine (`StartJump`): the pet takes off at once (`InTheAir`, unless
/// its squat still plays, and the jump sound), flies for 1 s along an arc 1 high and lands exactly on its
/// end point, upright. Each jump keeps the pet and the end point it started with, so a pet jumping out
/// lands where it was meant to while another pet jumps in. The routine clears the field that names it
/// before it hands over to the toy, so the toy's landing step sees its own jump as over.
///
/// Content fields: "toyBase" (the object carrying the `FakeToy`), "hoverFeedback", "collisionDetector".
class PoolSetToy : public engine::Component, public ICollisionDetectable {
 public:
  /// Jump progress per second: a jump lasts 1 s.
  static constexpr float JUMP_IN_SPEED = 1;
  static constexpr float JUMP_OUT_SPEED = 1;
  /// Height of every jump above the straight line between its ends.
  static constexpr float JUMP_HEIGHT = 1;
  /// Nearest depth distance of a return point from the landing point.
  static constexpr float DEPTH_BUFFER = 1.5f;
  /// Height above the pet at which a touch spawns the house's interaction effect.
  static constexpr float TOUCH_FX_HEIGHT = 0.6f;

  engine::Ref<FakeToy> toyBase;
  engine::Ref<HoverFeedback> hoverFeedback;
  engine::Ref<CollisionDetector> collisionDetector;
  /// Where the last jump in started.
  engine::Vector3 startPos;
  /// The pet's squat (played when it takes off or leaves), or null.
  engine::TrackEntryPtr animationTrack;

  /// Where a pet taken at `petPosition` returns to when it leaves a toy whose landing point lies at depth
  /// `landingDepth`: a pet less than `DEPTH_BUFFER` in depth from it returns at that depth − `DEPTH_BUFFER`,
  /// any other at its own x and depth; both at the floor height of the return depth.
  static engine::Vector3 ReturnPoint(engine::Vector3 petPosition, float landingDepth);

  /// A pet comes in (a drop, a contact or another toy of the set); true when the toy took it.
  virtual bool EquipToy(AnimalBehaviour* animal, bool selfEquipped) = 0;
  /// A touch on the toy or on its riding pet.
  virtual void OnTouch(const PipTouchPtr& touch) = 0;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  /// The pet a contact brings, when it may come: it is not flung (`StrongSwipe`) and not `Dragging`,
  /// `InToy`, `InPod` or `WaitingForFood`; null otherwise.
  static AnimalBehaviour* ContactPet(const engine::Collision& collision);

  /// The first half of a jump onto the toy: the pet upright and kinematic, the `FakeToy` its active toy,
  /// `startPos` its position; a pet getting back up starts its squat (kept in `animationTrack`).
  void TakePet(AnimalBehaviour* pet);
  /// Starts the jump of `pet` from where it stands to `to` at `speed` (progress per second), stores its
  /// handle in `*running` and calls `landed` with the pet (null when it went away on the way) once it is
  /// over, after clearing `*running` if it still names this jump.
  void StartJump(AnimalBehaviour* pet, engine::Vector3 to, float speed, engine::RoutineHandle* running,
                 std::function<void(AnimalBehaviour*)> landed);

  /// The landed pet's greeting: a click emotion once, `Neutral` queued behind it, `Idle` looping.
  void Greet(AnimalBehaviour* pet);
  /// The pet is back on the floor: `Walking`, its cooldown against this toy started, its sphere collider
  /// on, its body under gravity and no longer kinematic.
  void ReleasePet(AnimalBehaviour* pet);

  /// Plays `ani` on the pet and returns its entry; null without a pet or a driver, and null with one log
  /// line per toy and name when the pet's skeleton has no such animation.
  engine::TrackEntryPtr PlayOnPet(AnimalBehaviour* pet, const SpineAni& ani, bool loop);
  /// Queues `ani` behind what plays on its track (no delay, time scale 1); checked as `PlayOnPet`.
  void QueueOnPet(AnimalBehaviour* pet, const SpineAni& ani, bool loop);
  /// A sound at this toy's x; its source, or null.
  engine::AudioSource* PlayHere(Sounds sound, float volume = 1);
  /// The pet's floor shadow shown or hidden.
  static void SetShadowShown(AnimalBehaviour* pet, bool shown);
  /// The hover feedback's 2D collider on or off.
  void SetHoverCollider(bool enabled);
  /// An empty toy's touch: the hover feedback takes it when it may hover.
  void HoverTakes(const PipTouchPtr& touch);
  /// A touch while a pet rides: the house's interaction effect above the pet.
  static void InteractionEffectAbove(AnimalBehaviour* pet);
  float X() const;
  /// The object whose kind the pet's cooldown is kept against: the `FakeToy`'s.
  engine::GameObject* CooldownObject() const;

 private:
  engine::Routine Jump(engine::Ref<AnimalBehaviour> pet, engine::Vector3 from, engine::Vector3 to, float speed,
                       engine::TrackEntryPtr squat, std::shared_ptr<engine::RoutineHandle> self,
                       engine::RoutineHandle* running, std::function<void(AnimalBehaviour*)> landed);
  bool PetHas(AnimalBehaviour* pet, const SpineAni& ani);
  std::set<std::string> missingAnimations_;
};
