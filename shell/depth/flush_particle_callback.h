#pragma once

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"

/// Lets the toilet flush again once its flush effect has played out: when it starts it asks the particle
/// system to report its stop, and on that report it calls the toilet's `EnableFlushing`.
///
/// Content fields: "toilet" (the toilet toy's object), "particles" (the flush effect; the object's own when
/// not set).
class FlushParticleCallback : public engine::Component {
 public:
  engine::Ref<engine::GameObject> toilet;
  engine::Ref<engine::ParticleSystem> particles;

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnParticleSystemStopped();
  engine::Ref<engine::ParticleSystem> subscribed_;
  int token_ = 0;
};
