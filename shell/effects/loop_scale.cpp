/*
 * Hands the whole effect to one ping-pong tween, so no per-frame code is needed here. From scale 1
 * with the default target of 0.6, the object passes 0.8 after half a second.
 */
#include "shell/effects/loop_scale.h"

#include "engine/content.h"
#include "engine/tween/motion.h"

void LoopScale::Load(const engine::Values& v) { v.Get("targetScale", targetScale); }

void LoopScale::Begin() {
  engine::Motion::ScaleTo(gameObject(), engine::MotionArgs()
                                            .x(targetScale)
                                            .y(targetScale)
                                            .z(targetScale)
                                            .time(1)
                                            .easeType(engine::Ease::InOutQuad)
                                            .loopType(engine::MotionLoop::PingPong));
}
