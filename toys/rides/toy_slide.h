#pragma once

#include "toys/framework/toy_base.h"

/// The slide: the pet lands at its top and goes down under 2D physics along the slide's 2D colliders,
/// sliding upright (half the rides) or rolling. The ride ends without a jump out where the pet's 2D body
/// meets the room's 2D ground (`Ground2D`), or where a swipe catches it; the pet walks on from there and
/// is back under the house's game parent.
///
/// Content fields (besides the base's): "rotSmoothTime", "slideStart" (the height on the slide, in its
/// own space, below which a sliding pet is kept upright).
class ToySlide : public ToyBase {
 public:
  static constexpr float SOUND_VOLUME = 0.7f;
  /// The slide sound starts this late (the pet first has to get going).
  static constexpr float SLIDE_SOUND_DELAY = 1;

  bool slide = false;
  float rotVel = 0;
  float rotSmoothTime = 0.25f;
  float slideStart = 1.9f;
  bool remove = false;

  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  /// Only asks for the end: the next riding step ends the ride where the pet is.
  void BeginRemove() override;
  void EndRemove() override;
  void EquipedUpdate() override;
  void Load(const engine::Values& values) override;
};
