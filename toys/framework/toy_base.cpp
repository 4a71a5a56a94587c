/*
 * Steps a toy's ride once per frame: `Update` dispatches on `state`, and both jumps run a second,
 * smaller machine in `jumpState` (squat, arc, wait for the landing). A contact or a drop leads to
 * `EquipToy`, whose `BeginEquip` notes the start and return points and sets `Equipping`; from
 * there the frame steps hand over to one another until `EndRemove` lets go of the pet and
 * `RemovedUpdate` frees the toy. The two jumps share `jumpTime`, `startPos` and `animationTrack`,
 * so whatever starts a jump has to set the first two anew.
 */
#include "toys/framework/toy_base.h"

#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

namespace {

// The names content may use for `toy_type`; a new toy type can be given by name once it has a row
// here.
const std::vector<std::pair<const char*, ToyType>>& ToyTypeNames() {
  static const std::vector<std::pair<const char*, ToyType>> names = {
      {"Plane", ToyType::Plane},         {"Treadmill", ToyType::Treadmill},
      {"Skate", ToyType::Skate},         {"Trampoline", ToyType::Trampoline},
      {"Slide", ToyType::Slide},         {"Cannon", ToyType::Cannon},
      {"RockingHorse", ToyType::RockingHorse}, {"Ball", ToyType::Ball},
      {"Owl", ToyType::Owl},             {"Box", ToyType::Box},
      {"Seesaw", ToyType::Seesaw},       {"BallPit", ToyType::BallPit},
      {"Xylophone", ToyType::Xylophone}, {"Drums", ToyType::Drums},
      {"ClothesRack", ToyType::ClothesRack}, {"Bath", ToyType::Bath},
      {"Toilet", ToyType::Toilet},       {"Car", ToyType::Car},
      {"MagicPlant", ToyType::MagicPlant}, {"GymLadder", ToyType::GymLadder},
      {"Pool", ToyType::Pool},           {"PoolPillow", ToyType::PoolPillow},
      {"PoolTrampoline", ToyType::PoolTrampoline}, {"Garden", ToyType::Garden},
      {"SlingShot", ToyType::SlingShot}};
  return names;
}

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

void PlayToySound(Sounds sound, float volume, float x) {
  if (SoundController* player = SoundController::instance()) player->PlaySound(sound, volume, true, x);
}

}  // namespace

void ToyBase::Load(const engine::Values& v) {
  v.GetEnum("toy_type", toyType, ToyTypeNames());
  v.Get("toySnapPosition", toySnapPosition);
  v.Get("jumpHeight", jumpHeight);
  v.Get("timeInToy", timeInToy);
  v.Get("freezeRotation", freezeRotation);
  v.Get("playEquipLand", playEquipLand);
  v.Get("canBeRemovedFromToyByClick", canBeRemovedFromToyByClick_);
  v.Get("spineObject", spineObject);
  v.Get("smoothTime", smoothTime);
  v.Get("animator", animator);
  v.Get("myCollider", myCollider);
  // A loaded `jump` does not outlast the first ride: the contact steps overwrite it and
  // `EndRemove` resets it to false.
  v.Get("jump", jump_);
  v.Get("useHoverFeedback", useHoverFeedback);
  v.Get("hoverFeedback", hoverFeedback);
}

void ToyBase::Awake() {
  state = ToyState::Empty;
  jumpState = AnimalJumpState::InAir;
}

// Goes by the object, so a pet destroyed mid-ride reads as null. The frame steps therefore ask
// again each time instead of keeping the pointer.
AnimalBehaviour* ToyBase::Rider() const { return animalObject ? animal.get() : nullptr; }

// --- taking a pet ---

void ToyBase::EquipToy(engine::Component* animal, bool selfEquipped) {
  EquipToy(dynamic_cast<AnimalBehaviour*>(animal), selfEquipped);
}

