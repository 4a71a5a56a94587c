#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/routine.h"

/// Plays a set of particle effects together or one after another.
class ParticleController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  float delayBetweenActivation = 0.3f;

  void PlayParticlesAtOnce();
  /// The i-th effect plays i x `delayBetweenActivation` seconds of game time from now.
  void PlayParticlesWithDelay();

  void Load(const engine::Values& values) override;

 private:
  engine::Routine PlayAfter(engine::Ref<engine::ParticleSystem> p, float delay);
};
