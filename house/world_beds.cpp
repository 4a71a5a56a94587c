// The house's beds and what a released pet was dropped on.

#include "engine/physics2d/physics2d.h"
#include "house/items/bed_behaviour.h"
#include "house/neighbours.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/input/collideable.h"
#include "shell/input/touchable.h"

void World::LoadBedFields(const engine::Values& v) { v.Get("bedBehaviours", bedBehaviours); }

// Distance is measured to the bed, not to the seat, so a bed with several free seats is compared
// repeatedly with the same result. With the pet at x 0 and beds at 3 and then -3, both 3 away, the
// second replaces the first because the comparison accepts equality.
BedBehaviour* World::ClosestEmptyBed(const AnimalBehaviour* animal) const {
  if (!animal) return nullptr;
  engine::Vector3 at = animal->transform()->position();
  engine::Vector3 bestPos{1000, 1000, 1000};
  BedBehaviour* best = nullptr;
  for (const auto& ref : bedBehaviours) {
    BedBehaviour* bed = ref.get();
    if (!bed || !bed->gameObject()->activeInHierarchy()) continue;
    engine::Vector3 bedPos = bed->transform()->position();
    for (int seat = 0; seat < static_cast<int>(bed->timers.size()); ++seat) {
      Timer* timer = bed->timers[seat].get();
      // A seat without a timer counts as free.
      if (timer && timer->showing) continue;
      if ((bedPos - at).Magnitude() <= (bestPos - at).Magnitude()) {
        best = bed;
        bestPos = bedPos;
      }
    }
  }
  return best;
}

void World::OnAnimalRelease(AnimalBehaviour* animal, const PipTouchPtr& touch) {
  if (!animal || !touch || !animal->CanInteract()) return;
  engine::CircleCollider2D* own = animal->touchableCollider.get();
  bool ownWasOn = own && own->enabled();
  // The released pet lies under the touch itself, so its own collider could be the one the point
  // query returns.
  if (own) own->SetEnabled(false);
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({touch->pos.x, touch->pos.y});
  // Restored before the early return below, and to its earlier state, so a collider that was
  // already off stays off.
  if (own) own->SetEnabled(ownWasOn);
  if (!hit) return;
  engine::GameObject* target = hit->gameObject();
  World* world = Instance();
  IMachine* machine = world ? InterfaceOf<IMachine>(world->machine.get()) : nullptr;
  // Filling a pod does not end the method: the same target still goes through the collideable and
  // touchable attempts below.
  if (machine && world->machine->gameObject()->activeInHierarchy() && target->CompareTag("MachinePod") &&
      animal->lifeType == AnimalLifeTypes::Adult) {
    if (target->name() == "pod1_snap" && !machine->isPod1Ocupied())
      machine->putAnimalInPod1(animal);
    else if (target->name() == "pod2_snap" && !machine->isPod2Ocupied())
      machine->putAnimalInPod2(animal);
  }
  if (!TryEquipItemNew(target->GetComponent<Collideable>(), animal))
    TryEquipItemOld(target->GetComponent<Touchable>(), animal);
}

bool World::SeatInFirstEmptySeat(BedBehaviour* bed, AnimalBehaviour* animal) {
  int seat = bed ? bed->FirstEmptySeat() : -1;
  if (seat < 0) return false;
  // The seat index is handed to the pet before the bed begins the equip.
  animal->InitBedSeatData(seat, true, false);
  bed->BeginEquip(animal, false);
  return true;
}

bool World::TryEquipItemNew(Collideable* collideable, AnimalBehaviour* animal) {
  if (!collideable || !animal) return false;
  // A toy takes precedence over a bed here, and its presence alone counts as success, which keeps
  // the caller from trying the touchable too.
  if (auto* toy = InterfaceOf<IToyBase>(collideable->toy.get())) {
    toy->EquipToy(animal, false);
    return true;
  }
  return SeatInFirstEmptySeat(InterfaceOf<BedBehaviour>(collideable->bed.get()), animal);
}

void World::TryEquipItemOld(Touchable* touchable, AnimalBehaviour* animal) {
  if (!touchable || !animal) return;
  if (auto* toy = InterfaceOf<IToyBase>(touchable->toy.get())) toy->EquipToy(animal, false);
  // The seating result is dropped because this is the last attempt; a pet that finds no seat is
  // simply left alone.
  SeatInFirstEmptySeat(InterfaceOf<BedBehaviour>(touchable->bed.get()), animal);
}
