/*
 * Takes pets into a pool toy, flies them through the air and gives them back to physics. Awake
 * routes the FakeToy's equip and touch calls to EquipToy and OnTouch. ContactPet filters
 * collisions, TakePet readies the pet and notes where it stood, StartJump runs the Jump routine,
 * which reports through landed, and ReleasePet lets the pet go. TakePet and Jump share
 * animationTrack: a squat has to be stored there before StartJump reads it, or the air animation
 * does not wait for it.
 */
#include "toys/pool/pool_set_toy.h"

#include <cmath>
#include <utility>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

// The depth is settled first because the floor height is taken at the new z. Points less than
// DEPTH_BUFFER from landingDepth, on either side, all go to landingDepth - DEPTH_BUFFER; one
// exactly that far away keeps its depth.
engine::Vector3 PoolSetToy::ReturnPoint(engine::Vector3 p, float landingDepth) {
  engine::Vector3 back = p;
  if (std::fabs(p.z - landingDepth) < DEPTH_BUFFER) back.z = landingDepth - DEPTH_BUFFER;
  back.y = World::FloorY(back.z);
  return back;
}

void PoolSetToy::Load(const engine::Values& v) {
  v.Get("toyBase", toyBase);
  v.Get("hoverFeedback", hoverFeedback);
  v.Get("collisionDetector", collisionDetector);
}

void PoolSetToy::Awake() {
  if (!toyBase) toyBase = gameObject()->GetComponent<FakeToy>();
  if (!toyBase) {
    engine::Log::Warning(gameObject()->name() + ": no FakeToy (toyBase); one is added so that pets can use the toy");
    toyBase = gameObject()->AddComponent<FakeToy>();
  }
  if (toyBase) {
    // Both callbacks hold a bare this, so OnDestroy has to clear them.
    toyBase->equipDelegate = [this](AnimalBehaviour* animal, bool selfEquipped) { EquipToy(animal, selfEquipped); };
    toyBase->onTouchDeletegale = [this](const PipTouchPtr& touch) { OnTouch(touch); };
  }
  if (collisionDetector) collisionDetector->Register(this);
}

void PoolSetToy::OnDestroy() {
  if (FakeToy* fake = toyBase.get()) {
    fake->equipDelegate = nullptr;
    fake->onTouchDeletegale = nullptr;
  }
  // The detector may point at another receiver by now; that entry is left alone.
  if (CollisionDetector* relay = collisionDetector.get(); relay && relay->collisionDetectable.get() == this)
    relay->collisionDetectable = nullptr;
}

float PoolSetToy::X() const { return transform()->position().x; }

engine::GameObject* PoolSetToy::CooldownObject() const { return toyBase ? toyBase->gameObject() : gameObject(); }

// --- entering and leaving ---

AnimalBehaviour* PoolSetToy::ContactPet(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other && collision.collider) other = collision.collider->gameObject();
  auto* pet = other ? other->GetComponent<AnimalBehaviour>() : nullptr;
  if (!pet || pet->interact_type == InteractionTypes::StrongSwipe) return nullptr;
  // A state not listed here counts as free to take, so a new busy state needs its own case.
  switch (pet->State) {
    case AnimalState::Dragging:
    case AnimalState::InToy:
    case AnimalState::InPod:
    case AnimalState::WaitingForFood:
      return nullptr;
    default:
      return pet;
  }
}

void PoolSetToy::TakePet(AnimalBehaviour* pet) {
  pet->transform()->SetRotation(engine::Quaternion::Identity());
  // While the body is kinematic, forces and gravity do not disturb the positions Jump sets;
  // ReleasePet switches it back.
  if (pet->rb) pet->rb->SetIsKinematic(true);
  pet->toy = toyBase.get();
  startPos = pet->transform()->position();
  if (pet->State == AnimalState::GetBackUp && pet->animList) animationTrack = PlayOnPet(pet, pet->animList->Squat, false);
}

void PoolSetToy::ReleasePet(AnimalBehaviour* pet) {
  if (!pet) return;
  pet->SetState(AnimalState::Walking);
  if (pet->coolDownTimer) pet->coolDownTimer->StartTimer(CooldownObject());
  if (pet->myCollider) pet->myCollider->SetEnabled(true);
  if (pet->rb) {
    pet->rb->SetUseGravity(true);
    pet->rb->SetIsKinematic(false);
  }
}

void PoolSetToy::Greet(AnimalBehaviour* pet) {
  if (!pet || !pet->animList) return;
  AnimalAnimationsList* list = pet->animList.get();
  PlayOnPet(pet, AnimalAnimationsList::GetRandomAni(list->actionClickEmotions), false);
  QueueOnPet(pet, list->Neutral, true);
  PlayOnPet(pet, list->Idle, true);
}

// --- the jump ---

void PoolSetToy::StartJump(AnimalBehaviour* pet, engine::Vector3 to, float speed, engine::RoutineHandle* running,
                           std::function<void(AnimalBehaviour*)> landed) {
  // The handle exists only once StartCoroutine returns, too late to be passed in by value, so the
  // routine gets a shared one that is filled in afterwards. The routine also keeps the running
  // pointer, which must stay valid until the jump ends.
  auto self = std::make_shared<engine::RoutineHandle>();
  *running = StartCoroutine(Jump(engine::Ref<AnimalBehaviour>(pet), pet->transform()->position(), to, speed,
                                 animationTrack, self, running, std::move(landed)));
  *self = *running;
}

