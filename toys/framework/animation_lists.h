#pragma once

#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/animation/animation_list_base.h"
#include "shell/animation/spine_ani.h"
#include "shell/animation/spine_track.h"

// The named animation sets of the toys and of the football gnome. Each `Init` makes a driver over its
// skeleton (kept in `actions`), binds every reference on track 0 in the order declared and returns the
// driver; the toys' sets also keep track 0 as `TrackMovement`. A reference not configured names the
// animation of the same name in the skeleton's data. Content fields: the skeleton field and the references
// (the animation's name + "Ref").

/// The skateboard's set.
class AnimationListSkate : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::AnimationReference IdleRef, RideLeftRef, RideRightRef;
  SpineAni Idle, RideLeft, RideRight;
  SpineTrack* TrackMovement = nullptr;

  SpineAnimationsController* Init() override;
  void Load(const engine::Values& values) override;
};

/// The toilet's set.
class AnimationListToilet : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::AnimationReference IdleRef, OpenRef, OpenIdleRef, CloseRef, CloseIdleRef;
  SpineAni Idle, Open, OpenIdle, Close, CloseIdle;
  SpineTrack* TrackMovement = nullptr;

  SpineAnimationsController* Init() override;
  void Load(const engine::Values& values) override;
};

/// The treadmill's set.
class AnimationListTreadmill : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::AnimationReference IdleRef, RunNormalRef, RunCrazyRef;
  SpineAni Idle, RunNormal, RunCrazy;
  SpineTrack* TrackMovement = nullptr;

  SpineAnimationsController* Init() override;
  void Load(const engine::Values& values) override;
};

/// The football gnome's set (no movement track). Content references: "runLeftRef", "runRightRef",
/// "jumpRightRef", "jumpLeftRef".
class GnomeAnimationsList : public AnimationListBase {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::AnimationReference runLeftRef, runRightRef, jumpRightRef, jumpLeftRef;
  SpineAni RunLeft, RunRight, JumpRight, JumpLeft;

  SpineAnimationsController* Init() override;
  void Load(const engine::Values& values) override;
};
