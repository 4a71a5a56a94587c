#include "shell/house_objects.h"

#include "engine/process_state.h"

namespace {
engine::Ref<engine::Component>& HouseSlot() {
  static engine::Ref<engine::Component> slot;
  return slot;
}
engine::ProcessState::Registrar reset("RoomServices", [] { HouseSlot() = nullptr; });
}  // namespace

void RoomServices::SetHouse(engine::Component* house) { HouseSlot() = house; }

IHouseRoom* RoomServices::house() { return dynamic_cast<IHouseRoom*>(HouseSlot().get()); }

float RoomServices::FloorHeight(float z) {
  if (auto* room = house()) return room->GetYFromZ(z);
  return z / DEFAULT_FLOOR_SLOPE;
}