// The refusals all return before `animal` is set and `UseToy` is called, so a refused pet keeps
// the state it came in.
void ToyBase::EquipToy(AnimalBehaviour* pet, bool /*selfEquipped*/) {
  if (state != ToyState::Empty || !pet) return;
  if (!toySnapPosition) {
    if (!seatWarned_)
      engine::Log::Warning("ToyBase::EquipToy: " + gameObject()->name() + " has no seat point (toySnapPosition); it takes no pets");
    seatWarned_ = true;
    return;
  }
  if (!pet->CanInteract() || !pet->CanUseObject(gameObject())) return;
  animal = pet;
  equipType = EquipType::Auto;
  // Read before `UseToy`, since an equipped pet's state is `InToy`. Clearing `jump_` makes
  // `BeginEquip` skip the squat, even when `OnCollisionStay` has just set it.
  if (pet->State == AnimalState::GetBackUp) {
    equipType = EquipType::Force;
    jump_ = false;
  }
  pet->UseToy(this);
  BeginEquip(pet->gameObject());
}

void ToyBase::BeginEquip(engine::GameObject* obj) {
  // Has to be set before the squat below: `PlayOnRider` finds the pet through `Rider()`, which
  // needs both this and the `animal` that `EquipToy` has stored.
  animalObject = obj;
  if (!obj) return;
  obj->transform()->SetRotation(engine::Quaternion::Identity());
  auto* pet = obj->GetComponent<AnimalBehaviour>();
  if (pet) {
    // Kinematic until `EndRemove`, so that gravity does not pull the pet off the arc that
    // `AnimateFromTo` writes into its transform.
    if (pet->rb) pet->rb->SetIsKinematic(true);
    pet->toy = this;
  }
  engine::Vector3 p = obj->transform()->position();
  // The two points can differ: the arc in starts where the pet really is, the arc out ends on the
  // floor. A pet taken at y 0.5 where the floor is at 1 leaves from 0.5 and comes back to 1.
  beginPos = {p.x, World::FloorY(p.z), p.z};
  startPos = p;
  jumpTime = 0;
  jumpState = AnimalJumpState::Start;
  if (pet && pet->animList && pet->animList->TrackMovement) pet->animList->TrackMovement->setTimeScale(2);
  if (jump_ && pet && pet->animList) animationTrack = PlayOnRider(pet->animList->Squat, false);
  state = ToyState::Equipping;
  if (hoverFeedback) hoverFeedback->canHover = false;
}

// --- the arcs ---

bool ToyBase::AnimateFromTo(engine::Vector3 /*from*/, engine::Vector3 to, float rotation) {
  float x = transform()->position().x;
  // Zero progress marks the first frame of an arc, so the jump sound relies on the resets in
  // `BeginEquip` and `BeginRemove`.
  if (jumpTime <= 0) PlayToySound(Sounds::AnimalJump, 2, x);
  float dt = FrameTime();
  jumpTime += dt * ARC_SPEED;
  if (engine::GameObject* obj = animalObject.get()) {
    engine::Transform* t = obj->transform();
    // Computed from the fixed start, not from the pet's last position, so errors do not add up.
    // The last step can overshoot: at 1/64 s a frame adds about 0.0234 and the 43rd ends near
    // 1.008, which is why the callers set the exact target after landing.
    t->SetPosition(Pipwick::MathfExtensions::Parabola(startPos, to, jumpHeight, jumpTime));
    float target = freezeRotation ? 0 : rotation;
    float a = engine::Mathf::SmoothDampAngle(t->eulerAngles().z, target, smoothAngleVelocity, smoothTime, dt);
    t->SetEulerAngles({0, 0, a});
  }
  if (jumpTime < 1) return false;
  PlayToySound(Sounds::AnimalDrop, 1, x);
  return true;
}

// Takes a frame of its own; the arc's first step comes with the next `Update`. A null
// `animationTrack` means there is no squat to wait for, because none was asked for or the skeleton
// lacks it. Clearing the track also matters later: the landing squat starts only while it is null.
void ToyBase::TakeOff(AnimalAnimationsList* list) {
  if (animationTrack) {
    if (!animationTrack->isComplete()) return;
    animationTrack = nullptr;
  }
  if (list) PlayOnRider(list->InTheAir, true);
  jumpState = AnimalJumpState::InAir;
}

