#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "house/catalogue/animal_data.h"
#include "house/neighbours.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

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
  void Awake() override { VegetableStock::Set(this); }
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

/// The calls the stand-ins of the mini-game result objects, the garden and the machine received, in order
/// ("Football.Init", "Trophies.InitTrophies", "Trophies.DisplayNewTrophy", "<object name>.InitPainting",
/// "Garden.OnTouch", "SeedWindow.AddAnimatedSeedPack <i>", "Machine.SetMachineIdleAnim", "Hint.TryShowHint").
/// Tests clear it when they start.
inline std::vector<std::string>& NeighbourCalls() {
  static std::vector<std::string> calls;
  return calls;
}

/// The basketball trophy shelf: answers the (min, max) x it is given.
class StandInTrophies : public engine::Component, public ITrophies {
 public:
  engine::Vector2 minMax{0, 0};
  engine::Vector2 GetMinMax() const override { return minMax; }
  void InitTrophies() override { NeighbourCalls().push_back("Trophies.InitTrophies"); }
  void DisplayNewTrophy() override { NeighbourCalls().push_back("Trophies.DisplayNewTrophy"); }
  void Load(const engine::Values& v) override { v.Get("minMax", minMax); }
};

/// A wall painting; its object's x counts unless it removes itself. With "exists" false its
/// `InitPainting` finds no picture: it marks itself and goes.
class StandInPainting : public engine::Component, public IPainting {
 public:
  bool willDestroyFlag = false;
  bool exists = true;
  bool willDestroy() const override { return willDestroyFlag; }
  void InitPainting() override {
    NeighbourCalls().push_back(gameObject()->name() + ".InitPainting");
    willDestroyFlag = !exists;
    if (willDestroyFlag) engine::Destroy(gameObject());
  }
  void Load(const engine::Values& v) override {
    v.Get("willDestroy", willDestroyFlag);
    v.Get("exists", exists);
  }
};

/// The football shirt; its object's x counts while it is active.
class StandInFootballTrophies : public engine::Component, public IFootballTrophies {
 public:
  bool active = false;
  bool IsActive() const override { return active; }
  void Init() override { NeighbourCalls().push_back("Football.Init"); }
  void Load(const engine::Values& v) override { v.Get("active", active); }
};

/// The merging machine (the machine template's component), its own hint popup. Its pods keep the pet put
/// in them ("Machine.putAnimalInPod1" / "2" in the calls).
class StandInMachine : public engine::Component, public IMachine, public IPopupMatchingHint {
 public:
  bool isWorking = false;
  AnimalBehaviour* pod1 = nullptr;
  AnimalBehaviour* pod2 = nullptr;
  bool working() const override { return isWorking; }
  void SetMachineIdleAnim() override { NeighbourCalls().push_back("Machine.SetMachineIdleAnim"); }
  IPopupMatchingHint* matchingHint() const override { return const_cast<StandInMachine*>(this); }
  void TryShowHint() override { NeighbourCalls().push_back("Hint.TryShowHint"); }
  bool isPod1Ocupied() const override { return pod1 != nullptr; }
  bool isPod2Ocupied() const override { return pod2 != nullptr; }
  void putAnimalInPod1(AnimalBehaviour* animal) override {
    NeighbourCalls().push_back("Machine.putAnimalInPod1");
    pod1 = animal;
  }
  void putAnimalInPod2(AnimalBehaviour* animal) override {
    NeighbourCalls().push_back("Machine.putAnimalInPod2");
    pod2 = animal;
  }
};

/// The garden bed: keeps the touches it is handed.
class StandInGarden : public engine::Component, public ITouchReceiver {
 public:
  std::vector<PipTouchPtr> touches;
  void OnTouch(const PipTouchPtr& touch) override {
    NeighbourCalls().push_back("Garden.OnTouch");
    touches.push_back(touch);
  }
};

class StandInSeedWindow : public engine::Component, public IGardenSeedWindow {
 public:
  void AddAnimatedSeedPack(int index) override {
    NeighbourCalls().push_back("SeedWindow.AddAnimatedSeedPack " + std::to_string(index));
  }
};

/// The Christmas event's controller on the tree: counts the gifts opened; its reward (content "reward" 0
/// or 1 and "rewardAnimal", a kind value) is set by the test.
class StandInChristmasTree : public engine::Component, public IChristmasContentController {
 public:
  ChristmasRewardType reward = ChristmasRewardType::Item;
  AnimalTypes rewardKind = AnimalTypes::cat;
  int giftsTouched = 0;
  bool IsTree() const override { return true; }
  ChristmasRewardType rewardType() const override { return reward; }
  AnimalTypes rewardAnimal() const override { return rewardKind; }
  void Load(const engine::Values& v) override {
    int value = 0;
    if (v.Get("reward", value)) reward = static_cast<ChristmasRewardType>(value);
    if (v.Get("rewardAnimal", value)) rewardKind = static_cast<AnimalTypes>(value);
  }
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
  engine::ComponentRegistry::Register<StandInGarden>("StandInGarden");
  engine::ComponentRegistry::Register<StandInSeedWindow>("StandInSeedWindow");
}

/// The room's ball: interesting while the test says so.
class StandInBall : public engine::Component, public IToyBall {
 public:
  float interest = 0;
  float interestTimer() const override { return interest; }
};

/// A seat toy that records what the riding pet asks of it, and the pets put in it.
class StandInToy : public engine::Component, public IToyBase {
 public:
  ToyType type = ToyType::Slide;
  bool removableByClick = true;
  bool interactive = true;
  bool jumping = true;
  int beginRemoveCalls = 0;
  int touches = 0;
  /// (pet, selfEquipped) of every `EquipToy`.
  std::vector<std::pair<engine::Component*, bool>> equips;
  ToyType toy_type() const override { return type; }
  void EquipToy(engine::Component* animal, bool selfEquipped) override { equips.emplace_back(animal, selfEquipped); }
  void OnContactEnter(const engine::Collision&) override {}
  void SetBeginPos(engine::Vector3) override {}
  void BeginRemove() override { ++beginRemoveCalls; }
  void OnTouch(const PipTouchPtr&) override { ++touches; }
  bool canBeRemovedFromToyByClick() const override { return removableByClick; }
  bool jump() const override { return jumping; }
  void SetJump(bool j) override { jumping = j; }
  bool canInteract() const override { return interactive; }
};

}  // namespace house::testing
