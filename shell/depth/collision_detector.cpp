/*
 * Hands a physics callback to at most one receiver, chosen anew each time from the references set
 * at that moment. The receivers are held as plain components and turned into their interfaces at
 * the point of use, so an empty reference falls through to the next choice.
 */
#include "shell/depth/collision_detector.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics3d/rigidbody.h"
#include "shell/house_objects.h"

namespace {

/// The pet's needs on the other object of a contact (the collider's object, or its body's).
IAnimalAI* PetNeeds(const engine::Collision& collision) {
  // The touching object is asked first; its body's object comes second because a collider can sit
  // on a child of the object that carries the pet.
  if (auto* ai = FindOn<IAnimalAI>(collision.gameObject)) return ai;
  return collision.rigidbody ? FindOn<IAnimalAI>(collision.rigidbody->gameObject()) : nullptr;
}

}  // namespace

void CollisionDetector::Register(ICollisionDetectable* detectable) {
  // A receiver that is not a component casts to null and leaves nothing registered. A later call
  // replaces the earlier receiver.
  collisionDetectable = dynamic_cast<engine::Component*>(detectable);
}

void CollisionDetector::OnCollisionEnter(const engine::Collision& collision) {
  if (auto* seatToy = InterfaceOf<IToyBase>(toy.get());
      seatToy && seatToy->toy_type() != ToyType::Bath && seatToy->toy_type() != ToyType::Toilet) {
    seatToy->OnContactEnter(collision);
    return;
  }
  if (auto* sleepBed = InterfaceOf<IBedBehaviour>(bed.get())) {
    auto* needs = PetNeeds(collision);
    // Compared with exact zero, so a pet at 0.01 is refused and its contact is dropped here.
    if (needs && needs->GetSleepMeter() == 0) sleepBed->OnContactEnter(collision);
    return;
  }
  if (auto* detectable = InterfaceOf<ICollisionDetectable>(collisionDetectable.get()))
    detectable->CollisionEnter(collision);
}

void CollisionDetector::ToCannon(engine::Collider* other) {
  if (auto* cannon = InterfaceOf<IBasketballCannon>(basketballCannon.get())) cannon->TriggerEnter(other);
}

void CollisionDetector::OnTriggerEnter(engine::Collider* other) { ToCannon(other); }

void CollisionDetector::OnTriggerStay(engine::Collider* other) { ToCannon(other); }

void CollisionDetector::Load(const engine::Values& v) {
  LoadInterfaceRef<IToyBase>(v, "toy", toy, "CollisionDetector");
  LoadInterfaceRef<IBedBehaviour>(v, "bed", bed, "CollisionDetector");
  LoadInterfaceRef<IBasketballCannon>(v, "basketballCannon", basketballCannon, "CollisionDetector");
}
