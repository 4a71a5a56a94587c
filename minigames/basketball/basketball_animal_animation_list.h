#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/animation/animation_list_base.h"
#include "shell/animation/spine_ani.h"
#include "shell/animation/spine_track.h"

/// A basketball pet's animation set: the movements on track 0 (`TrackMovement`), the emotions on track 1
/// (`TrackEmotion`); `emotionAni` holds the three emotions a pet shows as it reaches its spot. It is ready
/// once it has started; the pet builds it (`Init`) on its next frame step. A reference not configured names
/// the skeleton's animation of the built animation's name ("InAirRef" names "InTheAir", "IdleLeftRef"
/// "IdleLeft", "IdleRightRef" "IdleRight").
///
/// Content fields: "skeleton" and the references (the animation's name + "Ref").
class BasketballAnimalAnimationList : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::AnimationReference IdleRef, IdleLeftRef, IdleRightRef, InAirRef, SquatRef, WalkLeftRef, WalkRightRef, HappyRef,
      SurpriseRef, SadRef, NeutralRef, NodRef, HeadShakeRef, RunRightRef;
  SpineAni Idle, RideLeft, RideRight, InTheAir, Squat, WalkLeft, WalkRight, Happy, Surprise, Sad, Neutral, Nod,
      HeadShake, RunRight;
  SpineTrack* TrackMovement = nullptr;
  SpineTrack* TrackEmotion = nullptr;
  bool isReady = false;
  bool isInitialized = false;
  /// Nod, HeadShake and Happy.
  std::vector<SpineAni> emotionAni;

  SpineAnimationsController* Init() override;
  void Load(const engine::Values& values) override;
  void Start() override { isReady = true; }
};
