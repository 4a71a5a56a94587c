/*
 * Reads a floor object's settings, then on start puts it on the floor and enters it in the world's
 * list. Without a world it is still placed but joins no list.
 */
#include "house/room/decoratable.h"

#include "engine/content.h"
#include "house/world.h"

void Decoratable::Load(const engine::Values& v) {
  v.GetEnum<SpawnType>("spawnType", spawnType,
                       {{"Animal", SpawnType::Animal},
                        {"Toy", SpawnType::Toy},
                        {"ToyNoDecorate", SpawnType::ToyNoDecorate},
                        {"Bed", SpawnType::Bed},
                        {"MatchingMachine", SpawnType::MatchingMachine}});
  // Starts from the current value, and the enum is assigned only when `Get` reports one, so an
  // absent field keeps its default.
  int toy = static_cast<int>(toyType);
  if (v.Get("toyType", toy)) toyType = static_cast<ToyType>(toy);
  v.Get("bedType", bedType);
  v.Get("touchable", touchable);
  v.Get("dontAdjustPos", dontAdjustPos);
}

void Decoratable::Start() {
  if (!dontAdjustPos) {
    // Only the height changes; x and depth stay as placed in the scene.
    engine::Vector3 p = transform()->position();
    p.y = World::FloorY(p.z);
    transform()->SetPosition(p);
  }
  if (World* world = World::Instance()) world->decoratables.push_back(this);
}
