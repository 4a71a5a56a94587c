#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/pets/animal_dialog.h"
#include "shell/animation/animation_list_base.h"
#include "shell/animation/spine_ani.h"

// The bubble shooter's throwing pet's ball animations, all on track 0.
#define PAWLINGS_BALL_ANIMATIONS(X)                                                                           \
  X(MinigameBallAppearLeft) X(MinigameBallAppearRight) X(MinigameBallHoldLeft) X(MinigameBallHoldRight)       \
  X(MinigameBallThrowLeft) X(MinigameBallThrowRight)

/// The animation set of the pet that throws bubbles in the bubble shooter: six ball animations on track 0,
/// bound when the component is created (a reference not configured names the animation of the same name in
/// the skeleton's data). The seven gesture lists exist for the figure's callers; this set fills none.
///
/// Content fields: "skeletonAnimation" and one reference per animation (its name + "Ref").
class AnimalController : public AnimationListBase {
 public:
  /// The driver `Init` built (the same as `actions`).
  SpineAnimationsController* controller = nullptr;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

#define PAWLINGS_BALL_ANIMATION_FIELDS(name) \
  engine::AnimationReference name##Ref;      \
  SpineAni name;
  PAWLINGS_BALL_ANIMATIONS(PAWLINGS_BALL_ANIMATION_FIELDS)
#undef PAWLINGS_BALL_ANIMATION_FIELDS

  std::vector<SpineAni> actionClickEmotions;
  std::vector<SpineAni> actionOnCollisionEmotions;
  std::vector<SpineAni> actionCommunicationEmotions;
  std::vector<SpineAni> directionRightAnim;
  std::vector<SpineAni> directionLeftAnim;
  std::vector<SpineAni> directionRightResponse;
  std::vector<SpineAni> directionLeftResponse;

  /// Builds `controller` on `skeletonAnimation` and binds the six ball animations to track 0.
  SpineAnimationsController* Init() override;

  /// One element drawn uniformly; an empty animation for an empty list.
  static SpineAni GetRandomAni(const std::vector<SpineAni>& list);
  /// One element of `directionRightAnim` (`Right`) or `directionLeftAnim` (`Left`); none otherwise.
  SpineAni GetAnimByDirection(Direction dir) const;
  /// The same over `directionRightResponse` and `directionLeftResponse`.
  SpineAni GetResponseAnimByDirection(Direction dir) const;

  void Load(const engine::Values& values) override;
  void Awake() override { Init(); }
};
