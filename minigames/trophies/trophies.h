#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "house/neighbours.h"

/// The basketball trophy shelf in the house (`World.trophies`): one trophy object per basketball trophy
/// won ("trophieLevel"), in the order of the trophy levels. All but the newest show when the house starts;
/// the newest waits for `DisplayNewTrophy`, which the house calls at once or, right after the win that
/// earned it, half a second after the camera has come to the shelf. A level above the number of trophy
/// objects shows them all.
///
/// Content fields: "trophies" (the trophy objects), "shelf".
class Trophies : public engine::Component, public ITrophies {
 public:
  std::vector<engine::Ref<engine::GameObject>> trophies;
  engine::Ref<engine::GameObject> shelf;
  int trophieLevel = 0;

  /// `trophieLevel` from "trophieLevel" (0), every trophy hidden, the shelf, all but the newest trophy.
  void InitTrophies() override;
  void HideAll();
  /// The shelf hidden without a trophy; else shown, the room widened to the last trophy object's x.
  void DisplayShelf();
  /// Trophies 1 to `trophieLevel` − 1.
  void DisplayTrophies();
  /// The newest trophy, when one is won.
  void DisplayNewTrophy() override;
  /// (smallest, largest) x of the shown trophy objects, both starting from 0.
  engine::Vector2 GetMinMax() const override;
  engine::GameObject* NewestTrophy() const override;

  void Load(const engine::Values& values) override;

 private:
  /// The number of trophies shown in all: `trophieLevel` within [0, trophy objects].
  int Shown() const;
};
