#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"

class ToySkate;

/// Base of the components that receive a toy's keyframe-animation events.
class ToyAnimationEventBase : public engine::Component {};

/// Sits on the skateboard's sprite object and receives the events of its keyframe animation: it
/// registers its operations with the `Animator` of its object when it starts (under their own names) and
/// finds the skateboard (`ToySkate`) among the object's parents. The skateboard reads `cyclesCompleted`
/// and `isCycleCompleted`. Operations without a skateboard or a rider do what they can without them.
class ToyAnimationEventSkate : public ToyAnimationEventBase {
 public:
  /// Delay of the wheel sound after a change of direction.
  static constexpr float RIDE_SOUND_DELAY = 0.25f;

  int cyclesCompleted = 0;
  bool isCycleCompleted = false;
  ToySkate* skate = nullptr;

  void Start() override;
  void Reset();
  /// −1 turns the wheels left, anything else right: the wheel sound 0.25 s late at this object's x, the
  /// board's `RideLeft` or `RideRight` once and the rider's `IdleLeft` or `IdleRight` once.
  void ChangeWheelDirection(int direction);
  /// The skateboard's `currentTrick` and the animator's "trickNum" become 0.
  void ResetTrickNumber();
  void EndAnimationCompleted();
  /// The rider plays `InTheAir` and `Surprise` (both looping).
  void BeginInAirAnim();
  /// The rider plays `Idle` and `ToungeOut` (both looping).
  void EndInAirAnim();
  void IdleCycleCompleted();

 private:
  std::vector<engine::Subscription> events_;
};
