#pragma once

#include <string>

#include "engine/content.h"
#include "house/catalogue/animal_types.h"
#include "house/room/decoratable.h"
#include "shell/house_objects.h"

/// One object the house can create from a template (`World::SpawnObject`): what it is, the template, and
/// the pet kind, toy kind or bed kind it carries. A plain record.
struct SpawnData {
  std::string name;
  SpawnType spawnType = SpawnType::Animal;
  /// The template the object is made from.
  engine::Prefab spawnTemplate;
  AnimalTypes animalType = AnimalTypes::None;
  ToyType toyType = ToyType::Plane;
  int bedType = 0;
};
