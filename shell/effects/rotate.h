#pragma once

#include "engine/game_object.h"

/// Spins its object about `rotationAxis` by `intensity` full turns every 1.5 s, evenly, for ever.
class Rotate : public engine::Component {
 public:
  engine::Vector3 rotationAxis{0, 0, 1};
  float intensity = 3;

  void Load(const engine::Values& values) override;
  void Start() override;
};
