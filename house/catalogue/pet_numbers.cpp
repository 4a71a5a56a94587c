/*
 * Hands out pet numbers from the save store. Allocate writes both the kind's number and the raised
 * counter, which the next NextFree call reads back.
 */
#include "house/catalogue/pet_numbers.h"

#include <algorithm>

#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/world.h"

using Pipwick::SavedData;

int PetNumbers::NextFree() {
  int next = std::max(0, SavedData::GetInt(PetKeys::ANIMAL_ID, 0));
  for (int i = 1; i < ANIMAL_TYPES_COUNT; ++i) {
    std::string key = PetKeys::Number(static_cast<AnimalTypes>(i));
    // HasKey tells a saved number 0 from no number: a 0 raises the result to at least 1. Counter 3
    // and a saved 5 give 6.
    if (SavedData::HasKey(key)) next = std::max(next, SavedData::GetInt(key, 0) + 1);
  }
  return next;
}

int PetNumbers::Allocate(AnimalTypes kind) {
  if (!PetKeys::IsPet(kind)) {
    engine::Log::Error(std::string("PetNumbers::Allocate: no pet kind: ") + AnimalKindName(kind));
    return -1;
  }
  int number = NextFree();
  SavedData::SetInt(PetKeys::Number(kind), number);
  SavedData::SetInt(PetKeys::ANIMAL_ID, number + 1);
  if (World* world = World::Instance()) world->animalId = number + 1;
  return number;
}
