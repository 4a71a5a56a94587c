/*
 * Eases the object's scale from 0 to 1, carrying the damping speed in velocity_ from one frame to
 * the next.
 */
#include "minigames/jumper/jumper_flying_ball.h"

#include "engine/math/interpolation.h"
#include "engine/time.h"

void JumperFlyingBall::Start() {
  scale_ = 0;
  velocity_ = 0;
  transform()->SetLocalScale({0, 0, 0});
}

void JumperFlyingBall::Update() {
  scale_ = engine::Mathf::SmoothDamp(scale_, 1.0f, velocity_, smoothTime, static_cast<float>(engine::Time::deltaTime()));
  transform()->SetLocalScale({scale_, scale_, scale_});
}
