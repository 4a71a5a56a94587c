// The objects' half of the grown pet: eating, beds, toys, the machine's pods, trash and its hat.
#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/animal_ai.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/pets/pet_hat.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/touchable.h"

using Pipwick::SavedData;

namespace {

// The pet holds its bubble through a base pointer, so the cast gives null when the slot is empty
// or holds another type. Callers test the result before using it, and so do those of `NeedsOf`.
MindBubble* BubbleOf(const AnimalBehaviour& pet) { return dynamic_cast<MindBubble*>(pet.mindBubble.get()); }
AnimalAI* NeedsOf(const AnimalBehaviour& pet) { return dynamic_cast<AnimalAI*>(pet.animalAI.get()); }

void ShowBubble(const AnimalBehaviour& pet, MindBubbleState state) {
  if (MindBubble* bubble = BubbleOf(pet)) bubble->Show(static_cast<int>(state));
}

void FeedNeeds(const AnimalBehaviour& pet) {
  if (AnimalAI* needs = NeedsOf(pet)) needs->IncreaseMeter(AIInteractionType::Food);
}

// The vegetable's eating animation, or null outside the table.
const SpineAni* VegetableAnimation(const AnimalAnimationsList& list, Vegetable v) {
  // There is no default case: a value outside the listed ones falls through to the null return,
  // which `TryEatVegetable` answers with a warning. The returned pointer refers into `list` and is
  // good only as long as the list lives.
  switch (v) {
    case Vegetable::Broccoli: return &list.EatBroccoli;
    case Vegetable::Beetroot: return &list.EatBeet;
    case Vegetable::Strawberry: return &list.EatStarberry;
    case Vegetable::Carrot: return &list.EatCarrot;
    case Vegetable::Tomato: return &list.EatTomato;
    case Vegetable::Pepper: return &list.EatBellPepper;
    case Vegetable::Grape: return &list.EatGrapes;
    case Vegetable::Pineapple: return &list.EatPineapple;
    case Vegetable::Watermelon: return &list.EatWatermelon;
  }
  return nullptr;
}

// The lookup has to work on a switched-off hat too, because `ShowHat` assigns the material before
// it activates the object.
engine::MeshRenderer* HatRenderer(engine::GameObject* hat) {
  return hat ? hat->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

}  // namespace

void AnimalBehaviour::ObjectsLoad(const engine::Values& v) {
  v.Get("eatingTime", eatingTime);
  v.Get("hat", hat);
  v.Get("receiveHatFX", receiveHatFX);
  v.Get("center", center);
  v.Get("minigameBallTransform", minigameBallTransform);
  engine::GameObject* shadowObject = nullptr;
  // The shadow is whichever component comes first on the object, so the order of components in the
  // content matters. An object without components leaves `shadow` as it was.
  if (v.Get("shadow", shadowObject) && shadowObject && !shadowObject->components().empty())
    shadow = shadowObject->components().front().get();
  std::string postcard;
  if (v.Get("matPostcard", postcard)) matPostcard = engine::Material::Shared(postcard);
}

// --- eating ---

bool AnimalBehaviour::AbleToEat() const {
  // Both eating states are left out, so a caller that asks here first cannot start a second meal
  // during a running one.
  return State == AnimalState::Walking || State == AnimalState::Waiting || State == AnimalState::WaitingForFood ||
         State == AnimalState::StopForFood;
}

void AnimalBehaviour::TryEat() {
  // Chewing, sound and the kinematic switch for this kind of meal are in the Eating branch of
  // `ObjectsOnStateEnter`. The vegetable meal sets up its own below.
  SetState(AnimalState::Eating);
  FeedNeeds(*this);
  ShowBubble(*this, MindBubbleState::Happy);
}

void AnimalBehaviour::TryEatVegetable(Vegetable vegetable) {
  // The state changes first because `ObjectsOnStateEnter` clears the watched track entry. Done
  // after the animation starts, it would drop the entry that ends the meal.
  SetState(AnimalState::EatingVegetable);
  FeedNeeds(*this);
  ShowBubble(*this, MindBubbleState::Happy);
  ShowBubble(*this, MindBubbleState::Happy);
  AnimalAnimationsList* list = animList.get();
  if (Animates() && list) {
    ResetTrack(list->TrackEmotion);
    ResetTrack(list->TrackMovement);
    if (const SpineAni* ani = VegetableAnimation(*list, vegetable)) {
      // The animation plays once and its entry is watched; `ObjectsUpdateState` sends the pet
      // walking when it completes.
      animController->TrackEntry(animController->PlayAni(*ani, false));
    } else {
      engine::Log::Warning("AnimalBehaviour::TryEatVegetable: no animation for vegetable " +
                           std::to_string(static_cast<int>(vegetable)));
    }
  }
  if (SoundController* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::AnimalChewing, 1, true, transform()->position().x);
  SetKinematic(true);
}

void AnimalBehaviour::ObjectsOnStateEnter(AnimalState state) {
  // These two resets apply to every state, not only to meals, so an entry left from an interrupted
  // meal cannot end a later one.
  eatingTimer = 0;
  if (animController) animController->TrackEntry(nullptr);
  if (state != AnimalState::Eating) return;
  if (animalData.lifeType == AnimalLifeTypes::Baby) {
    // A baby's meal is counted and saved as it begins, so it still counts if something interrupts
    // it. With 2 meals saved, entering Eating stores 3.
    babyHungerTimer = 0;
    ++babyFeedCounter;
    SavedData::SetInt(PetKeys::BabyFeedCounter(animalData.id), babyFeedCounter);
  }
  ShowBubble(*this, MindBubbleState::Happy);
  AnimalAnimationsList* list = animList.get();
  if (Animates() && list) {
    ResetTrack(list->TrackEmotion);
    ResetTrack(list->TrackMovement);
    PlayAnimationOneShot(list->EatStart);
    PlayAnimation(list->Chew, true);
    animController->AddToPlaySequence(list->Eat, false, 0, 1);
    // Only the closing `EatEnd` entry is watched, so the pet stays in Eating until the queued
    // chain has played to its end.
    animController->TrackEntry(animController->AddToPlaySequence(list->EatEnd, false, 0, 1));
  }
  if (SoundController* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::AnimalChewing, 1, true, transform()->position().x);
  SetKinematic(true);
}

void AnimalBehaviour::ObjectsOnStateExit(AnimalState state) {
  // The effects of a meal or a sleep are applied on leaving the state, whatever caused the exit.
  // Both kinds of meal also add one to `trashFeedTimes`, which `ObjectsAfterSetState` reads.
  switch (state) {
    case AnimalState::Eating:
      SetKinematic(false);
      if (animalData.lifeType == AnimalLifeTypes::Adult) FeedNeeds(*this);
      if (animalData.lifeType == AnimalLifeTypes::Baby && babyFeedCounter >= babyFeedCount)
        ShowBubble(*this, MindBubbleState::Growup);
      ++trashFeedTimes;
      break;
    case AnimalState::EatingVegetable:
      SetKinematic(false);
      FeedNeeds(*this);
      ++trashFeedTimes;
      break;
    case AnimalState::InBed:
      if (AnimalAI* needs = NeedsOf(*this)) needs->IncreaseMeter(AIInteractionType::Sleep);
      break;
    default:
      break;
  }
}

void AnimalBehaviour::ObjectsUpdateState(float deltaTime) {
  // A watched entry decides alone when the meal ends; `eatingTimer` advances only when there is
  // none.
  engine::TrackEntryPtr watched = animController ? animController->trackableEntry : nullptr;
  if (watched) {
    if (!watched->isComplete()) return;
    // The eat track is reset before the walk begins, so that the finished meal does not stay
    // layered over the walking animation.
    if (animList) ResetTrack(animList->TrackEat);
    animController->TrackEntry(nullptr);
    SetState(AnimalState::Walking);
    return;
  }
  // Nothing to watch (pre-built animations, or a vegetable without one): the meal lasts `eatingTime`.
  eatingTimer += deltaTime;
  if (eatingTimer >= eatingTime) SetState(AnimalState::Walking);
}

// --- trash ---

void AnimalBehaviour::ObjectsInitTrashTimer() { trashTimer = engine::Random::Range(trashTimeMin, trashTimeMax); }

void AnimalBehaviour::ObjectsUpdateTrashTimer(float deltaTime) {
  // The countdown stops at or just below zero and drops nothing itself. `ObjectsOnWaitEnded`
  // checks it, so the trash appears at the end of a wait.
  if (trashTimer > 0) trashTimer -= deltaTime;
}

void AnimalBehaviour::ObjectsAfterSetState() {
  // Two meals leave the counter at 2 and return here; the third makes it 3, which clears the
  // counter and forces a drop.
  if (trashFeedTimes <= 2) return;
  trashFeedTimes = 0;
  CreateTrash(true, false);
}

void AnimalBehaviour::ObjectsOnWaitEnded() {
  if (trashTimer <= 0) CreateTrash(false, false);
}

void AnimalBehaviour::CreateTrash(bool forcePoop, bool) {
  // The timer is redrawn before anything can fail, so a drop that places nothing also waits a
  // whole new interval before the next unforced try.
  trashTimer = engine::Random::Range(trashTimeMin, trashTimeMax);
  World* world = World::Instance();
  if (!world) return;
  int kinds = static_cast<int>(world->templatesTrash.size());
  int type = 0;
  if (!forcePoop) {
    // An unforced drop needs at least two templates. A forced one skips this check and uses type
    // 0.
    if (kinds < 2) {
      engine::Log::Warning("AnimalBehaviour::CreateTrash: no trash kind besides the floor coin");
      return;
    }
    type = World::RandomTrashKind(kinds);
  }
  engine::Vector3 p = transform()->position();
  if (world->PlaceTrashItem(type, p.x, p.z + 0.05f)) world->SaveTrash();
}

// --- beds, toys, pods ---

void AnimalBehaviour::InitBedSeatData(int seat, bool showTimer, bool enterOnCollision) {
  bedData = std::make_shared<BedSeatData>(seat, showTimer, enterOnCollision);
}

void AnimalBehaviour::Sleep() {
  DisableRagdoll();
  SetKinematic(true);
  engine::Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({e.x, e.y, 0});
}

bool AnimalBehaviour::CanUseObject(engine::GameObject* obj) {
  // Asking has a side effect: a visible bubble is hidden even when the answer is no. A pet without
  // a cooldown timer may use any object.
  if (MindBubble* bubble = BubbleOf(*this); bubble && bubble->IsShowing()) bubble->Hide();
  return !coolDownTimer || coolDownTimer->IsCoolDownCompleteForObject(obj);
}

void AnimalBehaviour::UseToy(engine::Component* t) {
  toy = t;
  transform()->SetEulerAngles({0, 0, 0});
  SetGravity(false);
  // The pet has either a 3D or a 2D body, depending on the physics switch, so both are tried and
  // the missing one is skipped.
  if (rb) rb->SetVelocity({0, 0, 0});
  if (rb2d) rb2d->SetVelocity({0, 0});
  SetState(AnimalState::InToy);
}

void AnimalBehaviour::EnableRotation() {
  // Only X and Y stay frozen, which leaves the pet free to roll about Z. The collider material
  // changes along with the constraint, and `DisableRotation` swaps both back.
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
  if (myCollider) myCollider->SetSharedMaterial(pMatRagdoll);
}

void AnimalBehaviour::DisableRotation() {
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  if (myCollider) myCollider->SetSharedMaterial(pMat);
}

void AnimalBehaviour::ObjectsDisableRotation() { DisableRotation(); }

void AnimalBehaviour::EnableRagdoll() {
  SetKinematic(false);
  if (rb) rb->SetDetectCollisions(true);
  SetGravity(true);
}

void AnimalBehaviour::DisableRagdoll() {
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  isRagdoll = false;
}

void AnimalBehaviour::PutInside(engine::Vector3 dest) {
  BubbleHide();
  if (rb) rb->SetVelocity({0, 0, 0});
  transform()->SetPosition(dest);
  engine::Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({e.x, e.y, 0});
  SetState(AnimalState::InPod);
  // These switches follow `SetState` so that they have the last word over whatever the state
  // change does to the body.
  SetKinematic(true);
  SetGravity(false);
  if (myCollider) myCollider->SetIsTrigger(true);
}

// --- the hat ---

void AnimalBehaviour::ObjectsPutOnHat() {
  std::shared_ptr<engine::Texture2D> texture = PetHat::Load(initAs);
  if (!texture) return;
  // The texture goes onto a copy, because `matPostcard` is a shared material and changing it would
  // show on its other users.
  hatMaterial = matPostcard ? matPostcard->CopyWithTexture(texture) : engine::Material().CopyWithTexture(texture);
  ShowHat();
}

void AnimalBehaviour::ShowHat() {
  if (engine::MeshRenderer* renderer = HatRenderer(hat.get())) renderer->sharedMaterial = hatMaterial;
  if (hat) hat->SetActive(true);
}

void AnimalBehaviour::RemoveHat() {
  if (engine::MeshRenderer* renderer = HatRenderer(hat.get())) renderer->sharedMaterial = nullptr;
  if (hat) hat->SetActive(false);
  hatMaterial = nullptr;
  // The stored hat is deleted as well as the visible one, so `DoesHatExist`, which asks the store
  // and not the scene, no longer finds it.
  PetHat::Delete(initAs);
}

bool AnimalBehaviour::DoesHatExist() const { return PetHat::Exists(initAs); }

void AnimalBehaviour::ShowHatReceiveFX() {
  if (receiveHatFX) receiveHatFX->SetActive(true);
}

bool DoesHatExist(const engine::Component* pet) {
  // For callers that hold only a plain component: null, or a component that is not a pet, gives
  // false.
  auto* animal = dynamic_cast<const AnimalBehaviour*>(pet);
  return animal && animal->DoesHatExist();
}

// --- the bubble, for the behaviour half ---

bool AnimalBehaviour::BubbleOffersGrowUp() const {
  MindBubble* bubble = BubbleOf(*this);
  return bubble && bubble->IsShowing() && bubble->CanGrowUp();
}

void AnimalBehaviour::BubbleHide() {
  if (MindBubble* bubble = BubbleOf(*this)) bubble->Hide();
}

void AnimalBehaviour::BubbleShowBabyHunger() { ShowBubble(*this, MindBubbleState::AdultEat); }
