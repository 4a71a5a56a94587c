/*
 * Seats pets on a bed, lets them sleep for a countdown and sends them off again. A contact picks a
 * free seat, `BeginEquip` claims it, `Update` moves the pet through `PerformJump`, and
 * `FinalizeEquip` saves the seat and starts the countdown. When that is done, `BeginRemove` starts
 * the jump back and `FinalizeRemove` frees the seat. `animals` tells who holds which seat, while
 * the pet itself carries its bed state, jump state and jump progress. `RestoreSeats` rebuilds the
 * sleepers from the save at the start, without a jump.
 */
#include "house/items/bed_behaviour.h"

#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "foundation/mathf_extensions.h"
#include "foundation/saved_data.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/timers/countdown_dates.h"

using Pipwick::SavedData;

namespace {
// One flag for all beds, set to 1 when a wake-up time is saved as invariant text and handed to
// `ReadSavedEnd` when the time is read back.
constexpr const char* CULTURE_KEY = "BedCultureInvariant";
/// Seat numbers and bed types are joined into the keys without separators: one digit each keeps them apart.
constexpr int KEY_DIGIT_LIMIT = 10;

// In bed the collider is only a trigger and the bodies are kinematic, so physics does not push a
// pet whose position the jump sets by hand. `FinalizeRemove` turns this back.
void SetBodyForBed(AnimalBehaviour* animal, bool inBed) {
  if (animal->myCollider) animal->myCollider->SetIsTrigger(inBed);
  if (animal->rb) animal->rb->SetIsKinematic(inBed);
  if (animal->rb2d) animal->rb2d->SetIsKinematic(inBed);
}

SpineTrack* MovementTrack(AnimalBehaviour* animal) {
  return animal->animList ? animal->animList->TrackMovement : nullptr;
}
}  // namespace

// ---- seats and keys ----

bool BedBehaviour::IsSeated(const AnimalBehaviour* animal, int seat) const {
  return seat >= 0 && seat < seatCount() && animal && animals[seat].get() == animal;
}

bool BedBehaviour::IsSeatEmpty(int seat) const {
  return seat >= 0 && seat < seatCount() && !animals[seat];
}

int BedBehaviour::FirstEmptySeat() const {
  for (int seat = 0; seat < seatCount(); ++seat)
    if (IsSeatEmpty(seat)) return seat;
  return -1;
}

// Seat 1 of bed type 2 gives "BedSeat1Active2". The keys hold no object name, so seats are told
// apart by number and bed type alone.
std::string BedBehaviour::ActiveKey(int seat) const {
  return "BedSeat" + std::to_string(seat) + "Active" + std::to_string(bedType);
}
std::string BedBehaviour::AnimalKey(int seat) const {
  return "BedSeat" + std::to_string(seat) + "Animal" + std::to_string(bedType);
}
std::string BedBehaviour::SelfKey(int seat) const {
  return "BedSeat" + std::to_string(seat) + "Self" + std::to_string(bedType);
}
// Here the two numbers touch: seat 1 of type 2 gives "BedSeat12". With two digits allowed, seat 1
// of type 12 and seat 11 of type 2 would both give "BedSeat112".
std::string BedBehaviour::WakeUpKey(int seat) const {
  return "BedSeat" + std::to_string(seat) + std::to_string(bedType);
}
std::string BedBehaviour::StartKey(int seat) const {
  return "BedSeatStart" + std::to_string(seat) + std::to_string(bedType);
}

// The inner division is a whole-number one, so the time grows in steps of 10 s: 3 pets give 9 / 10
// = 0 and 10 s, 4 pets give 16 / 10 = 1 and 20 s, 10 pets give 110 s.
double BedBehaviour::SleepSeconds(int pets) { return 10.0 * ((pets * pets) / 10 + 1); }

Timer* BedBehaviour::TimerOf(int seat) const {
  return seat >= 0 && seat < static_cast<int>(timers.size()) ? timers[seat].get() : nullptr;
}

