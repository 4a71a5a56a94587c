#pragma once

#include <optional>
#include <string>

#include "house/catalogue/animal_types.h"

/// The identity of one live pet: its number, stage and kind. Owned by the pet's object; the egg object
/// hands the same instance to the grown pet that replaces it.
class AnimalData {
 public:
  /// The pet's number, unique per pet: the id-keyed saved keys use it.
  int id = 0;
  AnimalLifeTypes lifeType = AnimalLifeTypes::Egg;
  AnimalTypes type = AnimalTypes::None;

  /// Sets kind and stage, and a default number from the house's `animalIds` table (0 without a house or
  /// an entry). Every path that creates a pet then gives it its allocated number (`PetNumbers`).
  void Init(AnimalTypes type, AnimalLifeTypes lifeType);

  /// The kind name equal to `text` ("None" included), or nothing.
  static std::optional<std::string> GetAnimalKindByString(const std::string& text);
  /// The value of the kind named `text`; 0 when none matches (so also for "None").
  static int GetAnimalKindIndexByString(const std::string& text);
};

/// A live pet (grown pet, egg or newborn) as the catalogue owner and the house's lists see it.
class IPetIdentity {
 public:
  virtual ~IPetIdentity() = default;
  /// The pet's identity, or null while it has none.
  virtual const AnimalData* identity() const = 0;
};
