/*
 * Finds the pet on the touching object or on its body's object, then acts through the toy in use
 * and leaves the pet's own position alone.
 */
#include "shell/depth/ground_2d.h"

#include "engine/physics2d/rigidbody2d.h"
#include "shell/house_objects.h"

void Ground2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  auto* pet = FindOn<IAnimalBehaviour>(collision.gameObject);
  if (!pet && collision.rigidbody) pet = FindOn<IAnimalBehaviour>(collision.rigidbody->gameObject());
  if (!pet) return;
  IToyBase* toy = pet->activeToy();
  auto* petComponent = dynamic_cast<engine::Component*>(pet);
  if (!toy || !petComponent) return;
  engine::Vector3 at = petComponent->transform()->position() + engine::Vector3(0.25f, 0, 0);
  at.y = FloorHeight(at.z, "Ground2D");
  // The return point is set before the removal starts, so the toy already has it when the exit
  // begins.
  toy->SetBeginPos(at);
  toy->BeginRemove();
}
