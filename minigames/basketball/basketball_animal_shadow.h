#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

/// A basketball pet's ground shadow: it follows the pet's x and depth at its own height, scaled by
/// 1 − s of its starting scale, s = (own y + 0.6 − pet y + 1) / 15 (local heights).
///
/// Content fields: "transformToFollow" (the pet's object).
class BasketballAnimalShadow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> transformToFollow;
  engine::Vector3 initialScale;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
