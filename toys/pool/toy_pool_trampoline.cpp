/*
 * Carries one pet through its stay on the diving board, from the jump on to the launch. EquipToy
 * starts a jump whose end calls EndEquip, and that sets loadedAnimal. From then on Update counts
 * the time and, once LOADED_WAIT_TIME is reached, offers the pet to the pillow and then to the
 * pool in each frame until one takes it. EndRemove then frees the board for the next pet.
 */
#include "toys/pool/toy_pool_trampoline.h"

#include "engine/content.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "toys/pool/toy_pool.h"
#include "toys/pool/toy_pool_pillow.h"

void ToyPoolTrampoline::Load(const engine::Values& v) {
  PoolSetToy::Load(v);
  v.Get("jumpInPosition", jumpInPosition);
  v.Get("animator", animator);
  v.Get("parentTransform", parentTransform);
  v.Get("poolItem", poolItem);
  v.Get("pillowItem", pillowItem);
}

void ToyPoolTrampoline::Awake() {
  PoolSetToy::Awake();
  // The sound and the squat hang on the clip's own event, so they keep to the moving plank and not
  // to Update's timer.
  if (engine::Animator* a = animator.get())
    bounceEvent_ = a->RegisterEvent("AnimalBoardBounce", [this](const engine::AnimatorEvent&) { AnimalBoardBounce(); });
}

engine::Vector3 ToyPoolTrampoline::JumpInPoint() const {
  return jumpInPosition ? jumpInPosition->transform()->position() : transform()->position();
}

// --- entering ---

bool ToyPoolTrampoline::CanStartInteraction() const { return !jumpInRoutine.IsRunning() && !loadedAnimal; }

bool ToyPoolTrampoline::EquipToy(AnimalBehaviour* animal, bool /*selfEquipped*/) {
  // Refusals come before the shadow, the toy and the jump are touched, so a refused pet is left as
  // it was.
  if (!animal || !CanStartInteraction()) return false;
  SetShadowShown(animal, false);
  animal->UseToy(toyBase.get());
  BeginEquip(animal);
  return true;
}

void ToyPoolTrampoline::BeginEquip(AnimalBehaviour* animal) {
  TakePet(animal);
  if (hoverFeedback) hoverFeedback->canHover = false;
  StartJump(animal, JumpInPoint(), JUMP_IN_SPEED, &jumpInRoutine, [this](AnimalBehaviour* pet) { EndEquip(pet); });
}

void ToyPoolTrampoline::EndEquip(AnimalBehaviour* animal) {
  if (!animal) return;
  if (hoverFeedback && hoverFeedback->canHover) SetHoverCollider(false);
  Greet(animal);
  loadedAnimal = animal;
  // Noted before the pet is attached to the moving part, since EndRemove needs it to put the pet
  // back.
  engine::Transform* parent = animal->transform()->parent();
  formerParent_ = parent ? parent->gameObject() : nullptr;
  if (parentTransform) animal->transform()->SetParent(parentTransform->transform(), true);
  animationTrack = nullptr;
}

// --- bouncing and the launch ---

void ToyPoolTrampoline::Update() {
  AnimalBehaviour* pet = loadedAnimal.get();
  if (!pet) {
    // A pet that went away while bouncing leaves the board still.
    if (animator && animator->GetBool("Jumping")) EndBoardJumping();
    // Without this the next pet would inherit the time of one that went away.
    loadedTimer = 0;
    return;
  }
  loadedTimer += static_cast<float>(engine::Time::deltaTime());
  if (loadedTimer >= LOADED_WAIT_TIME) {
    ToyPoolPillow* pillow = pillowItem.get();
    ToyPool* pool = poolItem.get();
    // The pillow has first choice. While a pet is still jumping onto it, the pool is not tried
    // either, and the pet goes on bouncing. The timer is not reset on a refusal, so the next frame
    // tries again.
    bool launched = (pillow && pillow->TryEnterPillow(pet)) ||
                    ((!pillow || !pillow->JumpInRunning()) && pool && pool->TryEnterPool(pet));
    if (launched) return EndRemove();
  }
  JumpOnBoard();
}

void ToyPoolTrampoline::JumpOnBoard() {
  if (animator) animator->SetBool("Jumping", true);
}

void ToyPoolTrampoline::EndBoardJumping() {
  if (animator) animator->SetBool("Jumping", false);
}

void ToyPoolTrampoline::AnimalBoardBounce() {
  AnimalBehaviour* pet = loadedAnimal.get();
  // The plank may still finish a bounce after its pet has left.
  if (!pet) return;
  PlayHere(Sounds::PoolTrampolineBounce);
  if (pet->animList) PlayOnPet(pet, pet->animList->SquatRight, false);
}

void ToyPoolTrampoline::EndRemove() {
  if (AnimalBehaviour* pet = loadedAnimal.get()) {
    // Back where pets live (the parent it had, else the house's game parent), where it stands now.
    engine::Transform* home = formerParent_ ? formerParent_->transform() : nullptr;
    if (!home) home = World::Instance() ? World::Instance()->gameParent() : nullptr;
    pet->transform()->SetParent(home, true);
  }
  formerParent_ = nullptr;
  EndBoardJumping();
  loadedTimer = 0;
  SetHoverCollider(true);
  if (hoverFeedback) hoverFeedback->canHover = true;
  PlayHere(Sounds::PoolTrampolineLaunch);
  loadedAnimal = nullptr;
}

// --- touches and contacts ---

void ToyPoolTrampoline::OnTouch(const PipTouchPtr& touch) {
  if (!loadedAnimal) HoverTakes(touch);
}

void ToyPoolTrampoline::CollisionEnter(const engine::Collision& collision) {
  if (!CanStartInteraction()) return;
  if (AnimalBehaviour* pet = ContactPet(collision)) EquipToy(pet, false);
}
