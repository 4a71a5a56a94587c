/*
 * Keeps the pet AIs of the scene in one list and runs the shared toilet countdown over them. Pets
 * add themselves when they start. `LoadToiletTimeout` switches the countdown on, `FixedUpdate`
 * runs it down and then sends the fullest pet again and again, until `ResetToiletTimeout` starts a
 * new round. Around a mini-game the manager saves each pet's times, and the pets report back
 * through `CheckIfLoadingIsComplete`.
 */
#include "house/pets/ai_manager.h"

#include <algorithm>

#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/animal_ai.h"
#include "house/room_items/items_display.h"
#include "house/world.h"

using Pipwick::SavedData;

namespace {
engine::Ref<AIManager>& InstanceSlot() {
  static engine::Ref<AIManager> slot;
  return slot;
}
engine::ProcessState::Registrar reset("AIManager", [] { InstanceSlot() = nullptr; });
}  // namespace

AIManager* AIManager::instance() { return InstanceSlot().get(); }

void AIManager::Awake() {
  InstanceSlot() = this;
  toiletTimer = TOILET_UPDATE_FREQUENCY;
}

void AIManager::OnDestroy() {
  // A later manager may already hold the slot; the comparison keeps this one's end from clearing
  // it.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

void AIManager::AddAIToList(AnimalAI* ai) { AIList.emplace_back(ai); }

void AIManager::LoadToiletTimeout() {
  ItemsDisplay* items = ItemsDisplay::instance();
  engine::Component* toilet = items ? items->toiletObject.get() : nullptr;
  if (!toilet || !toilet->gameObject()->activeInHierarchy()) return;
  double saved = SavedData::GetDouble(PetKeys::TOILET_TIMEOUT, 0);
  // A saved 0 counts as nothing saved. A negative value is kept, so a countdown that had run out
  // before quitting is still run out after loading.
  toiletTimeout = saved != 0 ? static_cast<float>(saved) : 0.1f * CalculateToiletTimeout();
  toiletIsActive = true;
}

float AIManager::ToiletTimeoutFor(float r, int animalId, int kinds) {
  // With A = 15 and N = 32 the share is 0.5, so r = 0.5 gives 1.0 × 200 = 200 seconds. The lower
  // bound of 1 keeps the divisor positive when no world is loaded.
  float share = static_cast<float>(std::max(animalId, 0)) / static_cast<float>(std::max(kinds - 2, 1));
  return (r + 0.5f) * (300.0f - 200.0f * std::clamp(share, 0.0f, 1.0f));
}

float AIManager::CalculateToiletTimeout() const {
  World* world = World::Instance();
  int kinds = world ? static_cast<int>(world->animalIds.size()) : 0;
  return ToiletTimeoutFor(engine::Random::Range(0.0f, 1.0f), SavedData::GetInt(PetKeys::ANIMAL_ID, 1), kinds);
}

void AIManager::ResetToiletTimeout() {
  toiletTimeout = CalculateToiletTimeout();
  fullAnimal = nullptr;
}

void AIManager::SaveToiletTimeout() const { SavedData::SetDouble(PetKeys::TOILET_TIMEOUT, toiletTimeout); }

void AIManager::SaveMinigameStartTimes() {
  SaveToiletTimeout();
  for (auto& ai : AIList)
    if (ai) ai->SaveMiniGameStartTime();
  SavedData::SetInt(PetKeys::MINI_GAME_TIME_PENDING, 1);
}

void AIManager::ClearLoadFlags() {
  for (auto& ai : AIList)
    if (ai) ai->ClearLoadFlag();
}

bool AIManager::CheckIfLoadingIsComplete() {
  // One living pet that has not finished holds the flag at 1, so pets loading later still see it;
  // empty entries do not hold it up.
  for (auto& ai : AIList)
    if (ai && !ai->loadComplete) return false;
  SavedData::SetInt(PetKeys::MINI_GAME_TIME_PENDING, 0);
  return true;
}

void AIManager::FindFullAnimal() {
  if (fullAnimal) return;
  AnimalAI* best = nullptr;
  for (auto& ai : AIList)
    if (ai && (!best || ai->foodMeter > best->foodMeter)) best = ai.get();
  fullAnimal = best;
}

void AIManager::SendToToilet() {
  FindFullAnimal();
  if (fullAnimal) fullAnimal->TryGoTowardsToilet();
}

void AIManager::FixedUpdate() {
  if (!toiletIsActive) return;
  float step = static_cast<float>(engine::Time::fixedDeltaTime());
  toiletTimeout -= step;
  // From here on the timeout stays at or below 0, so the code below runs each step until a reset.
  if (toiletTimeout > 0) return;
  FindFullAnimal();
  toiletTimer -= step;
  if (toiletTimer > 0) return;
  // Adding instead of assigning keeps the overshoot: -0.01 becomes 2.99, so the sends do not
  // drift.
  toiletTimer += TOILET_UPDATE_FREQUENCY;
  if (fullAnimal) fullAnimal->TryGoTowardsToilet();
}

void AIManager::OnApplicationQuit() { SaveToiletTimeout(); }

void AIManager::ResetFoodMeters() {
  for (auto& ai : AIList)
    if (ai) ai->ResetFoodMeter();
}

void AIManager::ResetSleepMeters() {
  for (auto& ai : AIList)
    if (ai) ai->ResetSleepMeter();
}
