/*
 * Moves a pet in and out of a bed through a list of hop points. `RestoreSeats` prepares the middle
 * points, `BeginEquip` picks the first target and sets point 0, and `PerformJump` sets the last
 * point when a jump starts. It is then called repeatedly, flying one hop at a time, with
 * `currentJumpTargetIndex` carrying the progress between calls. Single hops and the other jump
 * states are left to `BedBehaviour`.
 */
#include "house/items/tree_house_bed.h"

#include "engine/content.h"
#include "engine/log.h"
#include "house/pets/animal_behaviour.h"

void TreeHouseBed::Load(const engine::Values& v) {
  BedBehaviour::Load(v);
  v.Get("jumpPositions", jumpPositions);
}

void TreeHouseBed::RestoreSeats() {
  BedBehaviour::RestoreSeats();
  engine::Vector3 bed = transform()->position();
  // With five points this shifts 1 to 3. It changes them in place, so a second run would shift
  // them again.
  for (int i = 1; i + 1 < static_cast<int>(jumpPositions.size()); ++i) jumpPositions[i] = jumpPositions[i] - bed;
  if (jumpPositions.size() < 2)
    engine::Log::Error("TreeHouseBed: " + gameObject()->name() + " needs at least two hop points");
}

void TreeHouseBed::BeginEquip(AnimalBehaviour* animal, bool equipLoad) {
  if (!animal) return;
  int count = static_cast<int>(jumpPositions.size());
  // The state and the ground position are taken before the base call, so they describe the pet as
  // it arrived.
  wasStartedWithDrag = animal->State == AnimalState::GetBackUp;
  // With five points, a pet that came by itself first aims at 1. A dropped pet skips the chain
  // going in, so the index is already 3, its first target on the way out.
  currentJumpTargetIndex = wasStartedWithDrag ? count - 2 : 1;
  engine::Vector3 ground = animal->transform()->position();
  BedBehaviour::BeginEquip(animal, equipLoad);
  if (count > 0) jumpPositions[0] = wasStartedWithDrag ? animal->beginPos : ground;
}

void TreeHouseBed::PerformJump(AnimalBehaviour* animal, engine::Vector3 from, engine::Vector3 to,
                               AnimalBedState finalState) {
  int count = static_cast<int>(jumpPositions.size());
  bool goingIn = finalState == AnimalBedState::Equipped;
  if ((goingIn && wasStartedWithDrag) || count < 2) {
    BedBehaviour::PerformJump(animal, from, to, finalState);
    return;
  }
  switch (animal->jumpState) {
    case AnimalJumpState::Start:
      jumpPositions[count - 1] = goingIn ? to : from;
      BedBehaviour::PerformJump(animal, from, to, finalState);
      break;
    case AnimalJumpState::InAir: {
      if (animal->jumpTime >= 0.85f && !animal->trackEntry && animal->animList)
        animal->trackEntry = PlayOnce(animal, animal->animList->Squat);
      int target = currentJumpTargetIndex < 0 ? 0 : currentJumpTargetIndex >= count ? count - 1 : currentJumpTargetIndex;
      // The hop starts at the neighbour on the side the pet comes from. With five points the way
      // in is 0-1, 1-2, 2-3, 3-4 and the way out 4-3 down to 1-0.
      int previous = goingIn ? target - 1 : target + 1;
      if (previous < 0 || previous >= count) previous = target;
      if (!AnimateFromTo(animal, jumpPositions[previous], jumpPositions[target], 0, false)) break;
      if (target == (goingIn ? count - 1 : 0)) {
        PlayBedSound(Sounds::AnimalDropOnBed, 1);
        animal->jumpState = AnimalJumpState::End;
        animal->transform()->SetPosition(to);
        // After landing on the seat, this is the first target for leaving.
        currentJumpTargetIndex = count - 2;
      } else {
        currentJumpTargetIndex = target + (goingIn ? 1 : -1);
        // `jumpState` stays `InAir`, so resetting the time is what starts the next hop on the next
        // call.
        animal->jumpTime = 0;
      }
      break;
    }
    default:
      BedBehaviour::PerformJump(animal, from, to, finalState);
      break;
  }
}
