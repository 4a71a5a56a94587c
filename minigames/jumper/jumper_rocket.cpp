/*
 * Scales each frame's step by its duration, keeping the speed independent of frame rate.
 */
#include "minigames/jumper/jumper_rocket.h"

#include "engine/time.h"

void JumperRocket::Update() {
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->up() * (speed * static_cast<float>(engine::Time::deltaTime())));
}
