#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/physics.h"
#include "engine/ref.h"
#include "engine/time.h"
#include "shell/animation/spine_ani.h"
#include "shell/audio/sounds.h"
#include "shell/depth/hover_feedback.h"
#include "shell/house_objects.h"
#include "shell/timers/timer.h"

class AnimalBehaviour;

/// A bed in the room: each seat takes one pet that jumps in along a parabola, sleeps for a countdown that
/// grows with the number of grown pets, and jumps out again. Seat, pet and wake-up time are saved, so a
/// sleeping pet is back in its bed after a restart.
///
/// Saved keys, with seat and `bedType` in decimal joined without separators: "BedSeat" + seat + "Active" +
/// bedType (1 while a pet sleeps in the seat), "BedSeat" + seat + "Animal" + bedType (its id), "BedSeat" +
/// seat + "Self" + bedType (1 when it walked in by itself), "BedSeat" + seat + bedType (the wake-up time,
/// invariant-culture text), "BedSeatStart" + seat + bedType (the countdown's start) and the global
/// "BedCultureInvariant". Because the numbers are joined without separators, a bed with `bedType` 10 or
/// more, or with 10 seats or more, would share keys with another bed: that is a content error, logged when
/// the bed is created.
///
/// A pet is seated from outside (the house's drop handling, `World::TryEquipItemNew`) by giving it a seat
/// ticket and calling `BeginEquip`, or walks in by itself through the contact handler. The first frame
/// restores the saved seats; the house controller starts before it, so the pets the room loading spawned
/// are there to be found.
///
/// Content fields: "hoverFeedback", "timers" (one countdown per seat), "animalPositions" (one anchor object
/// per seat), "bedType", "jumpHeight", "smoothTime".
class BedBehaviour : public engine::Component, public IBedBehaviour {
 public:
  /// Seconds a pet that just left may not use this bed again.
  static constexpr float LEAVE_COOLDOWN = 60;
  /// Jump progress per second: a jump lasts two thirds of a second.
  static constexpr float JUMP_SPEED = 1.5f;

  engine::Ref<HoverFeedback> hoverFeedback;
  std::vector<engine::Ref<Timer>> timers;
  std::vector<engine::Ref<engine::GameObject>> animalPositions;
  /// The occupant of each seat; empty = free (as long as `timers`).
  std::vector<engine::Ref<AnimalBehaviour>> animals;
  int bedType = 0;
  float jumpHeight = 1;
  /// Where the current jump into or out of the bed starts (one per bed).
  engine::Vector3 startPos;
  float smoothAngleVelocity = 0;
  float smoothTime = 0.1f;

  int seatCount() const { return static_cast<int>(animals.size()); }
  bool IsSeatEmpty(int seat) const;
  /// `animal` occupies that seat.
  bool IsSeated(const AnimalBehaviour* animal, int seat) const;
  /// The first empty seat, or −1.
  int FirstEmptySeat() const;

  /// The saved keys of a seat of this bed.
  std::string ActiveKey(int seat) const;
  std::string AnimalKey(int seat) const;
  std::string SelfKey(int seat) const;
  std::string WakeUpKey(int seat) const;
  std::string StartKey(int seat) const;
  /// Seconds a timed sleep lasts with `pets` grown pets: 10 × (⌊pets² / 10⌋ + 1).
  static double SleepSeconds(int pets);

  /// Seats a pet whose seat ticket (`bedData`) names the seat; `equipLoad` when restoring a saved sleep
  /// (the pet is then asleep at once). Nothing for a missing pet, a pet without a ticket or with a seat
  /// outside the bed, or one that may not use this bed now (its cooldown).
  virtual void BeginEquip(AnimalBehaviour* animal, bool equipLoad);
  /// Moves one pet's jump in or out on by one frame.
  virtual void PerformJump(AnimalBehaviour* animal, engine::Vector3 from, engine::Vector3 to,
                           AnimalBedState finalState);
  /// The first-frame restore of the saved seats.
  virtual void RestoreSeats();
  /// Moves the pet one frame along the parabola; true when it has arrived.
  bool AnimateFromTo(AnimalBehaviour* animal, engine::Vector3 start, engine::Vector3 end, float rotation,
                     bool playBedSound);
  void FinalizeEquip(AnimalBehaviour* animal);
  void FinalizeRemove(AnimalBehaviour* animal);
  /// Starts the jump out when the seat's countdown reports its end.
  void UpdateEquiped(AnimalBehaviour* animal);
  void BeginRemove(AnimalBehaviour* animal);
  /// The hover highlight is allowed only while every seat is empty.
  void TryEnableHoverFeedback();
  /// The anchor's world position of a seat (the bed's own position without an anchor).
  engine::Vector3 SeatPosition(int seat) const;

  /// A walking pet that bumps into the bed takes the first free seat by itself.
  void OnContactEnter(const engine::Collision& collision) override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  Timer* TimerOf(int seat) const;
  void HideTimer(int seat);
  /// Plays `Squat` once on the pet and returns its entry (null when the pet does not animate).
  static engine::TrackEntryPtr PlayOnce(AnimalBehaviour* animal, const SpineAni& ani);
  /// Lay looping and EyesClose once.
  static void PlayAsleep(AnimalBehaviour* animal);
  static bool EntryDone(const engine::TrackEntryPtr& entry);
  void PlayBedSound(Sounds sound, float volume) const;
};
