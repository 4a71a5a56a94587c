/*
 * Answers floor heights, falling back to a fixed slope: depth 5.495 gives 2.
 */
#include "shell/house_objects.h"

#include "shell/house_services.h"

float FloorHeight(float z, const char* caller) {
  if (auto* room = HouseServices::Get(HouseServices::room, caller)) return room->GetYFromZ(z);
  return z / DEFAULT_FLOOR_SLOPE;
}
