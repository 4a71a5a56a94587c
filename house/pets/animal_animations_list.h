#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/pets/animal_dialog.h"
#include "shell/animation/animation_list_base.h"
#include "shell/animation/spine_ani.h"
#include "shell/animation/spine_track.h"

// Every animation of a grown pet with the track it plays on: 0 movement, 1 emotion, 2 eating.
#define PAWLINGS_ANIMAL_ANIMATIONS(X)                                                                          \
  X(Chew, 1) X(EyesClose, 1) X(Happy, 1) X(InLove, 1) X(Neutral, 1) X(Sad, 1) X(Surprise, 1) X(Talk, 1)       \
  X(ToungeOut, 1) X(TongueEyes, 1)                                                                             \
  X(Eat, 2) X(EatEnd, 2) X(EatStart, 2)                                                                        \
  X(FawnLeft, 0) X(FawnRight, 0) X(HeadShake, 0) X(HeadShakeLeft, 0) X(HeadShakeRight, 0) X(Idle, 0)          \
  X(IdleLeft, 0) X(IdleRight, 0) X(InTheAir, 0) X(Lay, 0) X(LookAround, 0) X(Nod, 0) X(NodLeft, 0)            \
  X(NodRight, 0) X(Squat, 0) X(Walk, 0) X(WalkLeft, 0) X(WalkRight, 0) X(Wave, 0) X(WaveLeft, 0)              \
  X(WaveRight, 0) X(GalopRun, 0) X(RunRight, 0) X(RunLeft, 0) X(PlayRight, 0) X(PlayLeft, 0)                  \
  X(WateringLeft, 0) X(WateringRight, 0) X(EatBlueberryLeft, 0) X(EatBlueberryRight, 0) X(EatPeaLeft, 0)      \
  X(EatPeaRight, 0) X(EatPumpkinLeft, 0) X(EatPumpkinRight, 0) X(SwimRight, 0) X(SwimLeft, 0)                 \
  X(SquatRight, 0) X(SquatLeft, 0) X(GardeningLeft, 0) X(GardeningRight, 0) X(skateRight, 0) X(skateLeft, 0)  \
  X(SowCarrotLeft, 0) X(SowBeetLeft, 0) X(SowBroccoliLeft, 0) X(SowStrawberryLeft, 0) X(SowPepperLeft, 0)     \
  X(SowTomatoLeft, 0) X(EatBeet, 0) X(EatBellPepper, 0) X(EatBroccoli, 0) X(EatCarrot, 0) X(EatStarberry, 0)  \
  X(EatTomato, 0) X(EatGrapes, 0) X(EatPineapple, 0) X(EatWatermelon, 0) X(SlingshotBallMake, 0)              \
  X(SlingshotBallStart, 0) X(SlingshotBallHold, 0) X(SlingshotBallShoot, 0) X(MinigameBallHoldRight, 0)

/// A grown pet's animation set: one reference per animation (content field = its name + "Ref"; a
/// reference not configured names the animation of the same name in the pet's skeleton data), the bound
/// animation of each on its track, the three tracks and the seven lists gestures are drawn from.
///
/// Content fields: "skeletonAnimation" and the references.
class AnimalAnimationsList : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

#define PAWLINGS_ANIMAL_ANIMATION_FIELDS(name, track) \
  engine::AnimationReference name##Ref;               \
  SpineAni name;
  PAWLINGS_ANIMAL_ANIMATIONS(PAWLINGS_ANIMAL_ANIMATION_FIELDS)
#undef PAWLINGS_ANIMAL_ANIMATION_FIELDS

  SpineTrack* TrackMovement = nullptr;
  SpineTrack* TrackEmotion = nullptr;
  SpineTrack* TrackEat = nullptr;

  std::vector<SpineAni> actionClickEmotions;
  std::vector<SpineAni> actionOnCollisionEmotions;
  std::vector<SpineAni> actionCommunicationEmotions;
  std::vector<SpineAni> directionRightAnim;
  std::vector<SpineAni> directionLeftAnim;
  std::vector<SpineAni> directionRightResponse;
  std::vector<SpineAni> directionLeftResponse;

  /// Builds the driver on `skeletonAnimation` (kept in `actions`), binds every reference to its track,
  /// fills the lists and takes tracks 0, 1 and 2; returns the driver.
  SpineAnimationsController* Init() override;

  /// One element drawn uniformly; an empty animation for an empty list.
  static SpineAni GetRandomAni(const std::vector<SpineAni>& list);
  /// One element of `directionRightAnim` (`Right`) or `directionLeftAnim` (`Left`); none otherwise.
  SpineAni GetAnimByDirection(Direction dir) const;
  /// The same over `directionRightResponse` and `directionLeftResponse`.
  SpineAni GetResponseAnimByDirection(Direction dir) const;

  void Load(const engine::Values& values) override;
};