void BedBehaviour::HideTimer(int seat) {
  if (Timer* timer = TimerOf(seat)) timer->Hide();
}

// A seat without an anchor falls back to the bed's own position, so a jump still has a target.
engine::Vector3 BedBehaviour::SeatPosition(int seat) const {
  if (seat >= 0 && seat < static_cast<int>(animalPositions.size()) && animalPositions[seat])
    return animalPositions[seat]->transform()->position();
  return transform()->position();
}

// ---- life ----

void BedBehaviour::Load(const engine::Values& v) {
  v.Get("hoverFeedback", hoverFeedback);
  v.Get("timers", timers);
  v.Get("animalPositions", animalPositions);
  v.Get("bedType", bedType);
  v.Get("jumpHeight", jumpHeight);
  v.Get("smoothTime", smoothTime);
}

// Makes one empty entry per countdown, which has to happen before `Start` or a contact looks for
// seats. The checks below only log; the bed goes on with the content it has.
void BedBehaviour::Awake() {
  animals.assign(timers.size(), nullptr);
  const std::string& name = gameObject()->name();
  if (bedType < 0 || bedType >= KEY_DIGIT_LIMIT)
    engine::Log::Error("BedBehaviour: " + name + " has bedType " + std::to_string(bedType) +
                       "; its saved keys need a bedType from 0 to 9");
  if (seatCount() >= KEY_DIGIT_LIMIT)
    engine::Log::Error("BedBehaviour: " + name + " has " + std::to_string(seatCount()) +
                       " seats; its saved keys allow at most 9");
  if (animalPositions.size() != timers.size())
    engine::Log::Error("BedBehaviour: " + name + " has " + std::to_string(timers.size()) + " countdowns but " +
                       std::to_string(animalPositions.size()) + " seat anchors");
}

void BedBehaviour::Start() { RestoreSeats(); }

void BedBehaviour::RestoreSeats() {
  World* world = World::Instance();
  engine::DateTime now = engine::WallClock::Now();
  for (int seat = 0; seat < seatCount(); ++seat) {
    // Only a saved 1 counts as taken; a seat never used reads 0 and just gets its countdown
    // hidden.
    if (SavedData::GetInt(ActiveKey(seat), 0) != 1) {
      HideTimer(seat);
      continue;
    }
    engine::DateTime wakeUp = CountdownDates::ReadSavedEnd(WakeUpKey(seat), StartKey(seat), CULTURE_KEY);
    AnimalBehaviour* animal = world ? world->FindAnimalByID(SavedData::GetInt(AnimalKey(seat), 0)) : nullptr;
    if (now > wakeUp) {
      // The pet woke while the game was closed.
      HideTimer(seat);
      SavedData::SetInt(ActiveKey(seat), 0);
      if (animal) {
        // Brings back what `FinalizeEquip` saved: whether the pet had come to bed by touching it.
        animal->selfSleep = SavedData::GetInt(SelfKey(seat), 0) == 1;
        if (animal->coolDownTimer) animal->coolDownTimer->StartTimer(gameObject(), LEAVE_COOLDOWN);
      }
      continue;
    }
    bool seated = false;
    if (animal && IsSeatEmpty(seat)) {
      animal->InitBedSeatData(seat, true, false);
      // Loading puts the pet straight into `Equipped`. `FinalizeEquip` is not reached on this
      // path, so the saved wake-up time stays as it was and the sleep is not started afresh.
      BeginEquip(animal, true);
      // `BeginEquip` returns nothing and may refuse the pet, so its success is read from the seat
      // list.
      seated = IsSeated(animal, seat);
    }
    if (!seated) {
      // The pet is gone, its seat was taken before the first frame, or the pet may not use the bed now: the
      // seat's save is cleared so that no countdown stands over a seat nobody sleeps in.
      SavedData::SetInt(ActiveKey(seat), 0);
      HideTimer(seat);
      continue;
    }
    if (Timer* timer = TimerOf(seat)) {
      timer->Show();
      timer->SetTime(wakeUp, true, StartKey(seat));
    }
    PlayAsleep(animal);
    // `BeginEquip` left the jump at 0 and the pet where it stood; this and the next line put it at
    // the end of the jump it skipped.
    animal->jumpTime = 1;
    animal->transform()->SetPosition(SeatPosition(seat));
  }
  TryEnableHoverFeedback();
}

