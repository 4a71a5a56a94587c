/*
 * Builds the pet's animation driver and binds the ball animations to it; Load has to run before
 * Init, which fills in whichever references content left unset.
 */
#include "house/pets/animal_controller.h"

#include "engine/content.h"
#include "house/pets/animal_animations_list.h"

SpineAnimationsController* AnimalController::Init() {
  actions = std::make_unique<SpineAnimationsController>(skeletonAnimation.get());
  controller = actions.get();
  std::string data = skeletonAnimation ? skeletonAnimation->skeletonDataAsset : std::string();
// Only a reference that tests false is filled in, so a configured one survives. Left unset,
// MinigameBallThrowLeftRef becomes the animation "MinigameBallThrowLeft" of this skeleton's data.
#define PAWLINGS_BIND_BALL_ANIMATION(name)                                 \
  if (!name##Ref) name##Ref = engine::AnimationReference(data, #name);     \
  name = controller->AddRef(name##Ref, 0);
  PAWLINGS_BALL_ANIMATIONS(PAWLINGS_BIND_BALL_ANIMATION)
#undef PAWLINGS_BIND_BALL_ANIMATION
  return controller;
}

SpineAni AnimalController::GetRandomAni(const std::vector<SpineAni>& list) {
  return AnimalAnimationsList::GetRandomAni(list);
}

SpineAni AnimalController::GetAnimByDirection(Direction dir) const {
  if (dir == Direction::Right) return GetRandomAni(directionRightAnim);
  if (dir == Direction::Left) return GetRandomAni(directionLeftAnim);
  // Direction has no third enumerator, so only a value cast from some other number gets here.
  return {};
}

SpineAni AnimalController::GetResponseAnimByDirection(Direction dir) const {
  if (dir == Direction::Right) return GetRandomAni(directionRightResponse);
  if (dir == Direction::Left) return GetRandomAni(directionLeftResponse);
  return {};
}

void AnimalController::Load(const engine::Values& v) {
  v.Get("skeletonAnimation", skeletonAnimation);
// MinigameBallHoldLeft is read from the key "MinigameBallHoldLeftRef".
#define PAWLINGS_LOAD_BALL_ANIMATION(name) v.Get(#name "Ref", name##Ref);
  PAWLINGS_BALL_ANIMATIONS(PAWLINGS_LOAD_BALL_ANIMATION)
#undef PAWLINGS_LOAD_BALL_ANIMATION
}
