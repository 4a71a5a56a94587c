/*
 * Takes each frame's time off `timer` itself, so changing the field while it runs moves the end.
 */
#include "shell/effects/destroy_self.h"

#include "engine/content.h"
#include "engine/time.h"

void DestroySelf::Load(const engine::Values& v) { v.Get("timer", timer); }

void DestroySelf::Update() {
  timer -= static_cast<float>(engine::Time::deltaTime());
  if (timer <= 0) engine::Destroy(gameObject());
}