// The seat's position is looked up anew every frame, so a jump follows an anchor that moves. A pet
// that has left is no longer in `animals` and gets no further step.
void BedBehaviour::Update() {
  for (int seat = 0; seat < seatCount(); ++seat) {
    AnimalBehaviour* animal = animals[seat].get();
    if (!animal) continue;
    switch (animal->animalBedState) {
      case AnimalBedState::Equipping:
        PerformJump(animal, startPos, SeatPosition(seat), AnimalBedState::Equipped);
        break;
      case AnimalBedState::Removing:
        PerformJump(animal, SeatPosition(seat), animal->beginPos, AnimalBedState::Removed);
        break;
      case AnimalBedState::Equipped:
        UpdateEquiped(animal);
        break;
      default:
        break;
    }
  }
}

// ---- seating ----

void BedBehaviour::OnContactEnter(const engine::Collision& collision) {
  AnimalBehaviour* animal = collision.gameObject ? collision.gameObject->GetComponent<AnimalBehaviour>() : nullptr;
  if (!animal) return;
  if (animal->State == AnimalState::Dragging || animal->State == AnimalState::InToy ||
      animal->State == AnimalState::WaitingForFood)
    return;
  if (animal->interact_type == InteractionTypes::StrongSwipe) return;
  // Leaving starts this cooldown; without the test a pet that lands beside the bed could be taken
  // in again at its next contact.
  if (animal->coolDownTimer && !animal->coolDownTimer->IsCoolDownCompleteForObject(gameObject())) return;
  int seat = FirstEmptySeat();
  if (seat < 0) return;
  // Must come before `BeginEquip`, which takes the seat number from the pet's `bedData`.
  animal->InitBedSeatData(seat, true, true);
  BeginEquip(animal, false);
}

void BedBehaviour::BeginEquip(AnimalBehaviour* animal, bool equipLoad) {
  if (!animal || !animal->CanInteract() || !animal->CanUseObject(gameObject())) return;
  if (!animal->bedData || animal->bedData->seat < 0 || animal->bedData->seat >= seatCount()) {
    engine::Log::Warning("BedBehaviour::BeginEquip: " + gameObject()->name() + " was handed a pet without a seat of it");
    return;
  }
  int seat = animal->bedData->seat;
  if (SpineTrack* track = MovementTrack(animal)) track->setTimeScale(2);
  animal->SetState(AnimalState::InBed);
  // Claimed at take-off, not at landing, so another pet that touches the bed during the jump is
  // given a different seat.
  animals[seat] = animal;
  animal->bedSeat = seat;
  SetBodyForBed(animal, true);
  animal->jumpState = AnimalJumpState::InAir;
  engine::Vector3 p = animal->transform()->position();
  // The spot the pet will jump to when it leaves: half a unit along x, one unit less in z, at the
  // floor height of that depth. A pet at x 2, z 5 later lands at x 2.5, z 4.
  animal->beginPos = {p.x + 0.5f, World::FloorY(p.z - 1), p.z - 1};
  startPos = p;
  animal->transform()->SetParent(transform(), true);
  animal->jumpTime = 0;
  // A pet that came by contact squats before it takes off; otherwise the jump begins in the air.
  if (animal->bedData->enterOnCollision) {
    animal->jumpState = AnimalJumpState::Start;
    animal->trackEntry = animal->animList ? PlayOnce(animal, animal->animList->Squat) : nullptr;
  }
  // `Equipped` skips the jump for a pet restored from the save; `Equipping` makes `Update` carry
  // it out.
  animal->animalBedState = equipLoad ? AnimalBedState::Equipped : AnimalBedState::Equipping;
  animal->BubbleHide();
}

