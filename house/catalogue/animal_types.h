#pragma once

#include <string>

/// The pet kinds. The member name is the kind name: the prefix of the pet's saved keys, the skin name of
/// its skeleton and the middle of its hat file name. `None` is no kind; the 31 others are pets.
enum class AnimalTypes {
  None = 0,
  bunny = 1,
  cat = 2,
  cheetah = 3,
  cow = 4,
  deer = 5,
  dragon = 6,
  elephant = 7,
  hamster = 8,
  horse = 9,
  panda = 10,
  platypus = 11,
  puppy = 12,
  sheep = 13,
  unicorn = 14,
  zebra = 15,
  bear = 16,
  boar = 17,
  unicat = 18,
  polarBear = 19,
  hippo = 20,
  sloth = 21,
  armadillo = 22,
  yak = 23,
  tigerfox = 24,
  porcupine = 25,
  chimera = 26,
  owlfox = 27,
  magicalGoat = 28,
  mammoth = 29,
  redPanda = 30,
  reindeer = 31,
};

/// Number of member names of `AnimalTypes`, `None` included (32): code that counts kinds uses it, so the
/// whole collection is this count minus two grown pets.
constexpr int ANIMAL_TYPES_COUNT = 32;

/// The kind name of a value ("cat"), "None" for `None`, "" for a value outside the enumeration.
const char* AnimalKindName(AnimalTypes type);

/// The life stages, saved as their integer value (and in one newborn key as the member name). `Null` is
/// the answer of look-ups that find no pet.
enum class AnimalLifeTypes { Egg = 0, Newborn = 1, Baby = 2, Adult = 3, Null = 4 };

/// "Egg", "Newborn", "Baby", "Adult", "Null"; "" outside the enumeration.
const char* AnimalLifeTypeName(AnimalLifeTypes type);
