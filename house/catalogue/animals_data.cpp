/*
 * Fetches an entry's picture lazily and asks again while the answer is empty.
 */
#include "house/catalogue/animals_data.h"

#include "house/catalogue/animal_manager_data.h"

const std::string& AnimalItem::Sprite() {
  if (sprite_.empty())
    if (auto* catalogue = AnimalManagerData::Instance()) sprite_ = catalogue->GetValue(name).animalSprite;
  return sprite_;
}
