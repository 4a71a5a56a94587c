/*
 * Enables or disables one circle collider per live baby in the house, skipping babies that have
 * none.
 */
#include "engine/physics2d/collider2d.h"
#include "house/world.h"

void World::SetBabyCollidersActive(bool value) {
  World* world = Instance();
  if (!world) return;
  for (auto& baby : world->babyAnimals) {
    if (!baby) continue;
    if (auto* collider = baby->gameObject()->GetComponentInChildren<engine::CircleCollider2D>(true))
      collider->SetEnabled(value);
  }
}

