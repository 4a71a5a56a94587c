#pragma once

#include "engine/content.h"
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

/// The basketball trophy shelf: answers the (min, max) x it is given.
class StandInTrophies : public engine::Component, public ITrophies {
 public:
  engine::Vector2 minMax{0, 0};
  engine::Vector2 GetMinMax() const override { return minMax; }
  void Load(const engine::Values& v) override { v.Get("minMax", minMax); }
};

/// A wall painting; its object's x counts unless it removes itself.
class StandInPainting : public engine::Component, public IPainting {
 public:
  bool willDestroyFlag = false;
  bool willDestroy() const override { return willDestroyFlag; }
  void Load(const engine::Values& v) override { v.Get("willDestroy", willDestroyFlag); }
};

/// The football shirt; its object's x counts while it is active.
class StandInFootballTrophies : public engine::Component, public IFootballTrophies {
 public:
  bool active = false;
  bool IsActive() const override { return active; }
  void Load(const engine::Values& v) override { v.Get("active", active); }
};

/// The merging machine (the machine template's component).
class StandInMachine : public engine::Component, public IMachine {
 public:
  bool isWorking = false;
  bool working() const override { return isWorking; }
};

/// The Christmas event's controller on the tree: counts the gifts opened.
class StandInChristmasTree : public engine::Component, public IChristmasContentController {
 public:
  ChristmasRewardType reward = ChristmasRewardType::Item;
  int giftsTouched = 0;
  bool IsTree() const override { return true; }
  ChristmasRewardType rewardType() const override { return reward; }
  void OnChristmasGiftTouched() override { ++giftsTouched; }
};

/// A mini-game's controller as its coin counter sees it.
class StandInMinigameCoins : public engine::Component, public IMinigameCoinScene {
 public:
  MinigameCoinScene scene = MinigameCoinScene::Jumper;
  engine::Prefab coinPrefab;
  engine::Ref<engine::GameObject> canvas;
  int initHatsCalls = 0;
  MinigameCoinScene coinScene() const override { return scene; }
  engine::Prefab coinTemplate() const override { return coinPrefab; }
  engine::Transform* coinCanvas() const override { return canvas ? canvas->transform() : nullptr; }
  void InitHats() override { ++initHatsCalls; }
  void Load(const engine::Values& v) override {
    int kind = 0;
    if (v.Get("scene", kind)) scene = static_cast<MinigameCoinScene>(kind);
    v.Get("coinTemplate", coinPrefab);
    v.Get("canvas", canvas);
  }
};

/// Registers the stand-ins above under their class names.
inline void RegisterStandIns() {
  engine::ComponentRegistry::Register<StandInTrophies>("StandInTrophies");
  engine::ComponentRegistry::Register<StandInPainting>("StandInPainting");
  engine::ComponentRegistry::Register<StandInFootballTrophies>("StandInFootballTrophies");
  engine::ComponentRegistry::Register<StandInMachine>("StandInMachine");
  engine::ComponentRegistry::Register<StandInChristmasTree>("StandInChristmasTree");
  engine::ComponentRegistry::Register<StandInMinigameCoins>("StandInMinigameCoins");
  engine::ComponentRegistry::Register<StandInPet>("StandInPet");
}

}  // namespace house::testing
