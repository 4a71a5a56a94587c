/*
 * Binds a grown pet's animations to their tracks and draws random gestures from them. Init builds
 * the driver, binds each entry of the animation table, then fills the gesture lists and picks up
 * the three tracks. The direction getters draw from those lists, so before Init they return an
 * empty animation. Load brings in the skeleton and the configured references, which Init
 * completes.
 */
#include "house/pets/animal_animations_list.h"

#include "engine/content.h"
#include "engine/random.h"

SpineAnimationsController* AnimalAnimationsList::Init() {
  actions = std::make_unique<SpineAnimationsController>(skeletonAnimation.get());
  SpineAnimationsController* c = actions.get();
  std::string data = skeletonAnimation ? skeletonAnimation->skeletonDataAsset : std::string();
#define PAWLINGS_BIND_ANIMAL_ANIMATION(name, track)                                       \
  if (!name##Ref) name##Ref = engine::AnimationReference(data, #name);                    \
  name = c->AddRef(name##Ref, track);
  PAWLINGS_ANIMAL_ANIMATIONS(PAWLINGS_BIND_ANIMAL_ANIMATION)
#undef PAWLINGS_BIND_ANIMAL_ANIMATION

  actionClickEmotions = {InLove, Happy, Surprise};
  // The lists store copies of the bound animations, so they are filled after the binding above;
  // earlier they would hold unbound ones.
  actionOnCollisionEmotions = {Happy, Surprise, EyesClose, TongueEyes};
  actionCommunicationEmotions = {InLove, Talk, Surprise, Neutral, Happy, Sad, ToungeOut, TongueEyes};
  directionRightAnim = {NodRight, FawnRight, IdleRight, WaveRight, HeadShakeRight};
  directionLeftAnim = {NodLeft, FawnLeft, IdleLeft, WaveLeft, HeadShakeLeft};
  directionRightResponse = {NodRight, IdleRight, HeadShakeRight};
  directionLeftResponse = {NodLeft, IdleLeft, HeadShakeLeft};

  TrackMovement = c->GetTrack(0);
  TrackEmotion = c->GetTrack(1);
  TrackEat = c->GetTrack(2);
  return c;
}

SpineAni AnimalAnimationsList::GetRandomAni(const std::vector<SpineAni>& list) {
  if (list.empty()) return {};
  // The size itself is passed as the upper end because the draw excludes it: three entries give
  // index 0, 1 or 2.
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

SpineAni AnimalAnimationsList::GetAnimByDirection(Direction dir) const {
  if (dir == Direction::Right) return GetRandomAni(directionRightAnim);
  if (dir == Direction::Left) return GetRandomAni(directionLeftAnim);
  return {};
}

SpineAni AnimalAnimationsList::GetResponseAnimByDirection(Direction dir) const {
  if (dir == Direction::Right) return GetRandomAni(directionRightResponse);
  if (dir == Direction::Left) return GetRandomAni(directionLeftResponse);
  return {};
}

void AnimalAnimationsList::Load(const engine::Values& v) {
  v.Get("skeletonAnimation", skeletonAnimation);
#define PAWLINGS_LOAD_ANIMAL_ANIMATION(name, track) v.Get(#name "Ref", name##Ref);
  PAWLINGS_ANIMAL_ANIMATIONS(PAWLINGS_LOAD_ANIMAL_ANIMATION)
#undef PAWLINGS_LOAD_ANIMAL_ANIMATION
}
