#include "house/pets/animal_baby_behaviour.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/world.h"

using Pipwick::SavedData;

bool ReadContentValue(const nlohmann::json& j, NewbornData& out) {
  if (!j.is_object()) return false;
  auto count = j.find("feedingCount");
  auto sleep = j.find("sleepDuration");
  if (count != j.end() && !count->is_number_integer()) return false;
  if (sleep != j.end() && !sleep->is_number()) return false;
  NewbornData row;
  if (count != j.end()) row.feedingCount = count->get<int>();
  if (sleep != j.end()) row.sleepDuration = sleep->get<float>();
  out = row;
  return true;
}

void AnimalBabyBehaviour::Awake() {
  if (World* world = World::Instance()) {
    world->babyAnimals.push_back(this);
    world->newborns.push_back(this);
  }
}

void AnimalBabyBehaviour::Start() {
  engine::Vector3 p = transform()->position();
  p.y = World::FloorY(p.z);
  transform()->SetPosition(p);
  if (!animalData) {
    animalData = std::make_shared<AnimalData>();
    animalData->Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    animalData->id = SavedData::GetInt(PetKeys::Number(AnimalTypes::cat), 0);
  }
  Init(animalData);
}

void AnimalBabyBehaviour::Init(const std::shared_ptr<AnimalData>& record) {
  if (!record) return;
  animalData = record;
  type = record->lifeType;
  World* world = World::Instance();
  if (!PetKeys::IsPet(record->type)) return;
  SavedData::SetInt(PetKeys::LifeStage(record->type), static_cast<int>(type));
  if (world) {
    world->SavePosition(PetKeys::Kind(record->type), transform()->position());
    auto& hatched = world->newbornsHatched;
    if (type == AnimalLifeTypes::Newborn &&
        std::none_of(hatched.begin(), hatched.end(), [this](const auto& r) { return r.get() == this; }))
      hatched.push_back(this);
  }
}

void AnimalBabyBehaviour::OnDestroy() {
  World* world = World::Instance();
  if (!world) return;
  auto& list = world->babyAnimals;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return r.get() == this || !r; }), list.end());
}
