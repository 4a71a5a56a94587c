#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "shell/house_objects.h"

class AnimalBehaviour;

/// The needs' view of what the pet is doing.
enum class AIState { Active = 0, Sleeping = 1, Eating = 2, Paused = 3 };

/// The two needs.
enum class AIInteractionType { Food = 0, Sleep = 1 };

/// A grown pet's hunger and sleep meters, each from 0 (needs it now) to 1 (satisfied). While the game runs
/// both fall by 1/720 every 5 s (60 minutes empty a full meter), only hunger in a bed, only sleep while
/// eating, neither while dragged. When the pet loads they fall by the time the player was away (3000
/// minutes empty a meter) or, back from a mini-game, by the time spent there (60 minutes). An empty meter
/// asks for food or sleep through the pet's bubble; a pet out of sleep walks to the closest empty bed.
/// The meters are saved on every focus and pause change and when a mini-game is launched.
///
/// Saved keys (kind = the pet's kind name): kind + "HungerValue", kind + "SleepValue" (doubles),
/// kind + "OfflineLoadHappened" (1 once the catch-up for the time away ran, 0 after a quit),
/// kind + "MiniGameStart" (ISO 8601 local time, "2026-03-14T10:00:00"), and the shared "MiniGameTimePending"
/// and "LastTime". Whether the catch-up ran in this run is kept by a run-only mark (`SessionData` int
/// kind + "OfflineLoadHappened"), so that a process that ended without quitting still catches up at its
/// next start.
class AnimalAI : public engine::Component, public IAnimalAI {
 public:
  static constexpr float METER_INCREASE_AMMOUNT = 0.4f;
  static constexpr float METER_UPDATE_INTERVAL = 5;
  static constexpr float OFFLINE_DECREASE_TIME = 3000;
  static constexpr float LIVE_DECREASE_TIME = 60;
  /// One live tick: 5 s out of 60 minutes.
  static constexpr float LIVE_TICK = METER_UPDATE_INTERVAL / (LIVE_DECREASE_TIME * 60);

  engine::Ref<AnimalBehaviour> behaviour;
  /// The mini-game decay was applied at this load.
  bool loadComplete = false;
  AIState state = AIState::Active;
  float sleepMeter = 1;
  float foodMeter = 1;
  float meterUpdateTimer = METER_UPDATE_INTERVAL;

  /// The meter rises by 0.4, capped at 1; the state becomes `Active` and the bubble is hidden.
  void IncreaseMeter(AIInteractionType type);
  /// The meter falls by 0.4, not below 0; the state becomes `Active`; the bubble is left alone.
  void DecreaseMeter(AIInteractionType type);
  float GetHungerMeter() const { return foodMeter; }
  float GetSleepMeter() const override { return sleepMeter; }
  AnimalBehaviour* GetAnimal() const;
  /// `Paused` while dragged, `Eating` while eating food, `Sleeping` in a bed, else `Active`.
  void LoadState();
  /// Shows the food or sleepy bubble until hidden; nothing unless `Active` and outside toys and beds.
  void ShowPopup(AIInteractionType type);
  void HidePopup();
  /// An `Active` pet walks to the closest empty bed, if there is one.
  void TryGoTowardsBed();
  /// An `Active` pet walks to the toilet when it is free (claiming it), or again when it is already its.
  void TryGoTowardsToilet();
  /// Saves kind + "MiniGameStart" = now and the meters.
  void SaveMiniGameStartTime();
  /// Saves kind + "OfflineLoadHappened" = 0.
  void ClearLoadFlag();
  void ResetFoodMeter() { foodMeter = 0; }
  void ResetSleepMeter() { sleepMeter = 0; }
  /// Saves both meters as doubles (no store save).
  void SaveMeters() const;

  /// The pet's kind name, the prefix of its keys; "" without a pet.
  std::string KindName() const;

  /// Saved date text: local time as ISO 8601 ("2026-03-14T10:00:00"), the form of "LastTime".
  static std::string ToSavedTime(const engine::DateTime& local);
  /// Reads date text written by `ToSavedTime` (or any text the culture-tolerant parser reads). False for
  /// missing or unreadable text.
  static bool TryReadSavedTime(const std::string& text, engine::DateTime& out);

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine LoadAfterStart();
  void LoadTimes();
  void UpdateMeters();
  void SaveAndStore();
};
