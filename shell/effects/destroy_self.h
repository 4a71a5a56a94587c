#pragma once

#include "engine/game_object.h"

/// Counts `timer` seconds of game time down and destroys its object when it reaches 0.
class DestroySelf : public engine::Component {
 public:
  float timer = 1;

  void Load(const engine::Values& values) override;
  void Update() override;
};
