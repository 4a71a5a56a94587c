#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/time.h"
#include "house/neighbours.h"
#include "house/pets/mind_bubble.h"
#include "house/ui/popup_neighbours.h"
#include "shell/timers/timer.h"
#include "toys/framework/toy_base.h"
#include "toys/garden/garden_plant.h"

class GardenSeedWindow;

/// The vegetable bed: a seat toy with a growth cycle of its own. An empty bed is sown with one of nine
/// plants from the seed window (a tap on the bed, or a pet dropped on it); the plant grows for 600 s of wall
/// clock on a saved countdown, through stages 0 (sown) to 4 that cross-fade into each other, and the grown
/// bed holds five vegetables that taps harvest one by one into the vegetable stock. A pet that comes by a
/// growing bed waters or tends it; a rewarded ad skips the rest of the wait (the remaining stages then fade
/// in 1 s each).
///
/// Saved: "ToyGardenData" as "0" (empty), "1;<plant>" (growing) or "2;<plant>;<left>" (grown), written on
/// planting, on every harvest, when the bed grows or loads grown, and on every pause, resume or focus
/// change; "ToyGardenTimer_TargetTime", the end of growth as invariant date text ("MM/dd/yyyy HH:mm:ss"),
/// written on planting and on a skip (the skip moment, so that a restart after a paid skip loads the bed
/// grown); "ToyGardenTimer" (+ "CultureInvariant"), the start, written by the countdown.
///
/// Loading is strict: a record whose state is not 0, 1 or 2, whose plant is no plant (or is not a number)
/// or whose vegetables are not a number leaves the bed as created; more than five vegetables load as five,
/// none or fewer as an empty bed with the planting hint; a growing record whose end time is missing or
/// unreadable loads grown. Each of these writes one log line.
///
/// Content fields (besides the seat toy's): "animalAnimationDuration", "plantSprites" (list of
/// {"stages": [sprite names]} by plant), "seedWindow" (the house canvas's garden popup's when not set), "timer", "renderers" (list of {"data": [sprite
/// renderer objects]}: group 0 the sown soil, groups 1 and 2 the two layers of five plants), "boneFollower",
/// "sowingParticles", "wateringParticles", "collectionHintBubble", "plantingHintBubble".
class ToyGarden : public ToyBase, public IToyGarden {
 public:
  enum class GardenState { EMPTY = 0, GROWING = 1, GROWN = 2 };
  using GardenPlantType = ::GardenPlantType;

  /// One list as a field, so that a list of lists can be set on the scene object.
  template <class T>
  struct ListWrapper {
    std::vector<T> data;
    T& operator[](int index) { return data[static_cast<size_t>(index)]; }
    const T& operator[](int index) const { return data[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(data.size()); }
    typename std::vector<T>::iterator begin() { return data.begin(); }
    typename std::vector<T>::iterator end() { return data.end(); }
  };

  static constexpr float GARDEN_GROW_TIME = 600.0f;
  static constexpr const char* SAVEDATA_KEY = "ToyGardenData";
  static constexpr const char* SAVEDATA_TIMER_KEY = "ToyGardenTimer";
  /// The saved end of growth.
  static std::string TargetTimeKey() { return std::string(SAVEDATA_TIMER_KEY) + "_TargetTime"; }
  /// Vegetables of a grown bed.
  static constexpr int GROWN_VEGETABLES = 5;
  /// Seconds of sowing when the bed is planted by a tap, without a pet.
  static constexpr float TOUCH_SOWING_TIME = 2.5f;
  /// The watering can's place beside the bed when no pet holds it.
  static constexpr engine::Vector3 CAN_REST_POSITION{2.5f, 1.75f, 0};
  /// The bone of the pets' skeletons that holds the watering can.
  static constexpr const char* CAN_BONE = "watering can left";

  GardenState gardenState = GardenState::EMPTY;
  GardenPlantType currentPlantType = GardenPlantType::CARROT;
  int plantGrowthStage = -1;
  float animalAnimationDuration = 5;
  std::vector<GardenPlantSriptableObject> plantSprites;
  engine::Ref<GardenSeedWindow> seedWindow;
  engine::Ref<Timer> timer;
  std::vector<ListWrapper<engine::Ref<engine::SpriteRenderer>>> renderers;
  engine::Ref<engine::BoneFollower> boneFollower;
  engine::Ref<engine::ParticleSystem> sowingParticles;
  engine::Ref<engine::ParticleSystem> wateringParticles;
  engine::Ref<MindBubble> collectionHintBubble;
  engine::Ref<MindBubble> plantingHintBubble;
  engine::DateTime growingTargetTime;
  engine::RoutineHandle activeGrowthRoutine;
  float gardenGrowTimeRemaining = 0;
  float gardenGrowTimeTotal = GARDEN_GROW_TIME;
  float animalAnimationTimeRemaining = 0;
  int activeRenderer = 1;
  int otherRenderer = 2;
  int collectableCounter = 0;
  bool timerSkipFlag = false;
  engine::Ref<engine::AudioSource> audioSource;

  /// The seed window's choice: the bed is sown with `plantType` (by the pet in it, else by itself in 2.5 s)
  /// and its countdown starts.
  void PlantTypeSelectCallback(GardenPlantType plantType);
  /// Ends the wait at once (after a watched ad).
  void SkipTimer() override;
  /// As `SkipTimer` without touching the countdown.
  void CycleThroughRemainingPlantStages();
  void AdvancePlantStage(float growthDuration);
  void SetPlantStage(int plantStage, float growthDuration);
  Timer* GetTimer() const { return timer.get(); }
  /// Sprite `index` of the current plant, the index clamped to its stages; "" without any.
  std::string GetPlantStageSprite(int index) const;
  /// The sprite of the current stage (1 to 5); "" outside them.
  std::string GetPlantCurrentStageSprite() const;
  /// The stock's vegetable of the current plant, by name (BEET is `Beetroot`).
  Vegetable ConvertPlantTypeToVegetable() const;
  static Vegetable ConvertPlantTypeToVegetable(GardenPlantType plant);
  void ShowPlantingHint(bool enable);
  /// One harvest tap: a vegetable into the stock, one plant hidden.
  void CollectGrownPlants();
  /// Writes "ToyGardenData".
  void SaveData() const;
  /// The saved record of this state, as "ToyGardenData" holds it.
  std::string SaveText() const;

  // ToyBase.
  void Awake() override;
  using ToyBase::EquipToy;
  void EquipToy(AnimalBehaviour* pet, bool selfEquipped) override;
  void EndEquip() override;
  void EquipedUpdate() override;
  void Update() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focus) override;
  void Load(const engine::Values& values) override;

 private:
  void LoadSavedState();
  void LoadGrowing(GardenPlantType plant);
  void LoadGrown(GardenPlantType plant, int left);
  void BecomeGrown();
  void StartCrossFade(float growthDuration);
  engine::Routine GrowPlants(float growthDuration);
  void OpenSeedWindow();
  /// `seedWindow`, else the window of the house canvas's garden popup.
  GardenSeedWindow* Window();
  void StartCareAnimation();
  void EndRide();
  void SwitchEffects(bool on);
  void PauseWateringSound();
  void SetGroupColour(int group, float alpha);
  void SetGroupSprite(int group, const std::string& sprite);
  const GardenPlantSriptableObject* CurrentPlant() const;
  ListWrapper<engine::Ref<engine::SpriteRenderer>>* Group(int index);
};
