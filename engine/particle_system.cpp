/*
 * Keeps a particle effect's clock and decides from it when the effect is emitting, dying out or
 * over. Play zeroes the clock, Update advances it while playing, and the end of emission fixes one
 * moment, `alive_until_`, at which Finish runs. Stop and Clear can reach Finish sooner, and Finish
 * alone takes a running system back to Stopped. Public calls act through ForEach, so parent and
 * children follow the same rules.
 */
#include "engine/particle_system.h"

#include "engine/content.h"
#include "engine/time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
  if (!withChildren || !gameObject()) {
    f(this);
    return;
  }
  for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) {
    // A paused system resumes where it was, even while dying out, so neither its clock nor its
    // play count changes.
    if (p->state_ == State::Paused) {
      p->state_ = State::Playing;
      return;
    }
    // A system that is only dying out falls through and starts again from zero.
    if (p->state_ == State::Playing && !p->emission_stopped_) return;
    p->state_ = State::Playing;
    p->time_ = 0;
    p->emission_stopped_ = false;
    p->has_particles_ = false;
    p->last_birth_ = 0;
    p->play_count_++;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem* p) {
    if (p->state_ == State::Stopped) return;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || !p->has_particles_) {
      p->Finish();
      return;
    }
    if (!p->emission_stopped_) {
      p->emission_stopped_ = true;
      // With emission on, stopping at 2 s with a lifetime of 5 gives 7; with emission off since
      // 1.5 s it gives 6.5. A second Stop does not move it.
      p->alive_until_ = (p->emissionEnabled ? p->time_ : p->last_birth_) + p->startLifetime;
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) {
    if (p->state_ == State::Playing) p->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) {
    p->has_particles_ = false;
    if (p->state_ != State::Stopped && p->emission_stopped_) p->Finish();
  });
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && !emission_stopped_ && time_ >= startDelay; }

void ParticleSystem::Finish() {
  // The state changes before the event is raised, so handlers already see the system as stopped.
  state_ = State::Stopped;
  emission_stopped_ = true;
  has_particles_ = false;
  stopped.Invoke(this);
  switch (stopAction) {
    case ParticleSystemStopAction::Disable:
      if (gameObject()) gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      if (gameObject()) Destroy(gameObject());
      break;
    default:
      break;
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake && state_ == State::Stopped) Play(false);
}

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  time_ += static_cast<float>(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (!emission_stopped_) {
    if (time_ >= startDelay && emissionEnabled) {
      has_particles_ = true;
      last_birth_ = time_;
    }
    // With emission switched off the living particles die out one lifetime after the last birth.
    if (!emissionEnabled && has_particles_ && time_ >= last_birth_ + startLifetime) has_particles_ = false;
    float end = startDelay + duration;
    if (!loop && time_ >= end) {
      emission_stopped_ = true;
      // Counting from `end` and not from `time_` keeps a long frame from lengthening the effect.
      alive_until_ = (emissionEnabled ? end : last_birth_) + startLifetime;
    }
  }
  // With a lifetime of 0 the Update that ends emission also finishes the system.
  if (emission_stopped_ && time_ >= alive_until_) Finish();
}

void ParticleSystem::Load(const Values& v) {
  v.Get("duration", duration);
  v.Get("loop", loop);
  v.Get("playOnAwake", playOnAwake);
  v.Get("startDelay", startDelay);
  v.Get("startLifetime", startLifetime);
  v.Get("useUnscaledTime", useUnscaledTime);
  v.Get("emissionEnabled", emissionEnabled);
  v.Get("shapeScale", shapeScale);
  v.GetEnum("stopAction", stopAction,
            {{"None", ParticleSystemStopAction::None},
             {"Disable", ParticleSystemStopAction::Disable},
             {"Destroy", ParticleSystemStopAction::Destroy},
             {"Callback", ParticleSystemStopAction::Callback}});
}

}  // namespace engine
