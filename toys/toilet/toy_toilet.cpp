/*
 * Runs a visit to the toilet as a small state machine stepped once a frame, with timed door moves
 * wrapped around the seating and leaving steps of the base toy. A visit goes from HasActiveAnimal
 * (a walking pet) or directly from a player's drop to UseStart, then InUse, then back to Ready.
 * While it lasts, canInteractWithDoor is false, which keeps the player's taps from moving the door
 * under the pet. Door moves go through MoveDoor, which leaves the door in Transition until Settle
 * records where it rests, and both the visit and the flush fade read that state.
 */
#include "toys/toilet/toy_toilet.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "foundation/saved_data.h"
#include "house/pets/ai_manager.h"
#include "house/pets/animal_ai.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

using Pipwick::SavedData;

namespace {

// OnDoorClosed draws an index into this table with a literal upper bound of 3, so a change in the
// number of entries needs the same change there.
const Sounds TOILET_SOUNDS[] = {Sounds::ToiletPee, Sounds::ToiletPoop1, Sounds::ToiletPoop2};

void ResetToiletCountdown() {
  if (AIManager* needs = AIManager::instance()) needs->ResetToiletTimeout();
}

}  // namespace

void ToyToilet::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("animList", animList);
  v.Get("doorCollider", doorCollider);
  v.Get("waterSplashParticles", waterSplashParticles);
  v.Get("startPoint", startPointObject);
  v.Get("delayAfterDoor", delayAfterDoor);
}

engine::Vector3 ToyToilet::startPoint() const {
  return startPointObject ? startPointObject->transform()->position() : transform()->position();
}

void ToyToilet::PlayToiletSound(Sounds sound) {
  if (SoundController* player = SoundController::instance()) player->PlaySound(sound, 1, true, transform()->position().x);
}

// --- start ---

void ToyToilet::Start() {
  if (animList && animList->skeleton) {
    animList->skeleton->Initialize();
    animController = animList->Init();
  } else {
    engine::Log::Warning("ToyToilet: " + gameObject()->name() + " has no door skeleton; the door rests " +
                         "0.3 s after each move");
  }
  if (hoverFeedback) {
    hoverStart_ = hoverFeedback->OnHoverStart.Subscribe([this] { CheckForManualEquip(); });
    // A refused hover ends at once; the next frame's hover start checks again.
    hoverEnd_ = hoverFeedback->OnHoverEnd.Subscribe([this] {
      if (hoverFeedback) hoverFeedback->canScale = true;
    });
  }
  // Passing true skips the write of the saved choice, because this move merely replays it. The
  // opening sound and animation still run.
  if (SavedData::GetInt(DOOR_KEY, 0) == 1) OpenDoor(true);
}

// --- the door ---

void ToyToilet::OpenDoor(bool ignoreRestriction) {
  // A door in Transition passes this test, so a forced call can turn a closing door round halfway.
  // The player's taps never get that far, since OnTouch ignores a moving door.
  if ((!ignoreRestriction && !canInteractWithDoor) || doorStatus == DoorStatus::Open) return;
  if (!ignoreRestriction) SavedData::SetInt(DOOR_KEY, 1);
  PlayToiletSound(Sounds::ToiletDoorOpen);
  doorStatus = DoorStatus::Transition;
  // FlushFade takes its direction from this: Closed means the door is on its way open.
  lastDoorStatus = DoorStatus::Closed;
  MoveDoor(DoorStatus::Open);
}

void ToyToilet::CloseDoor(bool ignoreRestriction) {
  if ((!ignoreRestriction && !canInteractWithDoor) || doorStatus == DoorStatus::Closed) return;
  if (!ignoreRestriction) SavedData::SetInt(DOOR_KEY, 0);
  PlayToiletSound(Sounds::ToiletDoorClose);
  doorStatus = DoorStatus::Transition;
  lastDoorStatus = DoorStatus::Open;
  closedHandler_.Reset();
  closeEntry_ = nullptr;
  if (ignoreRestriction && status_ == ToiletStatus::InUse) {
    // A pet sits inside: the door locks when its close animation completes.
    MoveDoor(DoorStatus::Closed);
    // Taken after MoveDoor, which creates the entry. The handler below compares against it because
    // Complete is also raised for other entries, such as the CloseIdle queued behind, and those
    // must not lock the door again.
    closeEntry_ = moveEntry_;
    if (animController && animList) animController->AddToPlaySequence(animList->CloseIdle, false, 0, 1);
    if (engine::AnimationState* state = animList && animList->skeleton ? animList->skeleton->state() : nullptr)
      closedHandler_ = state->Complete.Subscribe([this](engine::TrackEntry* entry) {
        if (closeEntry_ && entry == closeEntry_.get()) OnDoorClosed();
      });
    else
      OnDoorClosed();
  } else {
    MoveDoor(DoorStatus::Closed);
    if (animController && animList) animController->AddToPlaySequence(animList->Idle, true, 0, 1);
  }
}

