/*
 * Turns the configured or default animation references of four sets into playable `SpineAni`
 * handles. `Load` stores the skeleton and the references; `Init` then builds a driver over that
 * skeleton and passes each reference through `Bind`, which fills the gaps by name and registers
 * the result on track 0. The handles are meant for the driver held in `actions`, so `Init` has to
 * run after `Load` and before anything is played.
 */
#include "toys/framework/animation_lists.h"

#include <memory>
#include <string>

#include "engine/content.h"

namespace {

/// Binds `ref` (or, when not configured, the animation called `name` in the skeleton's data) on track 0.
SpineAni Bind(SpineAnimationsController& c, engine::AnimationReference& ref, const engine::SkeletonAnimation* skeleton,
              const char* name) {
  // `ref` is the set's own field, so the default is stored there and a later `Init` finds it
  // already filled. Without a skeleton the default carries an empty asset name.
  if (!ref) ref = engine::AnimationReference(skeleton ? skeleton->skeletonDataAsset : std::string(), name);
  return c.AddRef(ref, 0);
}

}  // namespace

// Pastes "Ref" onto the field's name to find its reference: `Idle` reads `IdleRef`. It expects
// members called `actions` and `skeleton` in the class that uses it.
#define PAWLINGS_BIND(field, name) field = Bind(*actions, field##Ref, skeleton.get(), name)

SpineAnimationsController* AnimationListSkate::Init() {
  // A second `Init` replaces the driver, so a driver or track pointer taken from an earlier call
  // must not be used afterwards.
  actions = std::make_unique<SpineAnimationsController>(skeleton.get());
  PAWLINGS_BIND(Idle, "Idle");
  PAWLINGS_BIND(RideLeft, "RideLeft");
  PAWLINGS_BIND(RideRight, "RideRight");
  TrackMovement = actions->GetTrack(0);
  return actions.get();
}

void AnimationListSkate::Load(const engine::Values& v) {
  v.Get("skeleton", skeleton);
  v.Get("IdleRef", IdleRef);
  v.Get("RideLeftRef", RideLeftRef);
  v.Get("RideRightRef", RideRightRef);
}

SpineAnimationsController* AnimationListToilet::Init() {
  actions = std::make_unique<SpineAnimationsController>(skeleton.get());
  PAWLINGS_BIND(Idle, "Idle");
  PAWLINGS_BIND(Open, "Open");
  PAWLINGS_BIND(OpenIdle, "OpenIdle");
  PAWLINGS_BIND(Close, "Close");
  PAWLINGS_BIND(CloseIdle, "CloseIdle");
  TrackMovement = actions->GetTrack(0);
  return actions.get();
}

void AnimationListToilet::Load(const engine::Values& v) {
  v.Get("skeleton", skeleton);
  v.Get("IdleRef", IdleRef);
  v.Get("OpenRef", OpenRef);
  v.Get("OpenIdleRef", OpenIdleRef);
  v.Get("CloseRef", CloseRef);
  v.Get("CloseIdleRef", CloseIdleRef);
}

SpineAnimationsController* AnimationListTreadmill::Init() {
  actions = std::make_unique<SpineAnimationsController>(skeleton.get());
  PAWLINGS_BIND(Idle, "Idle");
  PAWLINGS_BIND(RunNormal, "RunNormal");
  PAWLINGS_BIND(RunCrazy, "RunCrazy");
  TrackMovement = actions->GetTrack(0);
  return actions.get();
}

void AnimationListTreadmill::Load(const engine::Values& v) {
  v.Get("skeleton", skeleton);
  v.Get("IdleRef", IdleRef);
  v.Get("RunNormalRef", RunNormalRef);
  v.Get("RunCrazyRef", RunCrazyRef);
}

#undef PAWLINGS_BIND

SpineAnimationsController* GnomeAnimationsList::Init() {
  actions = std::make_unique<SpineAnimationsController>(skeletonAnimation.get());
  const engine::SkeletonAnimation* s = skeletonAnimation.get();
  // `Bind` is called directly because the references here begin with a lower-case letter and the
  // skeleton field has another name; the macro would look for `RunLeftRef` and `skeleton`.
  RunLeft = Bind(*actions, runLeftRef, s, "RunLeft");
  RunRight = Bind(*actions, runRightRef, s, "RunRight");
  JumpRight = Bind(*actions, jumpRightRef, s, "JumpRight");
  JumpLeft = Bind(*actions, jumpLeftRef, s, "JumpLeft");
  return actions.get();
}

void GnomeAnimationsList::Load(const engine::Values& v) {
  v.Get("skeletonAnimation", skeletonAnimation);
  v.Get("runLeftRef", runLeftRef);
  v.Get("runRightRef", runRightRef);
  v.Get("jumpRightRef", jumpRightRef);
  v.Get("jumpLeftRef", jumpLeftRef);
}
