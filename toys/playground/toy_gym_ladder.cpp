#include "toys/playground/toy_gym_ladder.h"

#include "engine/content.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "toys/playground/playground_sounds.h"

void ToyGymLadder::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("trampolineJumpSpeed", trampolineJumpSpeed);
  v.Get("trampolineJumpHeight", trampolineJumpHeight);
  v.Get("barCount", barCount);
}

void ToyGymLadder::EquipToy(AnimalBehaviour* animal, bool /*selfEquipped*/) {
  ToyState before = state;
  ToyBase::EquipToy(animal, false);
  // Only a pet the ladder took starts a climb; one refused leaves the rider's climb as it is.
  if (before == ToyState::Empty && state == ToyState::Equipping) {
    isJumping = false;
    currenctBar = 1;
  }
}

void ToyGymLadder::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  AnimalBehaviour* pet = Rider();
  // Climbs start once the pet sits: a squat played on it while it gets on would replace the squat the jump
  // in waits for, and the pet would never sit down.
  if (!pet || state != ToyState::Equipped) return;
  if (currenctBar >= barCount) {
    BeginRemove();
  } else if (!isJumping) {
    isJumping = true;
    finalJumpHeight = trampolineJumpHeight;
    playground::PlayAt(Sounds::AnimalJump, 2, transform()->position().x);
    if (AnimalAnimationsList* list = pet->animList.get()) {
      PlayOnRider(list->Squat, false);
      QueueOnRider(list->InTheAir, true);
    }
  }
  equipedTimer = 0;
}

void ToyGymLadder::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  AnimalBehaviour* pet = Rider();
  if (state != ToyState::Equipped || !pet || !isJumping || !toySnapPosition) return;
  engine::Transform* seat = toySnapPosition->transform();
  engine::Vector3 bar = seat->position() + seat->up() * (BAR_SPACING * static_cast<float>(currenctBar));
  if (!AnimateJump(pet->transform()->position(), bar)) return;
  if (AnimalAnimationsList* list = pet->animList.get()) {
    PlayOnRider(list->Idle, true);
    PlayOnRider(AnimalAnimationsList::GetRandomAni(list->actionCommunicationEmotions), false);
    QueueOnRider(list->Idle, true);
  }
  isJumping = false;
  jumpAnimPhase = 0;
  ++currenctBar;
}

bool ToyGymLadder::AnimateJump(engine::Vector3 startPos, engine::Vector3 endPos) {
  jumpAnimPhase += static_cast<float>(engine::Time::deltaTime()) * trampolineJumpSpeed;
  engine::GameObject* obj = animalObject.get();
  if (!obj) return false;
  if (jumpAnimPhase >= 1) {
    obj->transform()->SetPosition(endPos);
    return true;
  }
  obj->transform()->SetPosition(Pipwick::MathfExtensions::Parabola(startPos, endPos, finalJumpHeight, jumpAnimPhase));
  return false;
}
