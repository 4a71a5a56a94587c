#pragma once

#include <vector>

#include "engine/math.h"
#include "house/items/bed_behaviour.h"

/// A bed reached by a chain of hops along configured points. Point 0 is the pet's ground position and the
/// last point the seat's anchor, both set at run time; on the bed's first frame the middle points are
/// shifted by minus the bed's position and are then used as world positions. A pet the player dropped in
/// jumps in with one hop; a pet that came by itself hops up the chain, and every pet hops down it to leave.
///
/// Content fields: those of `BedBehaviour` and "jumpPositions".
class TreeHouseBed : public BedBehaviour {
 public:
  std::vector<engine::Vector3> jumpPositions;
  int currentJumpTargetIndex = 1;
  bool wasStartedWithDrag = false;

  void RestoreSeats() override;
  void BeginEquip(AnimalBehaviour* animal, bool equipLoad) override;
  void PerformJump(AnimalBehaviour* animal, engine::Vector3 from, engine::Vector3 to,
                   AnimalBedState finalState) override;

  void Load(const engine::Values& values) override;
};
