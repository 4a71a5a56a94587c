/*
 * Runs a bath visit on top of the base toy's equip and remove steps, with taps, shower, sponge and
 * bubbles layered over it. Two timers work side by side: the base's `equipedTimer` decides when
 * the pet leaves, and `interactionTimer`, which counts only while `runEndTimer` is set, decides
 * when the shower stops and the pet calms down. `interactable_` is false during a jump and holds
 * off both further jumps and removal. Bubble growth is separate: the sponge or the shower picks a
 * direction and the physics step moves one clock that the skeleton is posed from.
 */
#include "toys/bath/toy_bath.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

void ToyBath::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("showerParticles", showerParticles);
  v.Get("jumpLocation", jumpLocation);
  v.Get("splashParticles", splashParticles);
  v.Get("sponge", sponge);
  v.Get("bubbleMultiplier", bubbleMultiplier);
  v.Get("interactionTimeAfterTouch", interactionTimeAfterTouch);
  v.Get("jumpUpDuration", jumpUpDuration);
  v.Get("jumpDownDuration", jumpDownDuration);
}

void ToyBath::PlayBathSound(Sounds sound) {
  if (SoundController* player = SoundController::instance()) player->PlaySound(sound, 1, true, transform()->position().x);
}

// Null while the pet jumps in or is being removed, which is how the jump coroutines and the bubble
// clock notice that nobody sits in the water.
AnimalBehaviour* ToyBath::SeatedPet() const { return state == ToyState::Equipped ? Rider() : nullptr; }

// --- entering and leaving ---

void ToyBath::Start() {
  // Posed before the sponge is hidden, as the animation comes from the sponge's OnEnable.
  PoseBubbles(0);
  if (sponge) sponge->gameObject()->SetActive(false);
  interactionTimer = interactionTimeAfterTouch;
}

void ToyBath::BeginEquip(engine::GameObject* obj) {
  // The last pet may have left before its bubbles ran out, with the skeleton still its child, so
  // it is fetched back before a new ride.
  ResetBubblesToSponge();
  ToyBase::BeginEquip(obj);
  if (obj) obj->transform()->SetParent(transform(), true);
  StartCoroutine(PlayBathEquipSound(EQUIP_SOUND_DELAY));
}

engine::Routine ToyBath::PlayBathEquipSound(float delay) {
  co_await engine::WaitForSeconds(delay);
  PlayBathSound(Sounds::BathEquip);
}

void ToyBath::EndEquip() {
  // ReturnFromJump gives up without setting this when the pet is gone, so each new ride opens it
  // again.
  interactable_ = true;
  if (sponge) {
    sponge->gameObject()->SetActive(true);
    sponge->ScaleIn();
  }
  ToyBase::EndEquip();
}

void ToyBath::BeginRemove() {
  if (!interactable_) return;  // mid-jump: the ride timer counts again
  if (sponge) {
    // Before hiding the sponge, so that its foam, its washing loop and the finger's hold all end
    // with the visit.
    sponge->ReturnToOrigin(true);
    sponge->gameObject()->SetActive(false);
  }
  ToyBase::BeginRemove();
  runEndTimer = false;
  interactionTimer = interactionTimeAfterTouch;
  if (showerParticles) showerParticles->Stop();
  // The clock runs on this object, so the bubbles keep shrinking on the leaving pet although the
  // sponge is inactive.
  if (sponge) sponge->bubbleState = AnimalBubbleState::Decreasing;
  if (SoundController* player = SoundController::instance()) player->StopLoopSound(Sounds::BathLoop);
  PlayBathSound(Sounds::BathLeave);
}

void ToyBath::EndRemove() {
  if (AnimalBehaviour* pet = Rider()) {
    World* world = World::Instance();
    // Undoes the parenting of BeginEquip; the world pose is kept, so the pet does not shift.
    if (world && world->gameParent()) pet->transform()->SetParent(world->gameParent(), true);
    pet->transform()->SetEulerAngles({0, 0, 0});
    if (auto* bubble = dynamic_cast<MindBubble*>(pet->mindBubble.get()))
      bubble->Show(static_cast<int>(MindBubbleState::Heart), 1.5f, false);
  }
  ToyBase::EndRemove();
}

// --- taps, shower and the countdown ---

void ToyBath::OnTouch(const PipTouchPtr& t) {
  ToyBase::OnTouch(t);
  equipedTimer = 0;
  // No countdown while the finger is down; Update starts it when the touch ends.
  runEndTimer = false;
  interactionTimer = interactionTimeAfterTouch;
  PlayShowerParticles();
  touch = t;
  dragging = true;
  AnimalBehaviour* pet = SeatedPet();
  if (!pet || !interactable_ || !pet->animList) return;
  AnimalAnimationsList* list = pet->animList.get();
  if (!playingHappyAnim) {
    PlayOnRider(list->Happy, true);
    playingHappyAnim = true;
    return;
  }
  // Stays false until OnJumpEnd, about 0.84 s with the default durations (0.37 + 0.47).
  interactable_ = false;
  if (jumpLocation)
    engine::Tweens::Move(pet->transform(), jumpLocation->transform()->position(), jumpUpDuration)
        .SetEase(engine::Ease::OutCubic);
  StartCoroutine(ReturnFromJump());
  PlayOnRider(list->InTheAir, true);
  PlayOnRider(list->Neutral, true);
  playingHappyAnim = false;
}

engine::Routine ToyBath::ReturnFromJump() {
  // With 0.4 s up the wait is 0.37 s, so the fall begins just before the rise would end.
  co_await engine::WaitForSeconds(jumpUpDuration - JUMP_WAIT_LEAD);
  // Looked up again after the wait, because the pet may have left in the meantime.
  AnimalBehaviour* pet = SeatedPet();
  if (!pet) co_return;
  if (toySnapPosition)
    engine::Tweens::Move(pet->transform(), toySnapPosition->transform()->position(), jumpDownDuration)
        .SetEase(engine::Ease::InCubic);
  StartCoroutine(OnJumpEnd());
}

