#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"

/// Loads skeleton data ahead of use: when it starts, every named packaged skeleton is read and cached
/// (a missing one is logged by the loader).
class SpinePreloader : public engine::Component {
 public:
  std::vector<std::string> skeletonsToLoad;

  void Load(const engine::Values& values) override;
  void Start() override;
};