void ToyBase::Equiping() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  AnimalAnimationsList* list = pet->animList.get();
  switch (jumpState) {
    case AnimalJumpState::Start:
      TakeOff(list);
      return;
    case AnimalJumpState::InAir: {
      engine::Transform* seat = toySnapPosition ? toySnapPosition->transform() : nullptr;
      if (!seat) return EndRemove();
      engine::Vector3 target = seat->position();
      // Sees the progress before this frame's step. At 1/48 s (1/32 per frame) the frame that
      // starts at 0.84375 does nothing here and the one that starts at 0.875 begins the squat.
      if (playEquipLand && !animationTrack && jumpTime >= LANDING_SQUAT_AT && list)
        animationTrack = PlayOnRider(list->Squat, false);
      if (AnimateFromTo(pet->transform()->position(), target, seat->eulerAngles().z)) {
        pet->transform()->SetPosition(target);
        jumpState = AnimalJumpState::End;
        JumpEnded();
      }
      return;
    }
    case AnimalJumpState::End:
      if (animationTrack && animationTrack->animationName() != "<none>") {
        if (!animationTrack->isComplete()) return;
        animationTrack = nullptr;
      }
      EndEquip();
      return;
    default:
      return;
  }
}

void ToyBase::EndEquip() {
  if (useHoverFeedback) SetHoverCollider(false);
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) {
    AnimalAnimationsList* list = pet->animList.get();
    PlayOnRider(AnimalAnimationsList::GetRandomAni(list->actionClickEmotions), false);
    QueueOnRider(list->Neutral, true);
    PlayOnRider(list->Idle, true);
  }
  state = ToyState::Equipped;
}

// --- riding and the way out ---

void ToyBase::EquipedUpdate() {
  if (!Rider()) return EndRemove();
  equipedTimer += FrameTime();
  if (equipedTimer >= timeInToy) {
    BeginRemove();
    equipedTimer = 0;
  }
}

void ToyBase::BeginRemove() {
  if (AnimalBehaviour* pet = Rider()) {
    if (AnimalAnimationsList* list = pet->animList.get()) {
      pet->ResetTrack(list->TrackEmotion);
      pet->ResetTrack(list->TrackMovement);
      animationTrack = PlayOnRider(list->Squat, false);
    }
    startPos = pet->transform()->position();
  }
  jumpTime = 0;
  // Without `jump_` the arc starts at once and the squat plays in flight. `animationTrack` is then
  // still set, so `Removing` starts no second squat at 0.85 and its `End` phase waits for this
  // one.
  jumpState = jump_ ? AnimalJumpState::Start : AnimalJumpState::InAir;
  state = ToyState::Removing;
}

void ToyBase::Removing() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  AnimalAnimationsList* list = pet->animList.get();
  switch (jumpState) {
    case AnimalJumpState::Start:
      TakeOff(list);
      return;
    case AnimalJumpState::InAir:
      if (!animationTrack && jumpTime >= LANDING_SQUAT_AT && list) animationTrack = PlayOnRider(list->Squat, false);
      if (AnimateFromTo(pet->transform()->position(), beginPos, 0)) {
        pet->transform()->SetPosition(beginPos);
        jumpState = AnimalJumpState::End;
      }
      return;
    case AnimalJumpState::End:
      if (animationTrack) {
        if (!animationTrack->isComplete()) return;
        animationTrack = nullptr;
      }
      EndRemove();
      jumpState = AnimalJumpState::InAir;
      return;
    default:
      return;
  }
}

// Also the exit for a lost rider or seat, so it can run from any phase of a ride and has to cope
// with a missing object.
void ToyBase::EndRemove() {
  if (useHoverFeedback) SetHoverCollider(true);
  jump_ = false;
  state = ToyState::Removed;
  engine::GameObject* obj = animalObject.get();
  AnimalBehaviour* pet = obj ? obj->GetComponent<AnimalBehaviour>() : nullptr;
  animal = pet;
  if (obj) obj->transform()->SetEulerAngles({0, 0, 0});
  // Without the pet (its object went away mid-ride) only the toy's own side is put back.
  if (pet) {
    pet->SetState(AnimalState::Walking);
    if (pet->coolDownTimer) pet->coolDownTimer->StartTimer(gameObject());
    if (pet->myCollider) pet->myCollider->SetEnabled(true);
    if (pet->rb) {
      pet->rb->SetUseGravity(true);
      pet->rb->SetIsKinematic(false);
    }
  }
  // With the references gone `Rider()` is null again, and the null track keeps the next ride from
  // waiting on an animation of this one.
  animal = nullptr;
  animalObject = nullptr;
  animationTrack = nullptr;
  if (hoverFeedback) hoverFeedback->canHover = true;
}

