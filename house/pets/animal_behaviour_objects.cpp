// The objects' half of the grown pet: eating, beds, toys, the machine's pods, trash and its hat. The
// behaviour half calls the hooks below; until that half is built they do nothing, and the pet's bubble
// offers nothing.
#include "engine/random.h"
#include "house/pets/animal_behaviour.h"

void AnimalBehaviour::ObjectsInitTrashTimer() { trashTimer = engine::Random::Range(trashTimeMin, trashTimeMax); }
void AnimalBehaviour::ObjectsPutOnHat() {}
void AnimalBehaviour::ObjectsOnStateEnter(AnimalState) {}
void AnimalBehaviour::ObjectsOnStateExit(AnimalState) {}
void AnimalBehaviour::ObjectsAfterSetState() {}
void AnimalBehaviour::ObjectsUpdateTrashTimer(float deltaTime) {
  if (trashTimer > 0) trashTimer -= deltaTime;
}
void AnimalBehaviour::ObjectsUpdateState(float) {}
void AnimalBehaviour::ObjectsOnWaitEnded() {}
void AnimalBehaviour::ObjectsDisableRotation() {
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}
bool AnimalBehaviour::BubbleOffersGrowUp() const { return false; }
void AnimalBehaviour::BubbleHide() {}
void AnimalBehaviour::BubbleShowBabyHunger() {}