// ---- the jump ----

engine::TrackEntryPtr BedBehaviour::PlayOnce(AnimalBehaviour* animal, const SpineAni& ani) {
  // Null means there is nothing to wait for: `EntryDone` counts it as finished, so a pet with
  // baked animation or no controller does not get stuck in the jump.
  if (animal->isAnimationBaked || !animal->animController) return nullptr;
  return animal->animController->PlayAni(ani, false);
}

void BedBehaviour::PlayAsleep(AnimalBehaviour* animal) {
  if (!animal->animList) return;
  animal->PlayAnimation(animal->animList->Lay, true);
  animal->PlayAnimationOneShot(animal->animList->EyesClose);
}

bool BedBehaviour::EntryDone(const engine::TrackEntryPtr& entry) { return !entry || entry->isComplete(); }

void BedBehaviour::PlayBedSound(Sounds sound, float volume) const {
  if (SoundController* sounds = SoundController::instance())
    sounds->PlaySound(sound, volume, true, transform()->position().x);
}

// Used for both directions. `Start` waits for the squat, `InAir` moves the pet, and `End` waits
// for the landing squat before the final state is set and the matching finalizer runs.
void BedBehaviour::PerformJump(AnimalBehaviour* animal, engine::Vector3 from, engine::Vector3 to,
                               AnimalBedState finalState) {
  switch (animal->jumpState) {
    case AnimalJumpState::Start:
      if (EntryDone(animal->trackEntry)) {
        animal->jumpState = AnimalJumpState::InAir;
        animal->trackEntry = nullptr;
        if (animal->animList) animal->PlayAnimationOneShot(animal->animList->InTheAir);
      }
      break;
    case AnimalJumpState::InAir:
      // The landing squat starts at 85 % of the way so that it overlaps the touchdown; the test
      // for an empty `trackEntry` keeps it from being restarted on the next frame.
      if (animal->jumpTime >= 0.85f && !animal->trackEntry && animal->animList)
        animal->trackEntry = PlayOnce(animal, animal->animList->Squat);
      if (AnimateFromTo(animal, from, to, 0, true)) {
        animal->jumpState = AnimalJumpState::End;
        // The last step can carry `jumpTime` past 1, for instance from 0.98 to 1.03, so the pet is
        // set exactly on the target.
        animal->transform()->SetPosition(to);
      }
      break;
    case AnimalJumpState::End:
      if (!EntryDone(animal->trackEntry)) break;
      animal->trackEntry = nullptr;
      PlayAsleep(animal);
      animal->animalBedState = finalState;
      if (finalState == AnimalBedState::Equipped)
        FinalizeEquip(animal);
      else
        FinalizeRemove(animal);
      break;
    default:
      break;
  }
}

// `jumpTime` is the share of the way covered, 0 at take-off and 1 at landing, so a jump lasts 1 /
// `JUMP_SPEED` seconds whatever the distance.
bool BedBehaviour::AnimateFromTo(AnimalBehaviour* animal, engine::Vector3 start, engine::Vector3 end, float rotation,
                                 bool playBedSound) {
  // True on the first step only, since `jumpTime` grows from there, which gives one jump sound per
  // jump.
  if (animal->jumpTime <= 0) PlayBedSound(Sounds::AnimalJump, 2);
  float dt = static_cast<float>(engine::Time::deltaTime());
  animal->jumpTime += dt * JUMP_SPEED;
  animal->transform()->SetPosition(Pipwick::MathfExtensions::Parabola(start, end, jumpHeight, animal->jumpTime));
  engine::Vector3 e = animal->transform()->eulerAngles();
  // The turn is eased by `smoothTime`, not by `jumpTime`, so it need not be complete when the pet
  // lands.
  e.z = engine::Mathf::SmoothDampAngle(e.z, rotation, smoothAngleVelocity, smoothTime, dt);
  animal->transform()->SetEulerAngles(e);
  bool arrived = animal->jumpTime >= 1;
  if (arrived && playBedSound) PlayBedSound(Sounds::AnimalDropOnBed, 1);
  return arrived;
}