// `Removed` lasts until the next `Update`; until then `ContactPet` and `EquipToy` refuse pets, the
// one that just got out included.
void ToyBase::RemovedUpdate() { state = ToyState::Empty; }

void ToyBase::Update() {
  switch (state) {
    case ToyState::Equipping: return Equiping();
    case ToyState::Equipped: return EquipedUpdate();
    case ToyState::Removing: return Removing();
    case ToyState::Removed: return RemovedUpdate();
    case ToyState::Empty: return;
  }
}

// --- touches and contacts ---

void ToyBase::OnTouch(const PipTouchPtr& touch) {
  if (AnimalBehaviour* pet = Rider()) {
    World* world = World::Instance();
    if (world && world->toyInteractFX) {
      engine::Vector3 p = pet->transform()->position();
      engine::Content::Instantiate(world->toyInteractFX, engine::Vector3{p.x, p.y + TOUCH_FX_HEIGHT, p.z});
    }
    return;
  }
  if (useHoverFeedback && hoverFeedback) {
    hoverFeedback->hoverTouch = touch;
    hoverFeedback->hovering = true;
    hoverFeedback->hoveringTouch = true;
  }
}

AnimalBehaviour* ToyBase::ContactPet(const engine::Collision& collision) const {
  engine::GameObject* other = collision.gameObject;
  if (!other && collision.collider) other = collision.collider->gameObject();
  auto* pet = other ? other->GetComponent<AnimalBehaviour>() : nullptr;
  if (!pet) return nullptr;
  switch (pet->State) {
    case AnimalState::Dragging:
    case AnimalState::InToy:
    case AnimalState::InPod:
    case AnimalState::WaitingForFood:
      return nullptr;
    default:
      break;
  }
  // `EquipToy` tests the state too, but the contact steps write `jump_` before calling it. Without
  // the test here a pet brushing against a busy toy would change how the current ride jumps out.
  if (pet->interact_type == InteractionTypes::StrongSwipe || state != ToyState::Empty) return nullptr;
  return pet;
}

void ToyBase::OnCollisionEnter(const engine::Collision& collision) {
  AnimalBehaviour* pet = ContactPet(collision);
  if (!pet) return;
  jump_ = pet->State != AnimalState::GetBackUp;
  EquipToy(pet, true);
}

void ToyBase::OnCollisionStay(const engine::Collision& collision) {
  AnimalBehaviour* pet = ContactPet(collision);
  if (!pet) return;
  jump_ = true;
  EquipToy(pet, true);
}

// --- helpers ---

bool ToyBase::RiderHas(const SpineAni& ani) {
  AnimalBehaviour* pet = Rider();
  if (!pet || !pet->animController || !pet->skeletonAnimation || !pet->skeletonAnimation->valid()) return false;
  const std::string& name = ani.refAni.animationName();
  if (name.empty()) return false;
  if (pet->skeletonAnimation->skeleton()->data().FindAnimation(name)) return true;
  // `insert` reports true for a new name alone, so an animation asked for again on every frame of
  // a landing is logged once.
  if (missingAnimations_.insert(name).second)
    engine::Log::Warning("ToyBase: " + gameObject()->name() + ": the rider " + pet->gameObject()->name() +
                         " has no animation \"" + name + "\"; the ride goes on without it");
  return false;
}

engine::TrackEntryPtr ToyBase::PlayOnRider(const SpineAni& ani, bool loop) {
  if (!RiderHas(ani)) return nullptr;
  return Rider()->animController->PlayAni(ani, loop);
}

void ToyBase::QueueOnRider(const SpineAni& ani, bool loop) {
  if (RiderHas(ani)) Rider()->animController->AddToPlaySequence(ani, loop, 0, 1);
}

// Switches the 2D collider on the feedback's own object, not `myCollider`, which is a 3D one.
void ToyBase::SetHoverCollider(bool enabled) {
  if (!hoverFeedback) return;
  if (auto* collider = hoverFeedback->gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}
