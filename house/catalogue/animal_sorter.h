#pragma once

#include "engine/game_object.h"

/// Draws house objects lower on the screen over those higher up: every frame it sets the sorting order of
/// its object's mesh renderer (or, without one, its sprite renderer) from its height y:
/// order = 100 − trunc((y + 8) / 16 × 99 + 1), so y = −8 draws at 99 and y = 8 at 0.
class AnimalSorter : public engine::Component {
 public:
  /// (value − from1) / (to1 − from1) × (to2 − from2) + from2.
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// The order for height y.
  static int OrderForHeight(float y);

  void Update() override;
};
