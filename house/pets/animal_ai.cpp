/*
 * Lets a pet's food and sleep meters fall over time, where 1 is full and 0 empty, and turns an
 * empty meter into a bubble or a walk to bed. `Start` registers the pet and, after a short wait,
 * `LoadTimes` restores the meters and takes off the time away. From then on `Update` ticks them at
 * a fixed interval, according to the pet's current state. The manager calls in for toilet visits
 * and mini-game saves, and focus and pause changes write the meters out.
 */
#include "house/pets/animal_ai.h"

#include <algorithm>
#include <cstdio>

#include "engine/culture.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"
#include "house/pet_keys.h"
#include "house/items/bed_behaviour.h"
#include "house/pets/ai_manager.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/room_items/items_display.h"
#include "house/world.h"
#include "shell/session_data.h"

using Pipwick::SavedData;

namespace {

// States not named here count as Active, InToy among them; `ShowPopup` therefore checks the pet's
// own state as well.
AIState StateFor(AnimalState s) {
  switch (s) {
    case AnimalState::Dragging: return AIState::Paused;
    case AnimalState::Eating: return AIState::Eating;
    case AnimalState::InBed: return AIState::Sleeping;
    default: return AIState::Active;
  }
}

// Minutes from `then` to `now`; 0 when `then` is not before `now`.
double MinutesSince(const engine::DateTime& then, const engine::DateTime& now) {
  // A clock set back gives 0, so meters never rise through loading.
  return std::max(0.0, now.SecondsSince(then) / 60.0);
}

}  // namespace

std::string AnimalAI::ToSavedTime(const engine::DateTime& t) { return t.ToIsoText(); }

bool AnimalAI::TryReadSavedTime(const std::string& text, engine::DateTime& out) {
  if (text.empty()) return false;
  engine::DateTime parsed;
  // The invariant reading goes first; the device's culture is tried only when that fails. `out` is
  // left untouched if both fail.
  if (engine::Culture::TryParseDateTime(text, engine::Culture::Invariant(), parsed) ||
      engine::Culture::TryParseDateTime(text, engine::Culture::Current(), parsed)) {
    out = parsed;
    return true;
  }
  return false;
}

// An empty result means no usable pet. The save methods test it before they use `behaviour`, so it
// also stands for their null check.
std::string AnimalAI::KindName() const {
  AnimalBehaviour* pet = behaviour.get();
  if (!pet || !PetKeys::IsPet(pet->initAs)) return "";
  return PetKeys::Kind(pet->initAs);
}

void AnimalAI::Start() {
  if (AIManager* manager = AIManager::instance()) manager->AddAIToList(this);
  meterUpdateTimer = METER_UPDATE_INTERVAL;
  behaviour = GetComponent<AnimalBehaviour>();
  StartCoroutine(LoadAfterStart());
}

engine::Routine AnimalAI::LoadAfterStart() {
  // Pets that start during the wait are in the manager's list by the time `LoadTimes` asks whether
  // all have loaded.
  co_await engine::WaitForSeconds(0.1);
  LoadTimes();
  LoadState();
}

