/*
 * Finds what two parent kinds make by a linear scan of the catalogue that stops at the first
 * fitting entry, so entry order decides when several kinds list the same parents.
 */
#include "minigames/merging/matching_scheme.h"

#include "house/catalogue/animal_manager_data.h"

AnimalTypes MatchingScheme::TryMatch(const std::string& key1, const std::string& key2) {
  AnimalManagerData* catalogue = AnimalManagerData::Instance();
  if (!catalogue) return AnimalTypes::None;
  for (const auto& entry : catalogue->animalDict) {
    const AnimalsData& kind = entry.Value;
    if (!kind.canBeMerged) continue;
    const std::string& a = kind.animalCombination.type1.name;
    const std::string& b = kind.animalCombination.type2.name;
    if ((a == key1 || b == key1) && (a == key2 || b == key2)) return kind.animalType;
  }
  return AnimalTypes::None;
}
