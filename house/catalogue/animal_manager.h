#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "house/catalogue/animal_manager_data.h"

/// The catalogue's owner at run time: it lives across scene loads (first instance wins) and knows which
/// kinds the player owns. Ownership is not saved as such: it is rebuilt at start from the kinds' life-stage
/// keys and then kept in memory as pets are added.
///
/// Content fields: "data" (the catalogue's resource name, default `AnimalManagerData::RESOURCE`).
class AnimalManager : public engine::Component {
 public:
  /// The catalogue asset (its loading registers it).
  std::shared_ptr<AnimalManagerData> data;
  /// Catalogue keys of the owned kinds, without duplicates, in order of discovery.
  std::vector<std::string> ownedAnimals;

  /// The live catalogue owner, or null.
  static AnimalManager* Instance();
  AnimalManagerData* Data() const { return data.get(); }

  /// A copy of the registered catalogue's entry with that key; the all-empty entry (kind `None`) when
  /// there is none.
  AnimalsData GetAnimalData(const std::string& animalKey) const;
  AnimalsData GetAnimalData(const AnimalItem& animalItem) const { return GetAnimalData(animalItem.name); }
  /// Saved kind + "Number" of the entry's kind, default 0. An unknown key reads 0, with one log line.
  int GetAnimalNumber(const std::string& animalKey) const;
  /// Saves kind + "Number" of the entry's kind. An unknown key writes nothing, with one log line.
  void SetAnimalNumber(const std::string& animalKey, int number);
  /// Saved life stage under the entry's kind name, default -1 (not owned); -1 for an unknown key, with
  /// one log line.
  int GetAnimalLifeType(const std::string& animalKey) const;
  void AddOwnedAnimal(const std::string& animalKey);
  void RemoveOwnedAnimal(const std::string& animalKey);
  bool IsAnimalOwned(const std::string& animalKey) const;
  int OwnedAnimalsCount() const { return static_cast<int>(ownedAnimals.size()); }
  /// Position of the key in the catalogue, -1 if absent.
  int GetAnimalDictId(const std::string& animalKey) const;
  /// Key of the first entry of that kind, nothing if none.
  std::optional<std::string> GetKeyFromAnimalType(AnimalTypes animalType) const;
  /// Whether a grown pet of the house is a `polarBear` at the `Adult` stage.
  bool HasAdultPolarBear() const;

  /// Rebuilds `ownedAnimals` from the saved life stages, in catalogue order: a kind is owned when its key
  /// holds 0 or more. An owned kind without a saved number (an old save) gets one from `PetNumbers`.
  void LoadAnimals();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string resource_ = AnimalManagerData::RESOURCE;
  /// The entry's kind for a key-based operation, or `None` (with one log line naming `operation`).
  AnimalTypes KindOf(const std::string& animalKey, const char* operation) const;
};
