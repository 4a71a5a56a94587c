/*
 * Stays idle until `DestroyIn` is called; a further call before the end starts the count again
 * from 0.
 */
#include "shell/effects/destroy_timer.h"

#include "engine/time.h"

void DestroyTimer::DestroyIn(float seconds) {
  counting_ = true;
  elapsed_ = 0;
  seconds_ = seconds;
}

void DestroyTimer::Update() {
  if (!counting_) return;
  elapsed_ += static_cast<float>(engine::Time::deltaTime());
  if (elapsed_ >= seconds_) {
    counting_ = false;
    engine::Destroy(gameObject());
  }
}
