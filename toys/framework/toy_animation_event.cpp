/*
 * Passes the keyframe events of the skateboard's sprite on to the board, its rider and the sound
 * player. `Start` finds the board and subscribes one handler per event name; from then on the
 * animator drives the object. Two counters are only recorded here, for the board to read, and stay
 * as they are until `Reset`.
 */
#include "toys/framework/toy_animation_event.h"

#include "engine/animator.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"
#include "toys/framework/animation_lists.h"
#include "toys/framework/toy_skate.h"

void ToyAnimationEventSkate::Start() {
  Reset();
  skate = gameObject()->GetComponentInParent<ToySkate>();
  // Old subscriptions are dropped before new ones are added, so that a repeated start does not
  // leave two handlers per event.
  events_.clear();
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
    auto on = [&](const char* name, auto fn) {
      // `fn` is captured by value because the handler outlives `Start`, and the subscription is
      // kept in `events_` for as long as the handler is wanted.
      events_.push_back(animator->RegisterEvent(name, [this, fn](const engine::AnimatorEvent& e) { fn(e); }));
    };
    on("Reset", [this](const engine::AnimatorEvent&) { Reset(); });
    on("ChangeWheelDirection", [this](const engine::AnimatorEvent& e) { ChangeWheelDirection(e.intParameter); });
    on("ResetTrickNumber", [this](const engine::AnimatorEvent&) { ResetTrickNumber(); });
    on("EndAnimationCompleted", [this](const engine::AnimatorEvent&) { EndAnimationCompleted(); });
    on("BeginInAirAnim", [this](const engine::AnimatorEvent&) { BeginInAirAnim(); });
    on("EndInAirAnim", [this](const engine::AnimatorEvent&) { EndInAirAnim(); });
    on("IdleCycleCompleted", [this](const engine::AnimatorEvent&) { IdleCycleCompleted(); });
  }
}

void ToyAnimationEventSkate::Reset() {
  isCycleCompleted = false;
  cyclesCompleted = 0;
}

void ToyAnimationEventSkate::ChangeWheelDirection(int direction) {
  // Exactly -1 means left; 0 and 1 both turn right.
  bool left = direction == -1;
  // Comes before the check for a board, so the wheels are heard even when no `ToySkate` was found.
  if (auto* player = SoundController::instance())
    player->PlaySound(Sounds::SkateboardRide, 1, true, transform()->position().x, RIDE_SOUND_DELAY);
  if (!skate) return;
  // `actions` is empty until the set's `Init` has run; until then the board's turn is skipped
  // while the rider's still plays.
  if (AnimationListSkate* list = skate->skateAnimations(); list && list->actions)
    list->actions->PlayAni(left ? list->RideLeft : list->RideRight, false);
  if (AnimalBehaviour* rider = skate->skateRider(); rider && rider->animList)
    rider->PlayAnimationOneShot(left ? rider->animList->IdleLeft : rider->animList->IdleRight);
}

void ToyAnimationEventSkate::ResetTrickNumber() {
  if (!skate) return;
  skate->SetCurrentTrick(0);
  // Reads the number back from the board, so the animator receives what the board actually holds.
  if (engine::Animator* animator = skate->trickAnimator()) animator->SetInteger("trickNum", skate->currentTrick());
}

void ToyAnimationEventSkate::EndAnimationCompleted() { isCycleCompleted = true; }

void ToyAnimationEventSkate::BeginInAirAnim() {
  AnimalBehaviour* rider = skate ? skate->skateRider() : nullptr;
  if (!rider || !rider->animList) return;
  // The two loops run side by side, body and face, and `EndInAirAnim` has to replace both.
  rider->PlayAnimation(rider->animList->InTheAir, true);
  rider->PlayAnimation(rider->animList->Surprise, true);
}

void ToyAnimationEventSkate::EndInAirAnim() {
  AnimalBehaviour* rider = skate ? skate->skateRider() : nullptr;
  if (!rider || !rider->animList) return;
  rider->PlayAnimation(rider->animList->Idle, true);
  rider->PlayAnimation(rider->animList->ToungeOut, true);
}

void ToyAnimationEventSkate::IdleCycleCompleted() { ++cyclesCompleted; }
