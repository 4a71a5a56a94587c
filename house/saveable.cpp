/*
 * Accumulates frame time and, at one second, restarts the count and passes the position to the
 * house, if any.
 */
#include "house/saveable.h"

#include "engine/content.h"
#include "engine/time.h"
#include "house/world.h"

void Saveable::Load(const engine::Values& v) { v.Get("key", key); }

void Saveable::Update() {
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer < 1) return;
  timer = 0;
  if (World* house = World::Instance()) house->SavePosition(key, transform()->position());
}
