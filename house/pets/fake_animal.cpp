/*
 * Dresses a skeleton in a pet's skin, idles it, plays reactions while isInteracting is set, and
 * asks the toy to begin removal on a swipe. ActivateWithData has to come first, as it creates the
 * driver and binds the animations. A non-null trackEntry marks a running reaction; its Complete
 * event raises repeatCounter, which Update compares with repeatCount to return to the idle.
 */
#include "house/pets/fake_animal.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "house/catalogue/animal_data.h"
#include "shell/house_objects.h"

void FakeAnimal::Load(const engine::Values& v) {
  v.Get("myCollider", myCollider);
  v.Get("spineObj", spineObj);
  v.Get("toy", toy);
  v.Get("animsRef", animsRef);
  v.Get("idleAnimsRef", idleAnimsRef);
  v.Get("repeatCount", repeatCount);
}

void FakeAnimal::ActivateWithData(const IPetIdentity* animal) {
  isInteracting = false;
  const AnimalData* identity = animal ? animal->identity() : nullptr;
  if (!identity) engine::Log::Warning("FakeAnimal::ActivateWithData: no pet to show");
  if (spineObj && spineObj->skeleton() && identity) {
    spineObj->skeleton()->SetSkin(AnimalKindName(identity->type));
    spineObj->skeleton()->SetSlotsToSetupPose();
    spineObj->ApplyState();
  }
  if (!animController) animController = std::make_unique<SpineAnimationsController>(spineObj.get());
  // Binding happens once; a later activation changes the skin but keeps these animations.
  if (!bound_) {
    bound_ = true;
    anims = animController->AddRef(animsRef, 0);
    idleAnims = animController->AddRef(idleAnimsRef, 0);
  }
  PlayAnimation(AnimationDirection::None);
}

void FakeAnimal::PlayIdleAnimations() {
  if (!animController || idleAnims.empty()) return;
  animController->PlayAni(idleAnims[0], true);
}

void FakeAnimal::PlayAnimation(AnimationDirection dir) {
  if (!isInteracting) {
    PlayIdleAnimations();
    return;
  }
  // A running reaction is not interrupted, and a request made meanwhile is dropped, not queued.
  if (trackEntry || !animController) return;
  if (dir == AnimationDirection::None) {
    if (anims.empty()) return;
    trackEntry = animController->PlayAni(anims[engine::Random::Range(0, static_cast<int>(anims.size()))], true);
    repeatCount = engine::Random::Range(1, 3);
    repeatCounter = 0;
  } else {
    // A direction of value 1 plays anims[0]; a value of 0 would wrap to a huge index and fail the
    // check below.
    size_t index = static_cast<size_t>(dir) - 1;
    if (index >= anims.size()) return;
    trackEntry = animController->PlayAni(anims[index], false);
    // A side's reaction plays once: it ends at its first completion, whatever the last random one counted.
    repeatCount = 1;
    repeatCounter = 0;
  }
  Watch(trackEntry);
}

void FakeAnimal::Watch(const engine::TrackEntryPtr& entry) {
  // Drops the previous subscription first, so an older entry can no longer raise the counter.
  completed_.Reset();
  if (entry) completed_ = entry->Complete.Subscribe([this](engine::TrackEntry*) { ++repeatCounter; });
}

void FakeAnimal::OnTouch(const PipTouchPtr& t) { touch = t; }

void FakeAnimal::Update() {
  if (trackEntry && repeatCounter >= repeatCount) {
    // Must be cleared before PlayAnimation, or None would start another random reaction instead of
    // the idle.
    isInteracting = false;
    trackEntry = nullptr;
    completed_.Reset();
    PlayAnimation(AnimationDirection::None);
  }
  if (touch && touch->active && touch->gesture == TouchGesture::Swipe) {
    if (auto* ride = dynamic_cast<IToyBase*>(toy.get())) ride->BeginRemove();
    // Forgetting the touch keeps one swipe from calling BeginRemove on every frame.
    touch = nullptr;
  }
}
