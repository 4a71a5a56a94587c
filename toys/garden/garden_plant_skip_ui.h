#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "house/ui/popup_neighbours.h"
#include "shell/timers/speed_up_timer.h"

class ToyGarden;

/// The body of the plant speed-up popup: the time left on the bed's countdown ([hh:]mm:ss, seconds rounded
/// up, set once when the popup opens), the progress bar (local x from −158 at the start to 0 at the end)
/// and the plant's young and grown pictures.
///
/// Content fields: "smallPlant", "grownPlant" (images), "timer" (a `TimerCanvas`).
class PlantSkipUI : public engine::Component, public IPlantSkipUI {
 public:
  engine::Ref<engine::Image> smallPlant;
  engine::Ref<engine::Image> grownPlant;
  engine::Ref<TimerCanvas> timer;
  engine::Ref<ToyGarden> toyGarden;

  void Init(engine::Component* garden) override;
  void Load(const engine::Values& values) override;
};
