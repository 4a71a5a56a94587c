#pragma once

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

/// What a particle system does once it has stopped and its last particle is gone.
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

/// A particle effect without rendering: it keeps only the timing that game code can observe. Playing, it
/// emits for `duration` seconds (for ever when `loop`), after `startDelay`; once it stops emitting, its
/// particles live on for `startLifetime` seconds, after which it has stopped: `isPlaying` turns false,
/// `stopped` is raised and the stop action runs. Time is game time unless `useUnscaledTime` is set.
///
/// The emission switch and the emitter shape's scale are kept as set (nothing is drawn): with emission
/// switched off a playing system makes no new particles: those alive die one lifetime after the last
/// frame that made any, and a system stopped after that stops at once.
///
/// Content fields: "duration", "loop", "playOnAwake", "startDelay", "startLifetime", "useUnscaledTime",
/// "stopAction" ("None", "Disable", "Destroy", "Callback"), "emissionEnabled", "shapeScale".
class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 5;
  bool useUnscaledTime = false;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  /// Whether the emission module makes particles while the system plays.
  bool emissionEnabled = true;
  /// The scale of the emitter's shape (where particles are born).
  Vector3 shapeScale{1, 1, 1};

  /// Raised when the system has stopped (its last particle died or it was cleared).
  Event<ParticleSystem*> stopped;

  /// Starts (or restarts, when stopped) the effect; with `withChildren` also every particle system below.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes the living particles; a system that is no longer emitting stops at once.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  /// Seconds into the current play (delay included).
  float time() const { return time_; }
  /// Times `Play` started it from stopped.
  int playCount() const { return play_count_; }

  void Load(const Values& values) override;
  void OnEnable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForEach(bool withChildren, F f);
  void Finish();

  State state_ = State::Stopped;
  float time_ = 0;
  float alive_until_ = 0;     // play time at which the last particle dies, once emission has ended
  bool emission_stopped_ = false;
  bool has_particles_ = false;
  float last_birth_ = 0;      // play time of the last frame that made particles
  int play_count_ = 0;
};

}  // namespace engine
