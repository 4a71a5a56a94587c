#pragma once

#include "house/catalogue/animal_types.h"

/// Pet numbers. A pet's number is saved as kind + "Number" when it is allocated, 0 included; "AnimalId"
/// holds the next free one. Every new pet (bought, given, merged, the starter egg, an owned kind of an old
/// save without a number) takes its number from `Allocate`, so no two pets share one.
class PetNumbers {
 public:
  /// The next free number: "AnimalId" (default 0), but never below one more than the highest number
  /// saved for any kind (an old save's numbers were not all counted in "AnimalId").
  static int NextFree();
  /// Gives `kind` the next free number: saves kind + "Number" and "AnimalId" = the number + 1 (also the
  /// house's `animalId`), and returns it. -1, writing nothing and with one log line, for `None`.
  static int Allocate(AnimalTypes kind);
};