void ToyToilet::MoveDoor(DoorStatus target) {
  // A move under way is superseded: its handlers go with it.
  StopCoroutine(settleRoutine_);
  settleHandler_.Reset();
  moveEntry_ = nullptr;
  if (animController && animList) {
    moveEntry_ = animController->PlayAni(target == DoorStatus::Open ? animList->Open : animList->Close, false);
    if (target == DoorStatus::Open) animController->AddToPlaySequence(animList->OpenIdle, true, 0, 1);
  }
  settleRoutine_ = StartCoroutine(DelayedSetCallback(target));
  if (doorCollider) {
    engine::Vector3 p = doorCollider->transform()->position();
    // The shift is relative to where the blocker stands: from x 4.5 an opening takes it to 2.3 and
    // the closing brings it back to 4.5. Openings and closings therefore have to pair up.
    p.x += target == DoorStatus::Open ? -DOOR_COLLIDER_OFFSET : DOOR_COLLIDER_OFFSET;
    doorCollider->transform()->SetPosition(p);
  }
}

engine::Routine ToyToilet::DelayedSetCallback(DoorStatus target) {
  // With a 0.5 s animation the entry is still playing after this 0.3 s wait, so its End event
  // settles the door. With a 0.125 s one the entry is complete by then and the door settles here.
  co_await engine::WaitForSeconds(SETTLE_DELAY);
  engine::AnimationState* state = animList && animList->skeleton ? animList->skeleton->state() : nullptr;
  // Without an animation, or with one already over, the door rests now; otherwise at the end of the move's
  // animation (when the entry queued behind it takes over).
  if (!state || !moveEntry_ || moveEntry_->isComplete()) {
    Settle(target);
    co_return;
  }
  engine::TrackEntryPtr entry = moveEntry_;
  settleHandler_ = state->End.Subscribe([this, entry, target](engine::TrackEntry* ended) {
    if (ended == entry.get()) Settle(target);
  });
}

void ToyToilet::Settle(DoorStatus target) {
  settleHandler_.Reset();
  doorStatus = target;
}

void ToyToilet::OnDoorClosed() {
  closedHandler_.Reset();
  closeEntry_ = nullptr;
  PlayToiletSound(Sounds::ToiletDoorLock);
  // The sound is drawn now and passed along, so the wait delays the playing and not the choice.
  StartCoroutine(DelayedPlaySound(SOUND_AFTER_LOCK, TOILET_SOUNDS[engine::Random::Range(0, 3)]));
}

engine::Routine ToyToilet::DelayedPlaySound(float delay, Sounds sound) {
  co_await engine::WaitForSeconds(delay);
  PlayToiletSound(sound);
}

void ToyToilet::OnTouch(const PipTouchPtr& /*touch*/) {
  if (animal) {
    PlayToiletSound(Sounds::ToiletDoorLocked);
    return;
  }
  if (doorStatus == DoorStatus::Closed)
    OpenDoor(false);
  else if (doorStatus == DoorStatus::Open)
    CloseDoor(false);
}

// --- the use cycle ---

void ToyToilet::Update() {
  ToyBase::Update();
  // Done before the status is looked at, so a pet given back by a failed drag is the one
  // CheckForEquipStart measures in this same frame.
  if (dragChoice_) GiveUpDragChoice();
  switch (status_) {
    case ToiletStatus::HasActiveAnimal: CheckForEquipStart(); break;
    case ToiletStatus::UseStart: EquipSequenceStart(); break;
    default: break;
  }
  FlushFade();
}

