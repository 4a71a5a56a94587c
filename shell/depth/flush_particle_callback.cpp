/*
 * Ties the stop event of a particle system to the toilet for as long as this component lives: the
 * start subscribes, the event is passed on, and destruction unsubscribes.
 */
#include "shell/depth/flush_particle_callback.h"

#include "engine/content.h"
#include "engine/log.h"
#include "shell/house_objects.h"

void FlushParticleCallback::Start() {
  if (!particles) particles = GetComponent<engine::ParticleSystem>();
  if (!particles) {
    engine::Log::Warning("FlushParticleCallback: " + name() + " has no particle system");
    return;
  }
  particles->stopAction = engine::ParticleSystemStopAction::Callback;
  // Kept apart from the public `particles`, which may be changed later, so that the token goes
  // back to the system that issued it.
  subscribed_ = particles;
  // The callback holds `this`, so it must be removed before the component is gone.
  token_ = particles->stopped.Add([this](engine::ParticleSystem*) { OnParticleSystemStopped(); });
}

void FlushParticleCallback::OnDestroy() {
  if (subscribed_) subscribed_->stopped.Remove(token_);
}

void FlushParticleCallback::OnParticleSystemStopped() {
  if (auto* flush = FindOn<IToyToilet>(toilet.get())) {
    flush->EnableFlushing();
  } else {
    engine::Log::Warning("FlushParticleCallback: " + name() + " has no toilet to tell");
  }
}

void FlushParticleCallback::Load(const engine::Values& v) {
  v.Get("toilet", toilet);
  v.Get("particles", particles);
}
