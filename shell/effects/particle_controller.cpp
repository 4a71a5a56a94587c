/*
 * Plays the listed effects at once, or starts one coroutine per effect, each with its own wait
 * worked out up front.
 */
#include "shell/effects/particle_controller.h"

#include "engine/content.h"

void ParticleController::Load(const engine::Values& v) {
  v.Get("particles", particles);
  v.Get("delayBetweenActivation", delayBetweenActivation);
}

void ParticleController::PlayParticlesAtOnce() {
  for (auto& p : particles)
    if (p) p->Play();
}

void ParticleController::PlayParticlesWithDelay() {
  for (size_t i = 0; i < particles.size(); ++i)
    StartCoroutine(PlayAfter(particles[i], static_cast<float>(i) * delayBetweenActivation));
}

engine::Routine ParticleController::PlayAfter(engine::Ref<engine::ParticleSystem> p, float delay) {
  co_await engine::WaitForSeconds{delay};
  // Tested after the wait, because the effect may have been destroyed in the meantime.
  if (p) p->Play();
}
