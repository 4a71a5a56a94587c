#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ref.h"

/// A floor coin of the house (on the coin object or on a child of it): where it was placed (`worldPos`),
/// the x of the point it was dropped from (`originX`) and its body (`rb`, content field "rb"; else the
/// first body on its object or above).
class CoinReward : public engine::Component {
 public:
  static constexpr float UP_FORCE_MULTIPLIER = 20;
  static constexpr float SIDE_FORCE_MULTIPLIER = 5;

  /// Not used.
  int id = 0;
  engine::Vector3 worldPos;
  float originX = 0;
  engine::Ref<engine::Rigidbody> rb;

  /// The coin's jump: none when it was dropped straight down (`originX` equals `worldPos.x`); otherwise an
  /// impulse of up × 20 plus a side push of s × 5, s drawn in [−1, −0.5] when the drop point lies right of
  /// the coin and in [0.5, 1] when it lies left, so the coin jumps away from where it was dropped.
  void Launch();

  void Load(const engine::Values& values) override;
};
