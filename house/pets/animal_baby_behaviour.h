#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.h"
#include "house/catalogue/animal_data.h"

/// One row of the house's newborn table (`World::newbornInfo`): how much a newborn eats before it can grow
/// up and how long it sleeps after each meal. Content shape: {"feedingCount": 3, "sleepDuration": 30}.
struct NewbornData {
  int feedingCount = 0;
  /// Seconds.
  float sleepDuration = 0;
};
bool ReadContentValue(const nlohmann::json& j, NewbornData& out);

/// An egg or a newborn: the component on the egg template that the house instantiates. Its creator sets
/// `animalData` and `animalKey` before the first frame.
///
/// It joins the house's `babyAnimals` and `newborns` when created and leaves `babyAnimals` when destroyed;
/// a newborn joins `newbornsHatched`. On its first frame it stands on the floor (y from its depth), takes
/// the starter identity when its creator set none (a `cat` egg with the saved "catNumber"), saves its life
/// type under its kind name and records its position with the house (`World::SavePosition`), which
/// writes it with the room.
class AnimalBabyBehaviour : public engine::Component, public IPetIdentity {
 public:
  /// The pet's identity; handed on to the grown pet. Null until set (then made at the first frame).
  std::shared_ptr<AnimalData> animalData;
  /// The life type being shown.
  AnimalLifeTypes type = AnimalLifeTypes::Egg;

  const std::string& animalKey() const { return animal_key_; }
  void SetAnimalKey(const std::string& key) { animal_key_ = key; }

  /// Shows the record's life type: saves it under the kind name and records the position.
  void Init(const std::shared_ptr<AnimalData>& record);

  const AnimalData* identity() const override { return animalData.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string animal_key_;
};
