/*
 * Leaves the spin to one looping tween whose amount is in full turns: the default axis {0, 0, 1}
 * times 3 gives three turns about z per 1.5 s loop.
 */
#include "shell/effects/rotate.h"

#include "engine/content.h"
#include "engine/tween/motion.h"

void Rotate::Load(const engine::Values& v) {
  v.Get("rotationAxis", rotationAxis);
  v.Get("intensity", intensity);
}

void Rotate::Start() {
  engine::Motion::RotateBy(gameObject(), engine::MotionArgs()
                                             .amount(rotationAxis * intensity)
                                             .time(1.5f)
                                             .easeType(engine::Ease::Linear)
                                             .loopType(engine::MotionLoop::Loop));
}
