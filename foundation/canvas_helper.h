#pragma once

#include "engine/content.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick {

/// Scene data only: the safe-area rectangle of a canvas and the orientation it was laid out for.
class CanvasHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> safeAreaRect;
  engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;

  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick
