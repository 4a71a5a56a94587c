/*
 * Rebuilds the list of owned kinds from saved life stages at start and answers questions about
 * pets by catalogue key. A key is first turned into its kind through the registered catalogue, and
 * the kind then names the saved entries, so numbers and stages live in SavedData while the owned
 * list is held in memory. Awake must claim the singleton slot, load the catalogue and scan the
 * saves in that order, because the scan reads the catalogue that the load registers.
 */
#include "house/catalogue/animal_manager.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_data.h"
#include "house/catalogue/pet_numbers.h"
#include "house/pet_keys.h"
#include "house/world.h"

using Pipwick::SavedData;

namespace {
using Slot = engine::Singleton<AnimalManager>;
}  // namespace

AnimalManager* AnimalManager::Instance() { return Slot::Instance(); }

void AnimalManager::Load(const engine::Values& v) { v.Get("data", resource_); }

void AnimalManager::Awake() {
  // An instance that loses the claim leaves here, before it loads a catalogue or gives out pet
  // numbers.
  if (!Slot::Claim(this, true)) return;
  data = AnimalManagerData::Load(resource_);
  LoadAnimals();
}

void AnimalManager::OnDestroy() { Slot::Release(this); }

AnimalsData AnimalManager::GetAnimalData(const std::string& animalKey) const {
  auto* catalogue = AnimalManagerData::Instance();
  return catalogue ? catalogue->GetValue(animalKey) : AnimalsData{};
}

// The number and stage accessors pass through here, so an unknown key, which reads as None, is
// stopped before a saved key such as "NoneNumber" is built from it.
AnimalTypes AnimalManager::KindOf(const std::string& animalKey, const char* operation) const {
  AnimalTypes kind = GetAnimalData(animalKey).animalType;
  if (!PetKeys::IsPet(kind))
    engine::Log::Error(std::string("AnimalManager::") + operation + ": \"" + animalKey + "\" is not in the catalogue");
  return kind;
}

int AnimalManager::GetAnimalNumber(const std::string& animalKey) const {
  AnimalTypes kind = KindOf(animalKey, "GetAnimalNumber");
  return PetKeys::IsPet(kind) ? SavedData::GetInt(PetKeys::Number(kind), 0) : 0;
}

void AnimalManager::SetAnimalNumber(const std::string& animalKey, int number) {
  AnimalTypes kind = KindOf(animalKey, "SetAnimalNumber");
  if (PetKeys::IsPet(kind)) SavedData::SetInt(PetKeys::Number(kind), number);
}

int AnimalManager::GetAnimalLifeType(const std::string& animalKey) const {
  AnimalTypes kind = KindOf(animalKey, "GetAnimalLifeType");
  return PetKeys::IsPet(kind) ? SavedData::GetInt(PetKeys::LifeStage(kind), -1) : -1;
}

void AnimalManager::AddOwnedAnimal(const std::string& animalKey) {
  if (!IsAnimalOwned(animalKey)) ownedAnimals.push_back(animalKey);
}

// Changes the list in memory and not the saves: while the kind's saved stage is 0 or more, the
// next LoadAnimals lists it again.
void AnimalManager::RemoveOwnedAnimal(const std::string& animalKey) {
  auto it = std::find(ownedAnimals.begin(), ownedAnimals.end(), animalKey);
  if (it != ownedAnimals.end()) ownedAnimals.erase(it);
}

bool AnimalManager::IsAnimalOwned(const std::string& animalKey) const {
  return std::find(ownedAnimals.begin(), ownedAnimals.end(), animalKey) != ownedAnimals.end();
}

int AnimalManager::GetAnimalDictId(const std::string& animalKey) const {
  auto* catalogue = AnimalManagerData::Instance();
  if (!catalogue) return -1;
  for (size_t i = 0; i < catalogue->animalDict.size(); ++i)
    if (catalogue->animalDict[i].Key == animalKey) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> AnimalManager::GetKeyFromAnimalType(AnimalTypes animalType) const {
  if (auto* catalogue = AnimalManagerData::Instance())
    for (const auto& e : catalogue->animalDict)
      if (e.Value.animalType == animalType) return e.Key;
  return std::nullopt;
}

bool AnimalManager::HasAdultPolarBear() const {
  World* world = World::Instance();
  if (!world) return false;
  for (const auto& animal : world->animals) {
    // The cast gives null for a null entry and for an object that is no IPetIdentity; both are
    // passed over, like a pet without an identity.
    auto* pet = dynamic_cast<IPetIdentity*>(animal.get());
    const AnimalData* identity = pet ? pet->identity() : nullptr;
    if (identity && identity->type == AnimalTypes::polarBear && identity->lifeType == AnimalLifeTypes::Adult) return true;
  }
  return false;
}

void AnimalManager::LoadAnimals() {
  ownedAnimals.clear();
  auto* catalogue = AnimalManagerData::Instance();
  if (!catalogue) return;
  for (const auto& entry : catalogue->animalDict) {
    AnimalTypes kind = entry.Value.animalType;
    if (!PetKeys::IsPet(kind)) continue;
    // The default of -1 makes a kind without a saved stage count as not owned, while a saved 0
    // counts as owned.
    if (SavedData::GetInt(PetKeys::LifeStage(kind), -1) < 0) continue;
    // A saved number, 0 included, is the pet's; only a kind without one gets a new number.
    if (!SavedData::HasKey(PetKeys::Number(kind))) PetNumbers::Allocate(kind);
    AddOwnedAnimal(entry.Key);
  }
}
