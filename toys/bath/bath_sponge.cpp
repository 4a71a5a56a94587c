/*
 * Follows the finger that holds the sponge and turns 2D trigger contacts with its own bath into
 * foam, washing sound and bubble growth. Entering the tub records the touchable in
 * `bathTouchable`, and while that is set the contacts keep the pet in the bath; leaving the tub or
 * an instant return clears it. The sponge only chooses `bubbleState`; the bath reads it on its
 * physics step and moves the bubble clock.
 */
#include "toys/bath/bath_sponge.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/tween.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/touchable.h"
#include "toys/bath/toy_bath.h"

void BathSponge::Load(const engine::Values& v) {
  v.Get("origin", origin);
  v.Get("spongeParticles", spongeParticles);
  v.Get("bath", bath);
  v.Get("animRef", animRef);
  v.Get("skeleton", skeleton);
}

void BathSponge::Awake() { scale_ = transform()->localScale(); }

void BathSponge::OnEnable() { bubblesAnim = animRef ? animRef.animation() : nullptr; }

// --- holding ---

void BathSponge::OnTouch(const PipTouchPtr& t) {
  if (!canInteract || !t) return;
  touch = t;
  hasTouch = true;
  engine::Vector3 p = transform()->position();
  // Keeps the grabbed point under the finger, so the sponge does not jump: grabbed at x 6.8 with
  // its centre at 7, the offset is 0.2 and a finger at 4 puts it at 4.2.
  touchOffset = {p.x - t->pos.x, p.y - t->pos.y, 0};
}

void BathSponge::Update() {
  if (!hasTouch) return;
  if (!touch || touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled) {
    if (spongeParticles) spongeParticles->Stop();
    hasTouch = false;
    touch = nullptr;
    // `bathTouchable` stays set here: the flight carries the sponge off the tub, and the exit
    // contact then ends the washing loop and pauses the bubbles.
    ReturnToOrigin(false);
    return;
  }
  engine::Vector3 p = transform()->position();
  transform()->SetPosition({touch->pos.x + touchOffset.x, touch->pos.y + touchOffset.y, p.z});
}

void BathSponge::ReturnToOrigin(bool instant) {
  if (instant) {
    // A flight still running would go on moving the sponge after it has been placed.
    engine::Tweens::Cancel(gameObject());
    if (origin) transform()->SetPosition(origin->transform()->position());
    hasTouch = false;
    touch = nullptr;
    canInteract = true;
    // Put back mid-scrub (the pet left): the sponge is no longer over the tub.
    if (washing_) StopScrubbing();
    // OnTriggerEnter2D ignores contacts while this is set, so a stale value would block the next
    // bath's scrubbing.
    bathTouchable = nullptr;
    return;
  }
  if (!origin) {
    engine::Log::Warning("BathSponge: " + gameObject()->name() + " has no resting place (origin); it stays where it was let go");
    return;
  }
  // Locked only once a flight is certain, since its completion is what unlocks the sponge again.
  canInteract = false;
  engine::Tweens::Move(transform(), origin->transform()->position(), RETURN_SPEED)
      .SetSpeedBased()
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self = engine::Ref<BathSponge>(this)] {
        if (self) self->EnableInteraction();
      });
}

void BathSponge::ScaleIn() {
  engine::Tweens::Cancel(transform()->gameObject());
  transform()->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(transform(), scale_, SCALE_IN_SPEED).SetSpeedBased().SetEase(engine::Ease::OutElastic);
}

// --- scrubbing ---

Touchable* BathSponge::OwnBathTouchable(engine::Collider2D* other) const {
  if (!other || !bath || !other->gameObject()->CompareTag("Toy")) return nullptr;
  auto* touchable = other->GetComponent<Touchable>();
  if (!touchable || touchable->type != TouchableTypes::Toy) return nullptr;
  // Compared by identity as components, so another bath's tub fails even with the same tag and
  // kind.
  return touchable->toy.get() == static_cast<engine::Component*>(bath.get()) ? touchable : nullptr;
}

void BathSponge::StopScrubbing() {
  if (spongeParticles) spongeParticles->Stop();
  if (SoundController* player = SoundController::instance()) player->StopLoopSound(Sounds::BathWashing);
  washing_ = false;
}

void BathSponge::OnTriggerEnter2D(engine::Collider2D* other) {
  if (bathTouchable) return;
  Touchable* touchable = OwnBathTouchable(other);
  if (!touchable) return;
  // Ends the shower first; while it emits, the bath sets the bubbles to shrink on every physics
  // step.
  bath->OnInteractionEnd();
  bathTouchable = touchable;
  bubbleState = AnimalBubbleState::Increasing;
  engine::Transform* parent = transform()->parent();
  float x = parent ? parent->position().x : transform()->position().x;
  if (SoundController* player = SoundController::instance()) player->PlayLoopSound(Sounds::BathWashing, true, x, 1);
  washing_ = true;
}

void BathSponge::OnTriggerStay2D(engine::Collider2D* other) {
  if (!bathTouchable || OwnBathTouchable(other) != bathTouchable.get()) return;
  // Comes before the foam check because it must run on every contact step, while the rest is
  // needed only when the foam is off.
  bath->ResetInteractionTimer();
  if (spongeParticles && spongeParticles->isEmitting()) return;
  AnimalBehaviour* pet = bath->SeatedPet();
  if (skeleton && pet && skeleton->transform()->parent() == transform()) {
    engine::Transform* bubbles = skeleton->transform();
    bubbles->SetParent(pet->transform(), true);
    // Reparenting with the world pose kept can change the local scale, so it is set again.
    bubbles->SetLocalScale({BUBBLE_SCALE, BUBBLE_SCALE, 1});
    engine::Vector3 p = pet->transform()->position();
    bubbles->SetPosition({p.x, p.y, p.z - BUBBLE_DEPTH});
    bubbleState = AnimalBubbleState::Increasing;
  }
  if (spongeParticles) spongeParticles->Play();
}

void BathSponge::OnTriggerExit2D(engine::Collider2D* other) {
  if (!bathTouchable || OwnBathTouchable(other) != bathTouchable.get()) return;
  bathTouchable = nullptr;
  StopScrubbing();
  bath->RunIteractionTimer(1);
  // Paused leaves the bath's bubble clock where it is.
  bubbleState = AnimalBubbleState::Paused;
}
