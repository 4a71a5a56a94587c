#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "house/neighbours.h"
#include "house/ui/popup_neighbours.h"
#include "toys/garden/seed_pack.h"

/// The body of the house's garden popup: one seed pack per plant. The bed hands it its planting callback
/// when it opens the popup; a tap on a pack then plants that plant and closes the popup without a sound.
/// A pack won in a mini-game is shown flying in: a picture of it rises from the screen's lower-left corner
/// half a second after the window opens and lands on its pack in 0.75 s (ease-in-back), then goes.
///
/// Content fields: "seedPacks" (pack objects, in plant order), "movingPack" (the flying picture, an image).
class GardenSeedWindow : public engine::Component, public IGardenSeedWindow {
 public:
  static constexpr float FLY_DELAY = 0.5f;
  static constexpr float FLY_TIME = 0.75f;

  std::vector<engine::Ref<GardenSeedPack>> seedPacks;
  engine::Ref<engine::Image> movingPack;
  int movingPackIndex = -1;

  /// Every pack's tap calls `callback` with its plant, then closes the window's popup silently.
  void InitWindow(std::function<void(GardenPlantType)> callback);
  /// Shows pack `seedPackIndex` flying in; an index outside the packs does nothing (one log line), and
  /// neither does a window that is not open.
  void AddAnimatedSeedPack(int seedPackIndex) override;

  void Load(const engine::Values& values) override;

 private:
  engine::Routine DelayedMovement();
  engine::Tween flight_;
};
