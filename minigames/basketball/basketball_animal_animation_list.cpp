/*
 * Builds the pet's animation set: each reference is bound to a track of a new
 * SpineAnimationsController, and the results are kept in the fields the pet plays from. Load only
 * takes the references given by content; Init supplies the rest, binds them and hands out the
 * controller, which this list goes on owning.
 */
#include "minigames/basketball/basketball_animal_animation_list.h"

#include <memory>
#include <string>

#include "engine/content.h"

namespace {

SpineAni Bind(SpineAnimationsController& c, engine::AnimationReference& ref, const engine::SkeletonAnimation* skeleton,
              const char* name, int track) {
  // A reference from content wins; an unset one is built from the skeleton's asset and the default
  // name, and stays in the field for later calls.
  if (!ref) ref = engine::AnimationReference(skeleton ? skeleton->skeletonDataAsset : std::string(), name);
  return c.AddRef(ref, track);
}

}  // namespace

SpineAnimationsController* BasketballAnimalAnimationList::Init() {
  // A second call destroys the earlier controller, so pointers handed out before it no longer
  // hold.
  actions = std::make_unique<SpineAnimationsController>(skeleton.get());
  SpineAnimationsController& c = *actions;
  const engine::SkeletonAnimation* s = skeleton.get();
  Idle = Bind(c, IdleRef, s, "Idle", 0);
  RideLeft = Bind(c, IdleLeftRef, s, "IdleLeft", 0);
  RideRight = Bind(c, IdleRightRef, s, "IdleRight", 0);
  InTheAir = Bind(c, InAirRef, s, "InTheAir", 0);
  Squat = Bind(c, SquatRef, s, "Squat", 0);
  WalkLeft = Bind(c, WalkLeftRef, s, "WalkLeft", 0);
  WalkRight = Bind(c, WalkRightRef, s, "WalkRight", 0);
  // Movement lies on track 0 and emotions on track 1, so an emotion can play over a walk or an
  // idle.
  TrackMovement = c.GetTrack(0);
  Happy = Bind(c, HappyRef, s, "Happy", 1);
  Surprise = Bind(c, SurpriseRef, s, "Surprise", 1);
  Sad = Bind(c, SadRef, s, "Sad", 1);
  Neutral = Bind(c, NeutralRef, s, "Neutral", 1);
  Nod = Bind(c, NodRef, s, "Nod", 1);
  HeadShake = Bind(c, HeadShakeRef, s, "HeadShake", 1);
  RunRight = Bind(c, RunRightRef, s, "RunRight", 0);
  TrackEmotion = c.GetTrack(1);
  // Filled after the three bindings because it takes their values; Surprise and Sad stay out of
  // the random choice.
  emotionAni = {Nod, HeadShake, Happy};
  isInitialized = true;
  return actions.get();
}

void BasketballAnimalAnimationList::Load(const engine::Values& v) {
  v.Get("skeleton", skeleton);
  v.Get("IdleRef", IdleRef);
  v.Get("IdleLeftRef", IdleLeftRef);
  v.Get("IdleRightRef", IdleRightRef);
  v.Get("InAirRef", InAirRef);
  v.Get("SquatRef", SquatRef);
  v.Get("WalkLeftRef", WalkLeftRef);
  v.Get("WalkRightRef", WalkRightRef);
  v.Get("HappyRef", HappyRef);
  v.Get("SurpriseRef", SurpriseRef);
  v.Get("SadRef", SadRef);
  v.Get("NeutralRef", NeutralRef);
  v.Get("NodRef", NodRef);
  v.Get("HeadShakeRef", HeadShakeRef);
  v.Get("RunRightRef", RunRightRef);
}
