/*
 * Runs a merge from two seated pets to an egg on the floor. Seating a pet goes through `PutInPod`,
 * which has `displayResult` judge the pair; `BeginMatching` acts on that verdict, `Update` counts
 * the time, and `FinishMatchingSequence` lays the egg and frees the parents. The pod slots,
 * `result`, `matchingResult` and `isWorking` carry the state between these steps. Only the pets'
 * numbers are saved, so a resumed run seats the pets again to work out its kind anew.
 */
#include "minigames/merging/machine.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/catalogue/pet_numbers.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "minigames/merging/matching_scheme.h"
#include "minigames/merging/popup_matching_hint.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/timers/timer.h"

using Pipwick::SavedData;

namespace {

// The two pet keys count only while `ACTIVE_KEY` is 1: the end of a run resets that flag and
// leaves the numbers behind.
constexpr const char* ACTIVE_KEY = "MatchingMachineActive";
constexpr const char* ANIMAL1_KEY = "MatchingAnimal1";
constexpr const char* ANIMAL2_KEY = "MatchingAnimal2";
constexpr const char* COUNT_KEY = "MatchingCount";
// Depth of the merged egg's floor point.
constexpr float EGG_Z = -0.5f;

void SetDropColliderEnabled(engine::GameObject* pod, bool on) {
  if (!pod) return;
  if (auto* collider = pod->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

// Off during a run, so that a pet cannot be dragged out of its pod halfway.
void SetTouchColliderEnabled(AnimalBehaviour* animal, bool on) {
  if (animal && animal->touchableCollider) animal->touchableCollider->SetEnabled(on);
}

}  // namespace

void Machine::Load(const engine::Values& v) {
  v.Get("pod1Snap", pod1Snap);
  v.Get("pod2Snap", pod2Snap);
  v.Get("machineIdle", machineIdle);
  v.Get("machineIdleQuestionMark", machineIdleQuestionMark);
  v.Get("machineCorrect", machineCorrect);
  v.Get("machineWrong", machineWrong);
  v.Get("machineProcessing", machineProcessing);
  v.Get("machineSpineObj", machineSpineObj);
  v.Get("monitorEgg", monitorEgg);
  v.Get("transformClouds", transformClouds);
  v.Get("timer", timer);
  v.Get("matchingHint", matchingHintPopup);
  v.Get("workingTime", workingTime);
  v.Get("cooldownTime", cooldownTime);
}

IPopupMatchingHint* Machine::matchingHint() const { return matchingHintPopup.get(); }

engine::Vector3 Machine::getPod1Pos() const { return pod1Snap ? pod1Snap->transform()->position() : engine::Vector3{}; }
engine::Vector3 Machine::getPod2Pos() const { return pod2Snap ? pod2Snap->transform()->position() : engine::Vector3{}; }

void Machine::PlaySound(int sound) const {
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(static_cast<Sounds>(sound), 1, true, transform()->position().x);
}

// Does nothing without a skeleton or when the content names no such animation, so callers need not
// check.
void Machine::Play(const SpineAni& ani, bool loop) {
  if (controller_ && ani.refAni) controller_->PlayAni(ani, loop);
}

// The order matters: the controller, the `Waiting` verdict and the dark monitor must be in place
// before `ResumeSavedRun`, which judges the pair, plays its animation and may light the monitor.
void Machine::Start() {
  engine::Vector3 p = transform()->position();
  p.y = World::FloorY(p.z);
  transform()->SetPosition(p);
  result = MachineResults::Waiting;
  if (machineSpineObj) {
    machineSpineObj->Initialize();
    controller_ = std::make_unique<SpineAnimationsController>(machineSpineObj.get());
    // The five animations share one track: each replaces the one before.
    idle_ = controller_->AddRef(machineIdle, 0);
    idleQuestionMark_ = controller_->AddRef(machineIdleQuestionMark, 0);
    correct_ = controller_->AddRef(machineCorrect, 0);
    wrong_ = controller_->AddRef(machineWrong, 0);
    processing_ = controller_->AddRef(machineProcessing, 0);
  }
  if (transformClouds) transformClouds->SetActive(false);
  if (monitorEgg) monitorEgg->SetEnabled(false);
  // Nothing starts the countdown widget, a resumed run included: it stays hidden, so its skip popup
  // cannot open over a run that ends on its own.
  if (timer) timer->gameObject()->SetActive(false);
  if (SavedData::GetInt(ACTIVE_KEY, 0) == 1) ResumeSavedRun();
  SetMachineIdleAnim();
}

// Seats the saved pets through the same path as a drop, so `displayResult` sets `matchingResult`
// and the verdict again. The run goes on only if that verdict is `Correct`; `workingTimer` is not
// saved and counts from 0.
void Machine::ResumeSavedRun() {
  isWorking = true;
  World* world = World::Instance();
  int id1 = SavedData::GetInt(ANIMAL1_KEY, -1);
  int id2 = SavedData::GetInt(ANIMAL2_KEY, -1);
  AnimalBehaviour* pet1 = world ? world->FindAnimalByID(id1) : nullptr;
  // A number saved twice leaves the second pet null; otherwise one pet would sit in both pods. Two
  // absent keys, both read as -1, end the same way.
  AnimalBehaviour* pet2 = world && id2 != id1 ? world->FindAnimalByID(id2) : nullptr;
  if (pet1) putAnimalInPod1(pet1);
  if (pet2) putAnimalInPod2(pet2);
  if (pet1 && pet2 && result == MachineResults::Correct) {
    // As at the start button: the pets stay in the pods until the run ends.
    SetTouchColliderEnabled(pet1, false);
    SetTouchColliderEnabled(pet2, false);
    return;
  }
  // A run that cannot end would keep the machine busy for good: clear it and let the pets out.
  engine::Log::Warning("Machine: the saved run (pets " + std::to_string(id1) + " and " + std::to_string(id2) +
                       ") cannot be resumed; cleared");
  isWorking = false;
  // The pods are freed before the pets are released, while `animal1` and `animal2` still point at
  // the pets whose `machinePod` must be cleared.
  FreePod(animal1, pod1Snap.get());
  FreePod(animal2, pod2Snap.get());
  if (pet1) ReleasePet(pet1);
  if (pet2) ReleasePet(pet2);
  SavedData::SetInt(ACTIVE_KEY, 0);
  if (monitorEgg) monitorEgg->SetEnabled(false);
}

void Machine::putAnimalInPod1(AnimalBehaviour* animal) { PutInPod(animal1, pod1Snap.get(), animal); }
void Machine::putAnimalInPod2(AnimalBehaviour* animal) { PutInPod(animal2, pod2Snap.get(), animal); }

// Bodies become kinematic so that physics does not pull the pet out of the pod; `ReleasePet`
// undoes this. Without a pod object the pet is placed at the machine's own position.
void Machine::PutInPod(engine::Ref<AnimalBehaviour>& slot, engine::GameObject* pod, AnimalBehaviour* animal) {
  if (!animal) return;
  if (animal->rb) animal->rb->SetIsKinematic(true);
  if (animal->rb2d) animal->rb2d->SetIsKinematic(true);
  // The slot is filled before `displayResult`, which reads both slots to judge the pair.
  slot = animal;
  animal->PutInside(pod ? pod->transform()->position() : transform()->position());
  displayResult();
  SetDropColliderEnabled(pod, false);
  animal->machinePod = pod;
  PlaySound(static_cast<int>(Sounds::AnimalDrop));
}

// Also works on an empty slot, where it just lets the pod take drops again. The pet itself is not
// moved or woken; that is left to `ReleasePet`.
void Machine::FreePod(engine::Ref<AnimalBehaviour>& slot, engine::GameObject* pod) {
  SetDropColliderEnabled(pod, true);
  if (slot) slot->machinePod = nullptr;
  slot = nullptr;
}

// With a pod empty it returns without touching `result` or `matchingResult`, so an earlier verdict
// can outlive its pair. Code that reads `result` must therefore check both slots too, as
// `BeginMatching` does.
void Machine::displayResult() {
  if (!animal1 || !animal2) {
    if (monitorEgg) monitorEgg->SetEnabled(false);
    SetMachineIdleAnim();
    return;
  }
  matchingResult = MatchingScheme::TryMatch(animal1->animalKey, animal2->animalKey);
  World* world = World::Instance();
  // An egg counts as living in the house: cat and unicorn give unicat, but with a unicat egg
  // already on the floor the pair is `Wrong`. Without a house only the catalogue decides.
  if (matchingResult == AnimalTypes::None || (world && world->AnimalExists(matchingResult))) {
    Play(wrong_, false);
    result = MachineResults::Wrong;
    PlaySound(static_cast<int>(Sounds::MachineNegative));
    if (matchingHintPopup && matchingHintPopup->popupType == PopupType::OptionalHint &&
        matchingHintPopup->state == PopupBase::PopupState::Active)
      matchingHintPopup->TryShowHint();
    return;
  }
  AnimalManager* manager = AnimalManager::Instance();
  std::optional<std::string> key = manager ? manager->GetKeyFromAnimalType(matchingResult) : std::nullopt;
  if (monitorEgg) {
    if (key) monitorEgg->sprite = manager->GetAnimalData(*key).eggSprite;
    monitorEgg->SetEnabled(true);
  }
  Play(correct_, false);
  result = MachineResults::Correct;
  PlaySound(static_cast<int>(Sounds::MachineApprove));
}

// The question mark shows only when no full pair is available but a partial one is. With a full
// pair, or with nothing to suggest, the plain idle plays.
void Machine::SetMachineIdleAnim() {
  if (matchingHintPopup && !matchingHintPopup->CanMatch() && matchingHintPopup->CanMatchOptional())
    Play(idleQuestionMark_, true);
  else
    Play(idle_, true);
}

void Machine::BeginMatching() {
  if (isWorking) return;
  if (animal1 && animal2 && result == MachineResults::Correct) {
    SetTouchColliderEnabled(animal1.get(), false);
    SetTouchColliderEnabled(animal2.get(), false);
    Play(processing_, true);
    SavedData::SetInt(ACTIVE_KEY, 1);
    // Pod order is kept in the save: a unicorn numbered 1 in the first pod and a cat numbered 0 in
    // the second are stored as 1 and 0.
    SavedData::SetInt(ANIMAL1_KEY, animal1->animalData.id);
    SavedData::SetInt(ANIMAL2_KEY, animal2->animalData.id);
    if (matchingHintPopup) matchingHintPopup->Hide();
    // The verdict is used up here, but `matchingResult` must stay: `FinishMatchingSequence` reads
    // it to choose the egg.
    result = MachineResults::Waiting;
    isWorking = true;
    PlaySound(static_cast<int>(Sounds::MachineClick));
    PlaySound(static_cast<int>(Sounds::MachineWorking));
    return;
  }
  if (matchingHintPopup) {
    // A click cuts the hint's rest short; any other state is left as it is.
    if (matchingHintPopup->state == PopupBase::PopupState::CoolDown) matchingHintPopup->state = PopupBase::PopupState::Inactive;
    matchingHintPopup->TryShowHint();
  }
}

void Machine::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  // A cooldown follows each finished run and holds back the end of the next one, not its start:
  // `workingTimer` goes on counting meanwhile. The timer is refilled in the frame that lifts the
  // cooldown, ready for the next.
  if (cooldown) {
    if (cooldownTimer <= 0) {
      cooldownTimer = cooldownTime;
      cooldown = false;
    }
    cooldownTimer -= dt;
  }
  // A pet dragged out before the start frees its pod.
  if (animal1 && animal1->State != AnimalState::InPod) {
    FreePod(animal1, pod1Snap.get());
    displayResult();
  }
  if (animal2 && animal2->State != AnimalState::InPod) {
    FreePod(animal2, pod2Snap.get());
    displayResult();
  }
  // Comes after the pod checks, so a pet that left in this frame no longer counts. With
  // `workingTime` 2 and frames of 1/64 s, the run ends in the 128th counted frame.
  if (animal1 && animal2 && isWorking) {
    workingTimer += dt;
    if (workingTimer >= workingTime && !cooldown) {
      FinishMatchingSequence();
      cooldown = true;
    }
  }
}

// Undoes both the touch lock of a run and the kinematic bodies of `PutInPod`. Since the state
// leaves `InPod`, a pet still held in a slot would have its pod freed by the next `Update`.
void Machine::ReleasePet(AnimalBehaviour* animal) {
  if (!animal) return;
  SetTouchColliderEnabled(animal, true);
  animal->SetState(AnimalState::Walking);
  if (animal->myCollider) animal->myCollider->SetEnabled(true);
  if (animal->myCollider2D) animal->myCollider2D->SetEnabled(true);
  if (animal->rb) {
    animal->rb->SetUseGravity(true);
    animal->rb->SetIsKinematic(false);
  }
  if (animal->rb2d) {
    animal->rb2d->SetGravityScale(1);
    animal->rb2d->SetIsKinematic(false);
  }
}

void Machine::FinishMatchingSequence() {
  workingTimer = 0;
  if (matchingHintPopup) matchingHintPopup->BeginCoolDown();
  // The parents are kept in locals because `FreePod` empties the slots, and `ReleasePet` still
  // needs the pets.
  AnimalBehaviour* parent1 = animal1.get();
  AnimalBehaviour* parent2 = animal2.get();
  FreePod(animal1, pod1Snap.get());
  FreePod(animal2, pod2Snap.get());
  ReleasePet(parent1);
  ReleasePet(parent2);

  World* world = World::Instance();
  AnimalManager* manager = AnimalManager::Instance();
  std::optional<std::string> key = manager ? manager->GetKeyFromAnimalType(matchingResult) : std::nullopt;
  if (world && key) {
    engine::Vector3 at{world->GetEggXPos(-1), world->GetYFromZ(EGG_Z), EGG_Z};
    auto identity = std::make_shared<AnimalData>();
    identity->Init(matchingResult, AnimalLifeTypes::Egg);
    // Must precede the label, since allocating moves the "AnimalId" counter on: with the counter
    // at 2 the egg gets number 2 and the events carry "3".
    identity->id = PetNumbers::Allocate(matchingResult);
    std::string label = std::to_string(SavedData::GetInt("AnimalId", 0));
    Pipwick::AnalyticsWrapper::TrackEventOnce("UsedMatchingMachine", "Used Matching Machine", label);
    Pipwick::GoogleAnalytics::TrackEvent("Used Matching Machine", std::nullopt, label);
    world->CreateMergedEgg(at, *key, identity);
  } else {
    engine::Log::Error(std::string("Machine::FinishMatchingSequence: no catalogue entry or house for kind ") +
                       AnimalKindName(matchingResult) + "; no egg made");
  }

  if (monitorEgg) monitorEgg->SetEnabled(false);
  isWorking = false;
  SetMachineIdleAnim();
  // Reached whether or not an egg was made, so a kind without a catalogue entry cannot leave a
  // saved run that comes back at each start.
  SavedData::SetInt(ACTIVE_KEY, 0);
  SavedData::SetInt(COUNT_KEY, SavedData::GetInt(COUNT_KEY, 0) + 1);
  if (matchingHintPopup) matchingHintPopup->TryShowHint();
}