void BedBehaviour::FinalizeEquip(AnimalBehaviour* animal) {
  animal->Sleep();
  int seat = animal->bedSeat;
  bool self = animal->bedData && animal->bedData->enterOnCollision;
  SavedData::SetInt(SelfKey(seat), self ? 1 : 0);
  SavedData::SetInt(ActiveKey(seat), 1);
  SavedData::SetInt(AnimalKey(seat), animal->animalData.id);
  if (animal->bedData && animal->bedData->showTimer) {
    World* world = World::Instance();
    // Without a world the pet count is 0, which gives the shortest sleep of 10 s.
    engine::DateTime wakeUp = engine::WallClock::Now().AddSeconds(SleepSeconds(world ? world->GrownPetCount() : 0));
    if (Timer* timer = TimerOf(seat)) {
      timer->Show();
      timer->SetTime(wakeUp, false, StartKey(seat));
    }
    // Saved as a point in time, not as a remaining duration, so the sleep also runs on while the
    // game is closed.
    SavedData::SetString(WakeUpKey(seat), CountdownDates::ToInvariantText(wakeUp));
    SavedData::SetInt(CULTURE_KEY, 1);
  }
  TryEnableHoverFeedback();
}

// ---- waking and leaving ----

void BedBehaviour::UpdateEquiped(AnimalBehaviour* animal) {
  Timer* timer = TimerOf(animal->bedSeat);
  if (!timer || !timer->IsDone()) return;
  timer->Hide();
  BeginRemove(animal);
}

// The pet stays in `animals` during the jump back, because `Update` moves only seated pets; the
// seat becomes free in `FinalizeRemove`.
void BedBehaviour::BeginRemove(AnimalBehaviour* animal) {
  animal->jumpTime = 0;
  startPos = animal->transform()->position();
  if (animal->coolDownTimer) animal->coolDownTimer->StartTimer(gameObject(), LEAVE_COOLDOWN);
  if (animal->animList) {
    animal->trackEntry = PlayOnce(animal, animal->animList->Squat);
    animal->PlayAnimationOneShot(animal->animList->Neutral);
  }
  animal->jumpState = AnimalJumpState::Start;
  animal->animalBedState = AnimalBedState::Removing;
}

void BedBehaviour::FinalizeRemove(AnimalBehaviour* animal) {
  animal->jumpTime = 0;
  if (SpineTrack* track = MovementTrack(animal)) track->setTimeScale(1);
  // Started at take-off and again here, so the wait is counted from the landing.
  if (animal->coolDownTimer) animal->coolDownTimer->StartTimer(gameObject(), LEAVE_COOLDOWN);
  animal->SetState(AnimalState::Walking);
  SetBodyForBed(animal, false);
  World* world = World::Instance();
  animal->transform()->SetParent(world ? world->gameParent() : nullptr, true);
  int seat = animal->bedSeat;
  HideTimer(seat);
  // Cleared only on landing: if the game closes in mid-jump, the seat is still saved as taken and
  // `RestoreSeats` settles it at the next start.
  SavedData::SetInt(ActiveKey(seat), 0);
  // The seat is emptied only if this pet still holds it, so another pet's entry is not wiped.
  if (seat >= 0 && seat < seatCount() && animals[seat].get() == animal) animals[seat] = nullptr;
  TryEnableHoverFeedback();
}

// Hovering is offered only while the whole bed is empty: one sleeper on a bed of two seats already
// turns it off. Called after each change of the seats is complete.
void BedBehaviour::TryEnableHoverFeedback() {
  if (!hoverFeedback) return;
  bool empty = true;
  for (const auto& animal : animals) empty = empty && !animal;
  hoverFeedback->canHover = empty;
}
