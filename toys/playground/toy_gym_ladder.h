#pragma once

#include "engine/math.h"
#include "toys/framework/toy_base.h"

/// The gym ladder: the pet sits at the foot (the seat point) and climbs one bar (`BAR_SPACING` apart,
/// along the seat's up) per tap, on a small hop of `trampolineJumpHeight`; the tap after the top bar
/// (`barCount` − 1 climbs) makes it jump off. A tap during a climb only restarts the ride time, and the pet
/// leaves by itself `timeInToy` seconds after the last tap. Taps while the pet gets on do nothing more than
/// the base's. A pet offered while the ladder is busy changes nothing of the climb.
///
/// Content fields (besides the base's): "trampolineJumpSpeed", "trampolineJumpHeight", "barCount".
class ToyGymLadder : public ToyBase {
 public:
  /// Height between two bars.
  static constexpr float BAR_SPACING = 0.65f;

  float trampolineJumpSpeed = 1.5f;
  float trampolineJumpHeight = 1;
  float jumpAnimPhase = 0;
  float finalJumpHeight = 0;
  int barCount = 5;
  /// The bar the next climb reaches (1 at the foot).
  int currenctBar = 0;
  bool isJumping = false;

  using ToyBase::EquipToy;
  /// The base's, always as a drop; a taken pet starts at the foot.
  void EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  /// One frame of a climb from `startPos` (read again every frame) to `endPos`; true on the frame it ends
  /// there.
  bool AnimateJump(engine::Vector3 startPos, engine::Vector3 endPos);

  void Load(const engine::Values& values) override;
};
