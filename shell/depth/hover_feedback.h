#pragma once

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "shell/depth/scale_by_z.h"
#include "shell/input/pip_touch.h"

/// Swells a toy or a bed by up to a tenth while something hovers it: an object that the house is dragging
/// over one of its 2D colliders (checked in a 0.5 x 0.5 box at the dragged object), or a finger that a
/// toy has handed over (`hoverTouch`, `hovering`, `hoveringTouch`, cleared when that finger lifts). The
/// swell follows the tunables' spring curve over a quarter of a second and settles back the same way when
/// the hover ends; it drives the depth scale's multiplier (`startZScale` x (1 + 0.1 x `smoothScale`)).
/// A drag hover raises `OnHoverStart` once and `OnHoverEnd` once when it ends. Seats switch `canHover` off
/// while they are taken; an object that may not hover (or not scale) starts no hover.
///
/// Content field: "scaleByZ" (the object's own when not set).
class HoverFeedback : public engine::Component {
 public:
  engine::Ref<ScaleByZ> scaleByZ;
  float startZScale = 1;
  float animationTime = 0;
  float smoothScale = 0;
  float scaleVelocity = 0;
  bool hovering = false;
  bool hoveringTouch = false;
  PipTouchPtr hoverTouch;
  bool canHover = true;
  bool canScale = true;
  engine::Event<> OnHoverStart;
  engine::Event<> OnHoverEnd;
  bool eventTriggeredStart = false;
  bool eventTriggeredEnd = true;
  /// The scale routine is in its growing phase.
  bool scalingUp = false;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// True when a 2D collider of this object lies in the 0.5 x 0.5 box at `dragged`.
  bool IsUnder(const engine::GameObject* dragged) const;
  engine::Routine Scale();
  engine::RoutineHandle routine_;
};