void AnimalAI::LoadTimes() {
  AnimalBehaviour* pet = behaviour.get();
  std::string kind = KindName();
  if (!pet || kind.empty()) return;
  const std::string hungerKey = PetKeys::HungerValue(pet->initAs);
  const std::string sleepKey = PetKeys::SleepValue(pet->initAs);
  // A pet whose meters were never saved came into being during this run (hatched, grown or bought): it
  // has no time away to catch up on.
  const bool hasMeters = SavedData::HasKey(hungerKey) || SavedData::HasKey(sleepKey);
  foodMeter = static_cast<float>(SavedData::GetDouble(hungerKey, 1));
  sleepMeter = static_cast<float>(SavedData::GetDouble(sleepKey, 1));
  const engine::DateTime now = engine::WallClock::Now();

  // The run-only mark says whether this run already caught up; the saved flag cannot, as a process that
  // was killed never cleared it.
  const std::string runMark = PetKeys::OfflineLoadHappened(pet->initAs);
  int caughtUp = 0;
  // The first load in a run takes off the time since the house was left; later loads take off only
  // a pending mini-game's time. The branches exclude each other, so no absence counts twice.
  if (!SessionData::TryGetInt(runMark, caughtUp) || caughtUp == 0) {
    // The house's reading of "LastTime": now (no time away) when it is missing, unreadable or ahead.
    engine::DateTime left = World::ReadLastTime();
    if (hasMeters && SavedData::GetInt(PetKeys::FirstTimeAppear(pet->animalData.id), 1) == 1) {
      // Every minute since the house was last left counts at the house's rate, also when the run ended in
      // a mini-game.
      float fall = static_cast<float>(MinutesSince(left, now) / OFFLINE_DECREASE_TIME);
      foodMeter -= fall;
      sleepMeter -= fall;
    }
    SavedData::SetInt(runMark, 1);
    SessionData::SetInt(runMark, 1);
    // The fall above already covers a mini-game cut short by the end of the run; a flag left at 1
    // would charge it again at the next load.
    SavedData::SetInt(PetKeys::MINI_GAME_TIME_PENDING, 0);
  } else if (SavedData::GetInt(PetKeys::MINI_GAME_TIME_PENDING, 0) == 1) {
    engine::DateTime started;
    if (hasMeters && TryReadSavedTime(SavedData::GetString(PetKeys::MiniGameStart(pet->initAs)), started)) {
      float fall = static_cast<float>(MinutesSince(started, now) / LIVE_DECREASE_TIME);
      foodMeter -= fall;
      sleepMeter -= fall;
    }
    // Set even without a readable start time, as otherwise this pet would keep the manager's
    // pending flag at 1.
    loadComplete = true;
    if (AIManager* manager = AIManager::instance()) manager->CheckIfLoadingIsComplete();
  }

  // About three in ten empty meters stay at 0 and ask for a bubble; the others restart between
  // 0.15 and 0.4, so a long absence does not leave every pet in need at once. Sleep draws
  // separately below.
  if (foodMeter <= 0) {
    if (engine::Random::Range(0.0f, 1.0f) > 0.7f) {
      ShowPopup(AIInteractionType::Food);
      foodMeter = 0;
    } else {
      foodMeter = engine::Random::Range(0.15f, 0.4f);
    }
  }
  if (sleepMeter <= 0) {
    if (engine::Random::Range(0.0f, 1.0f) > 0.7f) {
      ShowPopup(AIInteractionType::Sleep);
      sleepMeter = 0;
    } else {
      sleepMeter = engine::Random::Range(0.15f, 0.4f);
    }
  }
}

AnimalBehaviour* AnimalAI::GetAnimal() const { return behaviour.get(); }

void AnimalAI::LoadState() {
  if (AnimalBehaviour* pet = behaviour.get()) state = StateFor(pet->State);
}

void AnimalAI::Update() {
  meterUpdateTimer -= static_cast<float>(engine::Time::deltaTime());
  if (meterUpdateTimer > 0) return;
  meterUpdateTimer += METER_UPDATE_INTERVAL;
  UpdateMeters();
}

void AnimalAI::UpdateMeters() {
  // Must come before the switch: feeding and sleeping set `state` to Active themselves, and the
  // pet may have moved on since the last tick.
  LoadState();
  switch (state) {
    case AIState::Eating: sleepMeter -= LIVE_TICK; break;
    case AIState::Sleeping: foodMeter -= LIVE_TICK; break;
    case AIState::Active:
      foodMeter -= LIVE_TICK;
      sleepMeter -= LIVE_TICK;
      break;
    case AIState::Paused: break;
  }
  if (foodMeter <= 0) {
    // The meter is held at 0, so the draw repeats at each tick until the pet is fed.
    if (engine::Random::Range(0, 2) == 0) ShowPopup(AIInteractionType::Food);
    foodMeter = 0;
  }
  if (sleepMeter <= 0) {
    ShowPopup(AIInteractionType::Sleep);
    sleepMeter = 0;
    TryGoTowardsBed();
  }
}

void AnimalAI::IncreaseMeter(AIInteractionType type) {
  // A reference, so that the change reaches the chosen member; any type other than Food means
  // sleep.
  float& meter = type == AIInteractionType::Food ? foodMeter : sleepMeter;
  meter = std::min(meter + METER_INCREASE_AMMOUNT, 1.0f);
  state = AIState::Active;
  HidePopup();
}

