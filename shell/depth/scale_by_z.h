#pragma once

#include "engine/game_object.h"

/// Depth scaling of house objects: the farther back an object stands (larger world z), the smaller it is
/// drawn. Every frame its uniform scale becomes `scaleMultiplier` x `ScaleAtZ(world z)`; pets, toys and the
/// hover feedback change the multiplier.
///
/// Content fields: "scaleMultiplier", "incrementOffset" (nudge objects of equal depth apart),
/// "initializeScaleMultAsCurrent" (keep the object's scale at its starting depth).
class ScaleByZ : public engine::Component {
 public:
  float scaleMultiplier = 1;
  bool incrementOffset = false;
  bool initializeScaleMultAsCurrent = false;
  /// Objects nudged so far, shared by all instances.
  static int offs;

  /// The depth factor 1 - 0.05 z: 0.75 at z = 5, 1.25 at z = -5.
  static float ScaleAtZ(float z) { return z / -5 * 0.25f + 1; }
  /// Sets the uniform scale to the multiplier times the depth factor of the object's world z.
  void Scale();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
};
