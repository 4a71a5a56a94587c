#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/ui_action.h"
#include "toys/christmas/decoration_box.h"

/// One door of the advent calendar popup, for day `day` (1 to 24); its object is named "day" + `day`.
/// Behind it lie decorations, each named by the decimal number of its kind. A door opens once ever: from
/// its day on in December, or any day in January (`ChristmasEventDates::IsDoorOpenable`). Opening saves
/// the door and the collected counts at once, then, once the door's "click" animation has played, sends
/// the decorations flying into their box slots.
///
/// Content fields: "day", "decorationInsideTransform", "decorationBox", "rewardMovementTransform"
/// (objects), "openSound", "lockedSound", "rewardSound" (clips), "skeleton" (the door's animation). The
/// door's parent carries the audio source. Its button calls "OnClick" by name.
class CalendarPanel : public engine::Component, public engine::IUIActionTarget {
 public:
  /// Seconds a decoration flies from behind the door to its box slot.
  static constexpr float REWARD_FLIGHT_SECONDS = 1.5f;

  int day = 1;
  std::vector<engine::Ref<engine::GameObject>> decorationsInside;
  engine::Ref<engine::GameObject> decorationInsideTransform;
  engine::Ref<DecorationBox> decorationBox;
  engine::Ref<engine::GameObject> rewardMovementTransform;
  engine::AudioClip openSound;
  engine::AudioClip lockedSound;
  engine::AudioClip rewardSound;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  bool rewardGiven = false;

  bool IsOpenable() const;
  /// Reads the door's saved state: an opened door shows open with nothing behind it; a closed one that
  /// may open shows "ready".
  void Init();
  /// Nothing once opened; an openable door opens ("click", `openSound`) and gives its decorations; a
  /// locked one plays "locked" and `lockedSound`.
  void OnClick();

  void Start() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  engine::Routine MoveToPlaceAfterAnimation(engine::TrackEntryPtr click);
  void PlayOnParent(const engine::AudioClip& clip);
  void ShowSkeleton(bool shown);
};
