#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// The manager's list a hint belongs to; `HintOther` hints belong to none and never play.
enum class HintType { HintTapEgg = 0, HintTapGift = 1, HintOther = 2 };
enum class HintState { Disable = 0, Enable = 1, Destroy = 2 };

/// A small attention animation on the object it points at (the hint's parent: an egg to tap open, a gift
/// box to open). Once enabled it keeps quiet for `waitTime`, then asks the `HintManager` every
/// `finalRepeatInterval` (`repeatInterval` plus a whole number from −2 to 1, drawn anew each cycle) to
/// play its clip; the manager grants one play at a time, only for objects in view.
///
/// Content fields: "repeatInterval", "waitTime", "animator", "animationClip" (the clip's name), "state",
/// "hintType" (the field `type`: "type" names the component itself in content).
class Hint : public engine::Component {
 public:
  float repeatInterval = 10;
  float finalRepeatInterval = 0;
  float repeatIntervalTimer = 0;
  float waitTime = 5;
  float waitTimer = 0;
  engine::Ref<engine::Animator> animator;
  std::string animationClip;
  HintState state = HintState::Disable;
  HintType type = HintType::HintTapEgg;

  /// Registers with the manager and enables the hint.
  void Enable();
  void Disable();
  /// A non-zero `repeatInterval` draws a new interval from it; a non-zero `waitTime` replaces the quiet
  /// time; the repeat timer starts at the hint's own `repeatInterval` field.
  void Init(HintType type, float repeatInterval, float waitTime);
  void ResetWaitTimer() { waitTimer = 0; }
  /// Restarts the repeat timer with a newly drawn interval.
  void ResetRepeatTimer();
  /// Unregisters and removes the component.
  void DestroyHint();
  /// `repeatInterval` plus a whole number drawn from −2 … 1.
  float DrawInterval(float base) const;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayClip();
};
