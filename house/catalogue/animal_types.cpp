/*
 * Turns pet kinds and life stages into their names by using the enum value as a table index, after
 * a range check.
 */
#include "house/catalogue/animal_types.h"

namespace {
// Position is the enum value, so a new kind goes at the same place in both lists: 18 is unicat.
const char* const KIND_NAMES[ANIMAL_TYPES_COUNT] = {
    "None",     "bunny",  "cat",       "cheetah",   "cow",    "deer",      "dragon",  "elephant",
    "hamster",  "horse",  "panda",     "platypus",  "puppy",  "sheep",     "unicorn", "zebra",
    "bear",     "boar",   "unicat",    "polarBear", "hippo",  "sloth",     "armadillo", "yak",
    "tigerfox", "porcupine", "chimera", "owlfox",   "magicalGoat", "mammoth", "redPanda", "reindeer"};
const char* const LIFE_NAMES[] = {"Egg", "Newborn", "Baby", "Adult", "Null"};
}  // namespace

const char* AnimalKindName(AnimalTypes type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < ANIMAL_TYPES_COUNT ? KIND_NAMES[i] : "";
}

const char* AnimalLifeTypeName(AnimalLifeTypes type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < 5 ? LIFE_NAMES[i] : "";
}
