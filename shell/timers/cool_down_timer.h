#pragma once

#include <limits>

#include "engine/game_object.h"
#include "engine/ref.h"

enum class TimerState { None = 0, Counting = 1, Completed = 2 };

/// A pet's short cooldown (game time) against the object it has just left, so that it does not jump
/// straight back in. While it runs it blocks toys of the same `ToyType`, every bed when it is against a
/// bed, every ball pit when against a ball pit and every toy box when against a toy box; every other
/// object is free. Toys start it with the default length (`time`, 2.5 s), beds with 60 s.
///
/// Content field: "time".
class CoolDownTimer : public engine::Component {
 public:
  /// Seconds of a cooldown started without a length of its own.
  float time = 2.5f;
  /// Seconds run.
  float timer = 0;
  /// Seconds of the running cooldown.
  float assignedTime = 0;
  TimerState state = TimerState::None;
  /// The object that the cooldown is against, or empty.
  engine::Ref<engine::GameObject> timerObject;

  /// Starts a cooldown against `obj` for `customTimeValue` seconds, or for `time` when that is not a number.
  void StartTimer(engine::GameObject* obj, float customTimeValue = std::numeric_limits<float>::quiet_NaN());
  /// Ends the cooldown at once.
  void Complete();
  void Reset();
  /// Whether the pet may use `obj` now.
  bool IsCoolDownCompleteForObject(const engine::GameObject* obj) const;

  void Load(const engine::Values& values) override;
  void Update() override;
};
