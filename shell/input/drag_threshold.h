#pragma once

#include "engine/game_object.h"

/// Scales the interface's drag threshold to the screen: when created it sets the event system's threshold
/// to `referencePixelDrag` x screen dpi / `referenceDPI` pixels, rounded to the nearest integer.
class DragThreshold : public engine::Component {
 public:
  float referenceDPI = 100;
  float referencePixelDrag = 8;

  void Awake() override;
  void Load(const engine::Values& values) override;
};