void AnimalAI::DecreaseMeter(AIInteractionType type) {
  float& meter = type == AIInteractionType::Food ? foodMeter : sleepMeter;
  meter -= METER_INCREASE_AMMOUNT;
  if (meter <= 0) meter = 0;
  state = AIState::Active;
}

void AnimalAI::ShowPopup(AIInteractionType type) {
  AnimalBehaviour* pet = behaviour.get();
  if (state != AIState::Active || !pet) return;
  AnimalState s = pet->State;
  // Reads the pet directly, since `state` can be a tick old: a pet just put to bed may still count
  // as Active.
  if (s == AnimalState::InToy || s == AnimalState::PhysicsTakeOver || s == AnimalState::InBed) return;
  if (auto* bubble = dynamic_cast<MindBubble*>(pet->mindBubble.get()))
    bubble->Show(static_cast<int>(type == AIInteractionType::Food ? MindBubbleState::AdultEat : MindBubbleState::Sleepy),
                 -1);
}

void AnimalAI::HidePopup() {
  AnimalBehaviour* pet = behaviour.get();
  if (auto* bubble = pet ? dynamic_cast<MindBubble*>(pet->mindBubble.get()) : nullptr) bubble->Hide();
}

void AnimalAI::TryGoTowardsBed() {
  AnimalBehaviour* pet = behaviour.get();
  World* world = World::Instance();
  if (state != AIState::Active || !pet || !world) return;
  if (BedBehaviour* bed = world->ClosestEmptyBed(pet)) {
    // Only the bed's x and z are used: a bed at (2, 1, 3) gives the destination (2, 0, 3).
    engine::Vector3 p = bed->transform()->localPosition();
    pet->SetDestination({p.x, 0, p.z});
  }
}

void AnimalAI::TryGoTowardsToilet() {
  AnimalBehaviour* pet = behaviour.get();
  ItemsDisplay* items = ItemsDisplay::instance();
  auto* toilet = items ? dynamic_cast<IToilet*>(items->toiletObject.get()) : nullptr;
  if (state != AIState::Active || !pet || !toilet) return;
  engine::Vector3 start = toilet->startPoint();
  // A free toilet is claimed by setting status and pet together. Repeated calls for the same pet
  // then only renew its destination, and other pets are turned away while the claim stands.
  if (items->toiletObject->gameObject()->activeInHierarchy() && toilet->status() == ToiletStatus::Ready) {
    pet->SetDestination(start);
    toilet->SetStatus(ToiletStatus::HasActiveAnimal);
    toilet->SetIncommingAnimal(pet);
  } else if (toilet->status() == ToiletStatus::HasActiveAnimal && toilet->incommingAnimal() == pet) {
    pet->SetDestination(start);
  }
}

void AnimalAI::SaveMeters() const {
  std::string kind = KindName();
  if (kind.empty()) return;
  SavedData::SetDouble(PetKeys::HungerValue(behaviour->initAs), foodMeter);
  SavedData::SetDouble(PetKeys::SleepValue(behaviour->initAs), sleepMeter);
}

void AnimalAI::SaveMiniGameStartTime() {
  if (KindName().empty()) return;
  // `LoadTimes` measures the mini-game's length from this time, so the meters saved next must be
  // those of the same moment.
  SavedData::SetString(PetKeys::MiniGameStart(behaviour->initAs), ToSavedTime(engine::WallClock::Now()));
  SaveMeters();
}

void AnimalAI::ClearLoadFlag() {
  if (KindName().empty()) return;
  // Clears the saved flag only; the run-only mark stays, so this does not trigger a second
  // catch-up in the same run.
  SavedData::SetInt(PetKeys::OfflineLoadHappened(behaviour->initAs), 0);
}

void AnimalAI::SaveAndStore() {
  if (KindName().empty()) return;
  SaveMeters();
  SavedData::Save();
}

// The argument is ignored: gaining focus saves just as losing it does.
void AnimalAI::OnApplicationFocus(bool) { SaveAndStore(); }

void AnimalAI::OnApplicationPause(bool) { SaveAndStore(); }
