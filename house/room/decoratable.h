#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "shell/house_objects.h"
#include "shell/input/touchable.h"

/// What a floor object is.
enum class SpawnType { Animal = 0, Toy = 1, ToyNoDecorate = 2, Bed = 3, MatchingMachine = 4 };

/// A room object that stands on the floor: when it starts it snaps to the floor height of its depth
/// (unless `dontAdjustPos`) and joins the house's `decoratables`.
///
/// Content fields: "spawnType", "toyType" (member names or numbers), "bedType", "touchable", "dontAdjustPos".
class Decoratable : public engine::Component {
 public:
  SpawnType spawnType = SpawnType::Animal;
  ToyType toyType = ToyType::Plane;
  int bedType = 0;
  engine::Ref<Touchable> touchable;
  bool dontAdjustPos = false;

  void Load(const engine::Values& values) override;
  void Start() override;
};