void ToyToilet::CheckForEquipStart() {
  AnimalBehaviour* pet = incomming_.get();
  // A pet the player carries is not walking there.
  if (!pet || pet->State == AnimalState::Dragging) return;
  // Measured on the floor (x and depth), as pets walk: their height does not follow the depth.
  engine::Vector3 at = pet->transform()->position(), start = startPoint();
  // With the start point at x 2 and equal depth, a pet at 1.7 is 0.3 away and begins its visit,
  // while one at 1.5 is 0.5 away and is measured again next frame.
  if (engine::Vector2::Distance({at.x, at.z}, {start.x, start.z}) >= START_DISTANCE) return;
  canInteractWithDoor = false;
  status_ = ToiletStatus::UseStart;
  if (pet->animList) pet->PlayAnimation(pet->animList->Idle, true);
}

void ToyToilet::EquipSequenceStart() {
  if (doorStatus == DoorStatus::Transition) return;  // tried again next frame
  AnimalBehaviour* pet = incomming_.get();
  // The base version is named explicitly: the override in this class returns early when
  // canInteractWithDoor is false, and both ways into UseStart have already cleared it. Whether the
  // base accepted the pet shows in animal afterwards.
  if (pet) ToyBase::EquipToy(pet, false);
  if (!pet || animal.get() != pet) return AbandonVisit();
  status_ = ToiletStatus::InUse;
}

void ToyToilet::AbandonVisit() {
  status_ = ToiletStatus::Ready;
  incomming_ = nullptr;
  // Left set, this would make the next pet sent by the house jump without the door delay and pay
  // for the visit with food.
  manualUse = false;
  canInteractWithDoor = true;
  ResetToiletCountdown();
}

void ToyToilet::CheckForManualEquip() {
  World* world = World::Instance();
  engine::GameObject* dragged = world && world->isDraggingObject() ? world->draggingObject() : nullptr;
  AnimalBehaviour* pet = dragged ? dragged->GetComponent<AnimalBehaviour>() : nullptr;
  auto* needs = pet ? dynamic_cast<AnimalAI*>(pet->GetAIComponent()) : nullptr;
  if (!needs && pet) needs = pet->GetComponent<AnimalAI>();
  bool take = canInteractWithDoor && needs && needs->foodMeter > 0 && !(incomming_ && animal);
  if (take) {
    // The earlier pet is stored on the first hover of a drag. On a second hover incomming_ already
    // holds the dragged pet, and storing that would lose the one to give back.
    if (!dragChoice_) beforeDrag_ = incomming_;
    dragChoice_ = true;
    dragChosen_ = pet;
    incomming_ = pet;
  }
  if (hoverFeedback) hoverFeedback->canScale = take;
}

void ToyToilet::GiveUpDragChoice() {
  AnimalBehaviour* chosen = dragChosen_.get();
  // A chosen pet that no longer exists reads as null, so this falls through and the earlier pet is
  // restored.
  if (chosen && chosen->State == AnimalState::Dragging) return;  // the drag goes on
  // The house may have claimed the toilet for another pet meanwhile; that claim stands.
  if (incomming_.get() == chosen) incomming_ = beforeDrag_;
  dragChoice_ = false;
  dragChosen_ = nullptr;
  beforeDrag_ = nullptr;
}

void ToyToilet::EquipToy(AnimalBehaviour* pet, bool selfEquipped) {
  if (selfEquipped || !pet || pet != incomming_.get() || !canInteractWithDoor) return;
  // Forgetting the drag here keeps GiveUpDragChoice from taking the pet back on the next Update.
  // The drop then goes straight to UseStart, with no distance check.
  dragChoice_ = false;
  dragChosen_ = nullptr;
  beforeDrag_ = nullptr;
  canInteractWithDoor = false;
  manualUse = true;
  status_ = ToiletStatus::UseStart;
}

void ToyToilet::BeginEquip(engine::GameObject* obj) {
  // A door that already stands open is left alone without a sound, yet a pet sent by the house
  // still waits delayAfterDoor below.
  if (doorStatus == DoorStatus::Closed) OpenDoor(true);
  if (manualUse)
    ToyBase::BeginEquip(obj);
  else
    StartCoroutine(DelayedEquip(engine::Ref<engine::GameObject>(obj)));
}

