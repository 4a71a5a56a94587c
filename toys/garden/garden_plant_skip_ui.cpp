/*
 * Fills the plant speed-up popup once from a garden's countdown; Init uses the references set by
 * Load and stops with a warning when the garden has no timer.
 */
#include "toys/garden/garden_plant_skip_ui.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"
#include "shell/timers/timer.h"
#include "toys/garden/garden_toy.h"

void PlantSkipUI::Load(const engine::Values& v) {
  v.Get("smallPlant", smallPlant);
  v.Get("grownPlant", grownPlant);
  v.Get("timer", timer);
}

void PlantSkipUI::Init(engine::Component* garden) {
  toyGarden = dynamic_cast<ToyGarden*>(garden);
  Timer* countdown = toyGarden ? toyGarden->GetTimer() : nullptr;
  if (!countdown) {
    engine::Log::Warning("PlantSkipUI::Init: no garden countdown");
    return;
  }
  engine::DateTime now = engine::WallClock::Now().AddMinutes(countdown->skipMinutes());
  if (timer && timer->timeLeft)
    timer->timeLeft->text = SpeedUpTimer::FormatTimeLeft(countdown->targetTime.SecondsSince(now));
  double total = countdown->targetTime.SecondsSince(countdown->startTime);
  // A total of zero would divide by zero. With 150 of 600 seconds gone the bar sits at 0.25 * 158
  // - 158 = -118.5.
  if (total > 0 && timer && timer->maskedProgress)
    timer->maskedProgress->transform()->SetLocalPosition(
        {static_cast<float>(now.SecondsSince(countdown->startTime) / total * SpeedUpTimer::BAR_WIDTH - SpeedUpTimer::BAR_WIDTH), 0, 0});
  // Indices count from 0 and are clamped: 5 gives the last of five pictures.
  if (smallPlant) smallPlant->sprite = toyGarden->GetPlantStageSprite(1);
  if (grownPlant) grownPlant->sprite = toyGarden->GetPlantStageSprite(5);
}
