#pragma once

#include "engine/game_object.h"
#include "house/catalogue/animal_data.h"
#include "house/neighbours.h"

namespace house::testing {

/// The room's toilet: counts the flushes it was allowed.
class StandInToilet : public engine::Component, public IToyToilet {
 public:
  int enableFlushingCalls = 0;
  void EnableFlushing() override { ++enableFlushingCalls; }
};

/// A live pet with a fixed identity.
class StandInPet : public engine::Component, public IPetIdentity {
 public:
  AnimalData data;
  const AnimalData* identity() const override { return &data; }
};

}  // namespace house::testing
