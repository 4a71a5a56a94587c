#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/event.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "house/neighbours.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sounds.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/toy_base.h"

/// The door's position: resting open, moving, resting closed.
enum class DoorStatus { Open = 0, Transition = 1, Closed = 2 };

/// The room's toilet: a seat toy with a door. A pet comes in two ways. The house's needs send the fullest
/// pet (`HasActiveAnimal`, `incommingAnimal`); once it stands within `START_DISTANCE` of `startPoint` the
/// visit begins (`UseStart`), the door opens and, `delayAfterDoor` seconds later, the pet jumps in. Or the
/// player drags a fed pet over the toilet (it becomes the incoming pet) and lets go there: the pet jumps in
/// as soon as the door has opened, and leaves with its food meter 0.4 lower. Inside, the door closes, locks,
/// and one of three toilet sounds plays 0.4 s after the lock; after the base's `timeInToy` the door opens,
/// the pet jumps out `delayAfterDoor` seconds later, shows a happy bubble and the house's toilet countdown
/// starts again. The door then goes back to the player's last choice.
///
/// A visit begins only when the door rests; while it moves the visit waits, and a pet the base refuses (its
/// cooldown still runs) ends the visit at once: the toilet is `Ready` again. Contacts start no visit, and of
/// the drops only the player's release of the incoming pet does. A pet chosen by a drag that ends off the
/// toilet is given up again: the incoming pet is what it was before the drag.
///
/// The door: a tap opens a closed door and closes an open one (saved as "ToiletDoor" 1 / 0; only the
/// player's taps write it), a tap on a moving door does nothing, and with a pet inside a tap only plays the
/// locked sound. A door move plays its sound and its animation, shifts the door blocker sideways by
/// `DOOR_COLLIDER_OFFSET` and rests at the end of that animation, never sooner than `SETTLE_DELAY` after
/// the move began. A later move supersedes one still under way.
///
/// The flush (from the room's flush button) plays the splash effects and both flush sounds, the one that
/// fits the door's position audible; while the door moves the two cross-fade by 0.1 a frame. A flush while
/// one runs is ignored; the effect's stop (`EnableFlushing`) allows the next.
///
/// Content fields: those of `ToyBase`, "animList" (an `AnimationListToilet`), "doorCollider",
/// "waterSplashParticles" (list), "startPoint" (objects), "delayAfterDoor".
class ToyToilet : public ToyBase, public IToilet {
 public:
  static constexpr float DOOR_COLLIDER_OFFSET = 2.2f;
  /// A door move rests no sooner than this after it began.
  static constexpr float SETTLE_DELAY = 0.3f;
  /// A sent pet this close to the start point (along the floor: x and depth) begins its visit.
  static constexpr float START_DISTANCE = 0.4f;
  /// The lock is followed by the toilet sound this much later.
  static constexpr float SOUND_AFTER_LOCK = 0.4f;
  /// Volume step of the flush cross-fade, per frame.
  static constexpr float FLUSH_FADE_STEP = 0.1f;
  /// Saved door choice: 1 open, 0 closed.
  static constexpr const char* DOOR_KEY = "ToiletDoor";

  DoorStatus doorStatus = DoorStatus::Closed;
  engine::Ref<AnimationListToilet> animList;
  engine::Ref<engine::GameObject> doorCollider;
  std::vector<engine::Ref<engine::ParticleSystem>> waterSplashParticles;
  engine::Ref<engine::GameObject> startPointObject;
  bool manualUse = false;
  bool flushing = false;
  bool canInteractWithDoor = true;
  float delayAfterDoor = 1;
  engine::Ref<engine::AudioSource> flushSourceOpen;
  engine::Ref<engine::AudioSource> flushSourceClosed;
  DoorStatus lastDoorStatus = DoorStatus::Closed;

  // IToilet.
  ToiletStatus status() const override { return status_; }
  void SetStatus(ToiletStatus status) override { status_ = status; }
  /// The start point's world position (the toilet's own without one).
  engine::Vector3 startPoint() const override;
  AnimalBehaviour* incommingAnimal() const override { return incomming_.get(); }
  void SetIncommingAnimal(AnimalBehaviour* animal) override { incomming_ = animal; }
  void FlushToilet() override;
  void EnableFlushing() override { flushing = false; }

  // ToyBase steps.
  void Start() override;
  void Update() override;
  /// Door taps.
  void OnTouch(const PipTouchPtr& touch) override;
  using ToyBase::EquipToy;
  /// The player's release of the incoming pet over the toilet begins a visit of the player's; anything
  /// else (contacts, other pets) is ignored.
  void EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;
  void EndRemove() override;
  /// Contacts start no visit: the house sends pets, the player drops them.
  void OnCollisionEnter(const engine::Collision&) override {}
  void OnCollisionStay(const engine::Collision&) override {}

  /// Door moves; with `ignoreRestriction` false they are the player's: refused while the door may not be
  /// used, and saved. Refused when the door already rests in the target position.
  void OpenDoor(bool ignoreRestriction);
  void CloseDoor(bool ignoreRestriction);
  /// `HasActiveAnimal`: the sent pet reached the start point.
  void CheckForEquipStart();
  /// `UseStart`: once the door rests, the base takes the incoming pet (or refuses it).
  void EquipSequenceStart();
  /// While a dragged object hovers the toilet: a fed pet becomes the incoming pet and the hover may grow.
  void CheckForManualEquip();

  void Load(const engine::Values& values) override;

 private:
  void PlayToiletSound(Sounds sound);
  void MoveDoor(DoorStatus target);
  void Settle(DoorStatus target);
  void OnDoorClosed();
  /// The drag that chose the incoming pet ended without a visit: the earlier incoming pet comes back.
  void GiveUpDragChoice();
  void FlushFade();
  /// Ends a visit that never seated its pet: `Ready`, no incoming pet, the door free, a fresh countdown.
  void AbandonVisit();
  engine::Routine DelayedSetCallback(DoorStatus status);
  engine::Routine DelayedPlaySound(float delay, Sounds sound);
  engine::Routine DelayedEquip(engine::Ref<engine::GameObject> obj);
  engine::Routine DelayedRemove();
  engine::Routine DelayedDoorClose();

  ToiletStatus status_ = ToiletStatus::Ready;
  engine::Ref<AnimalBehaviour> incomming_;
  /// The current door move: its animation entry, its settling routine and handler.
  engine::TrackEntryPtr moveEntry_;
  engine::RoutineHandle settleRoutine_;
  engine::Subscription settleHandler_;
  engine::TrackEntryPtr closeEntry_;
  engine::Subscription closedHandler_;
  engine::RoutineHandle removeRoutine_;
  /// A drag chose the incoming pet; the one before it.
  bool dragChoice_ = false;
  engine::Ref<AnimalBehaviour> dragChosen_;
  engine::Ref<AnimalBehaviour> beforeDrag_;
  engine::Subscription hoverStart_;
  engine::Subscription hoverEnd_;
};