engine::Routine ToyToilet::DelayedEquip(engine::Ref<engine::GameObject> obj) {
  co_await engine::WaitForSeconds(delayAfterDoor);
  if (!obj) {
    EndRemove();  // the pet went away while the door opened
    co_return;
  }
  ToyBase::BeginEquip(obj.get());
}

void ToyToilet::EndEquip() {
  ToyBase::EndEquip();
  // The status must still be InUse here, as that makes CloseDoor take the branch with the lock and
  // the toilet sound.
  CloseDoor(true);
}

void ToyToilet::BeginRemove() {
  // A repeated call while the pet waits for the door is ignored, so one exit is scheduled and not
  // two.
  if (removeRoutine_) return;
  OpenDoor(true);
  removeRoutine_ = StartCoroutine(DelayedRemove());
}

engine::Routine ToyToilet::DelayedRemove() {
  co_await engine::WaitForSeconds(delayAfterDoor);
  ToyBase::BeginRemove();
}

void ToyToilet::EndRemove() {
  StopCoroutine(removeRoutine_);
  // The visit's own door moves never write this key, so it still holds the player's last choice.
  // Zero or no value sends the door closed after a delay, and the lock lasts until then.
  if (SavedData::GetInt(DOOR_KEY, 0) != 0)
    canInteractWithDoor = true;
  else
    StartCoroutine(DelayedDoorClose());
  AnimalBehaviour* pet = Rider();
  if (manualUse) {
    auto* needs = pet ? pet->GetComponent<AnimalAI>() : nullptr;
    if (needs) needs->DecreaseMeter(AIInteractionType::Food);
    manualUse = false;
  }
  if (pet) {
    World* world = World::Instance();
    if (world && world->gameParent()) pet->transform()->SetParent(world->gameParent(), true);
    pet->transform()->SetEulerAngles({0, 0, 0});
    if (auto* bubble = dynamic_cast<MindBubble*>(pet->mindBubble.get()))
      bubble->Show(static_cast<int>(MindBubbleState::Happy), 1.5f, false);
  }
  ToyBase::EndRemove();
  incomming_ = nullptr;
  // Once the status is Ready, a forced close takes the plain branch of CloseDoor, without lock or
  // toilet sound.
  status_ = ToiletStatus::Ready;
  ResetToiletCountdown();
}

engine::Routine ToyToilet::DelayedDoorClose() {
  co_await engine::WaitForSeconds(delayAfterDoor);
  CloseDoor(true);
  canInteractWithDoor = true;
}

// --- the flush ---

void ToyToilet::FlushToilet() {
  if (flushing) return;
  flushing = true;
  for (auto& effect : waterSplashParticles)
    if (effect) effect->Play();
  // The sound that fits the door is the audible one: the closed-door flush behind a closed door.
  bool closed = doorStatus == DoorStatus::Closed;
  // Cleared first, so that without a sound controller FlushFade finds null sources and does
  // nothing instead of fading those of an earlier flush.
  flushSourceOpen = nullptr;
  flushSourceClosed = nullptr;
  if (SoundController* player = SoundController::instance()) {
    float x = transform()->position().x;
    // Both sounds start together, one at volume 0, so a door move can fade between them midway. A
    // door still moving counts as not closed and starts with the open-door sound.
    flushSourceOpen = player->PlaySound(Sounds::ToiletFlush, closed ? 0.0f : 1.0f, true, x);
    flushSourceClosed = player->PlaySound(Sounds::ToiletFlushClosed, closed ? 1.0f : 0.0f, true, x);
  }
}

void ToyToilet::FlushFade() {
  if (!flushing || doorStatus != DoorStatus::Transition || !flushSourceOpen || !flushSourceClosed) return;
  // At 0.1 a frame a full cross-fade takes ten frames: three frames into an opening the volumes
  // are 0.3 and 0.7. The clamp holds them at 0 and 1 for the rest of the move.
  float toOpen = lastDoorStatus == DoorStatus::Closed ? FLUSH_FADE_STEP : -FLUSH_FADE_STEP;
  flushSourceOpen->SetVolume(std::clamp(flushSourceOpen->volume() + toOpen, 0.0f, 1.0f));
  flushSourceClosed->SetVolume(std::clamp(flushSourceClosed->volume() - toOpen, 0.0f, 1.0f));
}
