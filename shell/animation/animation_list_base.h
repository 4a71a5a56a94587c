#pragma once

#include <memory>

#include "engine/game_object.h"
#include "shell/animation/spine_animations_controller.h"

/// Base of the components that hold an object's named animation set (a pet's, a toy's, a mini-game
/// figure's). `Init` builds the set's driver, keeps it in `actions` and returns it; the base builds none.
class AnimationListBase : public engine::Component {
 public:
  /// The driver the set built, owned by the set; null before `Init`.
  std::unique_ptr<SpineAnimationsController> actions;

  /// Builds the driver and binds the set's animations; returns it (null in the base).
  virtual SpineAnimationsController* Init() { return nullptr; }
};
