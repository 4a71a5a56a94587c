#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"

class AnimalAI;

/// The house's pet needs as a whole: every pet AI that started in this scene, the toilet countdown (once
/// the toilet is in the room, the most-fed pet is sent to it every 3 s after the countdown ran out), the
/// mini-game start times and the debug resets. One per house scene, reached through `instance()`.
///
/// Saved keys: "ToiletTimeout" (double, seconds), "MiniGameTimePending" (int 0/1); reads "AnimalId".
class AIManager : public engine::Component {
 public:
  static constexpr float TOILET_UPDATE_FREQUENCY = 3;

  /// Every pet AI that started, in start order; entries of destroyed pets read as empty.
  std::vector<engine::Ref<AnimalAI>> AIList;
  bool toiletIsActive = false;
  engine::Ref<AnimalAI> fullAnimal;
  float toiletTimer = TOILET_UPDATE_FREQUENCY;
  float toiletTimeout = 300;

  /// The live manager, or null; set when the component is created.
  static AIManager* instance();

  void AddAIToList(AnimalAI* ai);
  /// With the toilet in the room: the saved timeout when it is not 0, else a tenth of a fresh one; the
  /// countdown runs from then on. Nothing while the toilet is not in the room.
  void LoadToiletTimeout();
  /// (r + 0.5) × (300 − 200 × min(A / (N − 2), 1)) seconds, r uniform in [0, 1], A the saved "AnimalId"
  /// (default 1, negative counting as 0), N the length of the house's `animalIds` (N − 2 below 1 counting
  /// as 1).
  float CalculateToiletTimeout() const;
  /// The same for a given r.
  static float ToiletTimeoutFor(float r, int animalId, int kinds);
  /// A fresh countdown; no pet chosen.
  void ResetToiletTimeout();
  void SaveToiletTimeout() const;
  /// Before a mini-game: the toilet timeout, every pet's start time and meters, and
  /// "MiniGameTimePending" = 1.
  void SaveMinigameStartTimes();
  /// At quit: every pet's catch-up flag cleared.
  void ClearLoadFlags();
  /// True, with "MiniGameTimePending" saved as 0, once every pet has applied its mini-game decay.
  bool CheckIfLoadingIsComplete();
  /// Chooses the pet with the fullest stomach (the first on a tie) unless a chosen one still lives.
  void FindFullAnimal();
  /// Sends the chosen pet to the toilet now.
  void SendToToilet();
  void ResetFoodMeters();
  void ResetSleepMeters();

  void Awake() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};
