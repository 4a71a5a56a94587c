#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

enum class ProgresState { InPlace = 0, Moving = 1 };

/// The progress bar at the top of the basketball game: a pet picture walks one step along the 977-pixel
/// bar per scored basket towards the picture of the next trophy, with a marker at every step between. With
/// every trophy won the bar is hidden (`isActive` false) and the game runs in endless mode. Positions are
/// the pictures' anchored positions, in pixels.
///
/// The pictures' starting positions are recorded when the bar wakes, before any `InitTrophy`.
///
/// Content fields: "stepPlaceholder" (parent of the markers), "step" (the marker copied for each step),
/// "trophies" (one sprite name per trophy, in trophy order), "animalImage", "trophyImage" (objects with
/// UI.RectTransform; the trophy image also UI.Image), "trophieLevels" (the trophy levels; the controller's
/// list when left out).
class BasketballProgress : public engine::Component {
 public:
  static constexpr float MOVE_TIME = 1;

  engine::Ref<engine::GameObject> stepPlaceholder;
  engine::Ref<engine::GameObject> step;
  std::vector<std::string> trophies;
  engine::Ref<engine::GameObject> animalImage;
  engine::Ref<engine::GameObject> trophyImage;
  std::vector<int> trophieLevels;

  ProgresState state = ProgresState::InPlace;
  bool isActive = false;
  engine::Vector2 animalInitialPos, trophyInitialPos;
  engine::Vector2 animalStartPos, animalEndPos;
  float moveTimer = 0;
  /// The markers made for the current trophy.
  std::vector<engine::GameObject*> steps;
  /// The number of trophies already won.
  int trophyLevel = 0;

  /// Reads the trophies won: the bar hides with all won; else the next trophy's picture moves to the bar's
  /// end, scaled to 83 pixels high, and the step markers are laid out.
  void InitTrophy();
  /// One step on from where the pet picture stands.
  void InitPositions();
  /// One step on, moving over 1 s (only while the bar is active).
  void MoveToNewPos();
  void MoveComplete();
  /// Both pictures back at their starting places, then `InitTrophy`.
  void Restart();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;

 private:
  /// Scored baskets needed for the next trophy (at least 1).
  int StepsToTrophy() const;
};
