#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toys/framework/toy_base.h"

/// The trampoline's tricks; `None` is no trick.
enum class BonusAction { Rotate360 = 0, Rotate720 = 1, RotateNegative360 = 2, Rotate180 = 3, None = 4 };

/// The trampoline: the pet bounces on the seat point, 2/3 s a bounce, `trampolineJumpHeight` high. A tap
/// picks a trick for the next bounce (a turn about the viewing axis, `bonusJumpHeight` higher, with a
/// shout), and the count of bounces restarts; after `jumpCount` bounces without a trick the pet jumps
/// back to where it was taken. A half turn lands the pet upside down, so the bounce after it is another
/// half turn that lands it upright. The rider's pivot is raised 0.6 while it bounces (as on the
/// skateboard) and it passes through the trampoline's own collider.
///
/// Content fields (besides the base's): "jumpCount", "trampolineJumpSpeed", "trampolineJumpHeight",
/// "bonusJumpHeight", "trampolineAnimation" (the name of the animator clip a bounce plays).
class ToyTrampoline : public ToyBase {
 public:
  int jumpCount = 5;
  float trampolineJumpSpeed = 1.5f;
  float trampolineJumpHeight = 1.5f;
  float bonusJumpHeight = 1;
  float finalJumpHeight = 0;
  float bonusRotation = 0;
  float currentRotation = 0;
  float jumpAnimPhase = 0;
  int jumpCounter = 0;
  std::string trampolineAnimation;
  BonusAction bonusAction = BonusAction::None;
  bool rotate = false;
  std::vector<std::pair<BonusAction, float>> bonusPairs;
  BonusAction prevBonusAction = BonusAction::None;

  void Awake() override;
  void EndEquip() override;
  void BeginRemove() override;
  void EndRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Load(const engine::Values& values) override;

  /// One frame of a bounce from `startPos` to `endPos`; true on the frame it lands.
  bool AnimateJump(engine::Vector3 startPos, engine::Vector3 endPos);
  /// The take-off of a bounce (or, after `jumpCount` of them, of the jump out).
  void StartJump();

 private:
  void PassThrough(bool ignore);
  bool pivotRaised_ = false;
};
