/*
 * Enters a decoration in the world's list and removes it if it doesn't fit between the room's
 * edges.
 */
#include "house/room/decoration.h"

#include "engine/content.h"
#include "house/world.h"

void Decoration::Load(const engine::Values& v) { v.Get("width", width); }

void Decoration::Start() {
  if (World* world = World::Instance()) world->decorations.push_back(this);
  Init();
}

void Decoration::Init() {
  World* world = World::Instance();
  if (!world) return;
  float x = transform()->position().x;
  // With `width` 4 and a right edge at 10, x = 6 just fits and 6.5 doesn't.
  if (x + width > world->roomWidthRight() || x - width < -world->roomWidthLeft()) engine::Destroy(gameObject());
}
