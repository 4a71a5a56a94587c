#pragma once

#include "engine/game_object.h"
#include "house/catalogue/animal_data.h"
#include "house/neighbours.h"

namespace house::testing {

/// The room's toilet: counts the flushes it was allowed and asked for, and keeps the visit's status and
/// pet. Its start point is its object's position.
class StandInToilet : public engine::Component, public IToilet {
 public:
  int enableFlushingCalls = 0;
  int flushCalls = 0;
  ToiletStatus statusValue = ToiletStatus::Ready;
  AnimalBehaviour* incomming = nullptr;
  void EnableFlushing() override { ++enableFlushingCalls; }
  ToiletStatus status() const override { return statusValue; }
  void SetStatus(ToiletStatus s) override { statusValue = s; }
  engine::Vector3 startPoint() const override { return transform()->position(); }
  AnimalBehaviour* incommingAnimal() const override { return incomming; }
  void SetIncommingAnimal(AnimalBehaviour* animal) override { incomming = animal; }
  void FlushToilet() override { ++flushCalls; }
};

/// The vegetable stock: amounts set by the test; registers itself when created.
class StandInVegetableStock : public engine::Component, public IVegetableStock {
 public:
  int amounts[VEGETABLE_COUNT] = {};
  void Awake() override { VegetablesController::Set(this); }
  int GetVegetableAmount(Vegetable v) const override {
    int i = static_cast<int>(v);
    return i >= 0 && i < VEGETABLE_COUNT ? amounts[i] : 0;
  }
};

/// A live pet with a fixed identity.
class StandInPet : public engine::Component, public IPetIdentity {
 public:
  AnimalData data;
  const AnimalData* identity() const override { return &data; }
};

}  // namespace house::testing