engine::Routine PoolSetToy::Jump(engine::Ref<AnimalBehaviour> pet, engine::Vector3 from, engine::Vector3 to, float speed,
                                 engine::TrackEntryPtr squat, std::shared_ptr<engine::RoutineHandle> self,
                                 engine::RoutineHandle* running, std::function<void(AnimalBehaviour*)> landed) {
  // The take-off: a squat that still plays finishes first and the pet flies on from it.
  if (AnimalBehaviour* p = pet.get(); p && p->animList) {
    if (squat && !squat->isComplete())
      QueueOnPet(p, p->animList->InTheAir, true);
    else
      PlayOnPet(p, p->animList->InTheAir, true);
  }
  PlayHere(Sounds::AnimalJump, 2);
  // Frame times summed in float fall a hair short of a whole second (60 frames of 1/60 make 0.99999994):
  // within a ten-thousandth of the end the pet has landed, so a jump at 60 frames a second lasts 60 frames.
  constexpr float LANDED = 1 - 1e-4f;
  float progress = 0;
  while (progress < LANDED) {
    AnimalBehaviour* p = pet.get();
    if (!p) break;
    // Speed counts flights per second: at 2, a frame of 1/60 s adds 1/30, and the pet lands after
    // 30 frames.
    progress += static_cast<float>(engine::Time::deltaTime()) * speed;
    p->transform()->SetPosition(Pipwick::MathfExtensions::Parabola(from, to, JUMP_HEIGHT, progress));
    co_await engine::NextFrame{};
  }
  AnimalBehaviour* p = pet.get();
  if (p) {
    // The last frame can stop just short of the end or overshoot it, so the pet is put exactly on
    // the target.
    p->transform()->SetPosition(to);
    p->transform()->SetRotation(engine::Quaternion::Identity());
  }
  if (animationTrack && animationTrack->isComplete()) animationTrack = nullptr;
  // The caller's handle is cleared only if it still stands for this jump, not for a newer one. It
  // happens before landed, so that a jump started from there keeps its handle.
  if (running->State() == self->State()) *running = {};
  // When the pet was destroyed in flight, landed still runs and gets null, so each callback has to
  // allow for that.
  landed(p);
}

// --- animations, sounds, shadow, hover ---

bool PoolSetToy::PetHas(AnimalBehaviour* pet, const SpineAni& ani) {
  if (!pet || !pet->animController || !pet->skeletonAnimation || !pet->skeletonAnimation->valid()) return false;
  const std::string& name = ani.refAni.animationName();
  if (name.empty()) return false;
  if (pet->skeletonAnimation->skeleton()->data().FindAnimation(name)) return true;
  // The insert succeeds once per name, so the toy warns once per animation, even if several pets
  // lack it.
  if (missingAnimations_.insert(name).second)
    engine::Log::Warning(gameObject()->name() + ": the pet " + pet->gameObject()->name() + " has no animation \"" +
                         name + "\"; the toy goes on without it");
  return false;
}

engine::TrackEntryPtr PoolSetToy::PlayOnPet(AnimalBehaviour* pet, const SpineAni& ani, bool loop) {
  if (!PetHas(pet, ani)) return nullptr;
  return pet->animController->PlayAni(ani, loop);
}

void PoolSetToy::QueueOnPet(AnimalBehaviour* pet, const SpineAni& ani, bool loop) {
  if (PetHas(pet, ani)) pet->animController->AddToPlaySequence(ani, loop, 0, 1);
}

engine::AudioSource* PoolSetToy::PlayHere(Sounds sound, float volume) {
  SoundController* player = SoundController::instance();
  return player ? player->PlaySound(sound, volume, true, X()) : nullptr;
}

void PoolSetToy::SetShadowShown(AnimalBehaviour* pet, bool shown) {
  if (engine::Component* shadow = pet ? pet->shadow.get() : nullptr) shadow->gameObject()->SetActive(shown);
}

void PoolSetToy::SetHoverCollider(bool enabled) {
  if (!hoverFeedback) return;
  if (auto* collider = hoverFeedback->gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

void PoolSetToy::HoverTakes(const PipTouchPtr& touch) {
  // A highlight that is switched off by canHover keeps its old touch and state.
  if (!hoverFeedback || !hoverFeedback->canHover) return;
  hoverFeedback->hoverTouch = touch;
  hoverFeedback->hovering = true;
  hoverFeedback->hoveringTouch = true;
}

void PoolSetToy::InteractionEffectAbove(AnimalBehaviour* pet) {
  World* world = World::Instance();
  if (!pet || !world || !world->toyInteractFX) return;
  engine::Vector3 p = pet->transform()->position();
  engine::Content::Instantiate(world->toyInteractFX, engine::Vector3{p.x, p.y + TOUCH_FX_HEIGHT, p.z});
}
