#pragma once

#include <string>

#include "house/catalogue/animal_types.h"

/// One entry of the pet catalogue named by its catalogue key, with a picture cached on first use.
class AnimalItem {
 public:
  /// A catalogue key.
  std::string name;

  /// The grown-pet picture of the catalogue entry `name`, looked up on first use and kept once found.
  const std::string& Sprite();

 private:
  std::string sprite_;
};

/// The pair of catalogue entries whose merge yields an entry's egg.
struct AnimalCombination {
  AnimalItem type1;
  AnimalItem type2;
};

/// One catalogue entry: a pet kind with its pictures (sprite names), shop, merge and Christmas flags, its
/// price and its merge recipe. A value record: look-ups hand out copies. The all-empty entry (kind
/// `None`, no pictures, price 0) answers for a key that is not in the catalogue.
struct AnimalsData {
  AnimalTypes animalType = AnimalTypes::None;
  std::string animalSprite;
  std::string babySprite;
  std::string eggSprite;
  bool canBeBought = false;
  bool canBeMerged = false;
  bool isChristmasPet = false;
  int price = 0;
  AnimalCombination animalCombination;
};