engine::Routine ToyBath::OnJumpEnd() {
  co_await engine::WaitForSeconds(jumpDownDuration - JUMP_WAIT_LEAD);
  if (AnimalBehaviour* pet = SeatedPet(); pet && pet->animList) {
    PlayOnRider(pet->animList->Idle, true);
    // `playingHappyAnim` stays false although Happy plays here, so the next tap starts the cycle
    // with Happy, not with another jump.
    PlayOnRider(pet->animList->Happy, true);
    PlayBathSound(Sounds::WaterSplash);
    for (auto& effect : splashParticles)
      if (effect) effect->Play();
  }
  // Outside the check above, so the bath opens again even when the pet is gone.
  interactable_ = true;
}

void ToyBath::PlayShowerParticles() {
  // Taps repeat while the shower runs; without this check each would start another loop sound.
  if (!showerParticles || showerParticles->isEmitting()) return;
  if (SoundController* player = SoundController::instance())
    player->PlayLoopSound(Sounds::BathLoop, true, transform()->position().x, 1);
  showerParticles->Play();
}

void ToyBath::Update() {
  ToyBase::Update();
  // Runs before the lift is detected below, so the countdown loses its first slice on the frame
  // after the lift.
  InteractionEndCheck();
  if (!dragging) return;
  equipedTimer = 0;  // the pet stays while the finger is down
  if (!touch || touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled) {
    runEndTimer = true;
    dragging = false;
  }
}

void ToyBath::RunIteractionTimer(float timerValue) {
  interactionTimer = timerValue;
  runEndTimer = true;
}

void ToyBath::InteractionEndCheck() {
  if (!runEndTimer) return;
  // Tested before subtracting, so the end comes one frame after the timer reaches zero.
  if (interactionTimer <= 0) {
    runEndTimer = false;
    // Refilled for the next countdown, less any overshoot: -0.01 with 2 s becomes 1.99.
    interactionTimer += interactionTimeAfterTouch;
    OnInteractionEnd();
    return;
  }
  interactionTimer -= static_cast<float>(engine::Time::deltaTime());
}

void ToyBath::OnInteractionEnd() {
  if (showerParticles) showerParticles->Stop();
  if (SoundController* player = SoundController::instance()) player->StopLoopSound(Sounds::BathLoop);
  if (AnimalBehaviour* pet = SeatedPet(); pet && pet->animList) {
    PlayOnRider(pet->animList->Neutral, true);
    PlayOnRider(pet->animList->Idle, true);
  }
}

void ToyBath::ResetInteractionTimer() {
  equipedTimer = 0;
  interactionTimer = interactionTimeAfterTouch;
}

void ToyBath::EndBathBubbles() {
  if (sponge) sponge->bubbleState = AnimalBubbleState::Decreasing;
}

// --- bubbles ---

void ToyBath::ResetBubblesToSponge() {
  if (!sponge || !sponge->skeleton) return;
  engine::Transform* bubbles = sponge->skeleton->transform();
  // The world pose is dropped and the position and scale are set afresh, since OnTriggerStay2D
  // placed the skeleton relative to the pet.
  bubbles->SetParent(sponge->transform(), false);
  bubbles->SetLocalPosition({0, 0, 0});
  bubbles->SetLocalScale({BathSponge::BUBBLE_SCALE, BathSponge::BUBBLE_SCALE, 1});
}

void ToyBath::PoseBubbles(float time) {
  engine::SkeletonAnimation* bubbles = sponge ? sponge->skeleton.get() : nullptr;
  const engine::Animation* animation = sponge ? sponge->GetBubbleAnimation() : nullptr;
  if (!bubbles || !bubbles->skeleton() || !animation) {
    // Called on nearly every physics step, so the warning is given only once.
    if (!bubblesWarned_)
      engine::Log::Warning("ToyBath: " + gameObject()->name() + " has no bubble skeleton or animation; no bubbles show");
    bubblesWarned_ = true;
    return;
  }
  // The pose depends on the clock alone, so growing and shrinking use the same animation read in
  // opposite directions.
  animation->Apply(*bubbles->skeleton(), time, false);
  bubbles->skeleton()->UpdateWorldTransform();
}

void ToyBath::FixedUpdate() {
  if (!sponge) return;
  // With 0.02 s steps and 0.33 this is 0.0066, so the full 2.5 takes 379 steps.
  float step = static_cast<float>(engine::Time::fixedDeltaTime()) * bubbleMultiplier;
  // The shower wins over scrubbing, whatever the sponge has just set.
  if (showerParticles && showerParticles->isEmitting()) sponge->bubbleState = AnimalBubbleState::Decreasing;
  switch (sponge->bubbleState) {
    case AnimalBubbleState::Decreasing:
      bubbleTimer -= step;
      if (bubbleTimer <= 0) {
        if (SeatedPet())
          bubbleTimer = 0;
        else
          ResetBubblesToSponge();
        sponge->bubbleState = AnimalBubbleState::Paused;
        // The pose for the end value is applied on the next step, when the Paused case falls
        // through to PoseBubbles.
        return;
      }
      break;
    case AnimalBubbleState::Increasing:
      bubbleTimer += step;
      if (bubbleTimer >= MAX_BUBBLES) {
        bubbleTimer = MAX_BUBBLES;
        sponge->bubbleState = AnimalBubbleState::Paused;
        return;
      }
      break;
    case AnimalBubbleState::Paused:
      break;
  }
  PoseBubbles(bubbleTimer);
}
