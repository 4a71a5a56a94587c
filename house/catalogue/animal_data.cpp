/*
 * Sets up a pet's identity and matches kind names by exact comparison, walking the kind values
 * from 0 up to ANIMAL_TYPES_COUNT.
 */
#include "house/catalogue/animal_data.h"

#include "house/world.h"

void AnimalData::Init(AnimalTypes t, AnimalLifeTypes life) {
  type = t;
  lifeType = life;
  id = 0;
  if (World* world = World::Instance()) {
    size_t i = static_cast<size_t>(t);
    // In a five-entry table kind value 4 reads the last entry, and 5 or more keeps id 0.
    if (i < world->animalIds.size()) id = world->animalIds[i];
  }
}

std::optional<std::string> AnimalData::GetAnimalKindByString(const std::string& text) {
  for (int i = 0; i < ANIMAL_TYPES_COUNT; ++i)
    if (text == AnimalKindName(static_cast<AnimalTypes>(i))) return text;
  return std::nullopt;
}

int AnimalData::GetAnimalKindIndexByString(const std::string& text) {
  for (int i = 0; i < ANIMAL_TYPES_COUNT; ++i)
    if (text == AnimalKindName(static_cast<AnimalTypes>(i))) return i;
  return 0;
}
