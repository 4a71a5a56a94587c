#pragma once

#include <string>

#include "engine/math.h"
#include "engine/ref.h"
#include "house/items/item_behaviour.h"

class AnimalBehaviour;

/// The food box of the house's interface. Dragged over a walking pet that is able to eat, it stops the
/// pet; let go over a pet that is able to eat, it makes the pet eat. While it is dragged the eggs' and
/// newborns' touch colliders are off, so that they do not catch it.
///
/// Content fields: "img", "TagFilter" (tag of the pets' touch colliders).
class ItemFoodBox : public ItemBehaviour {
 public:
  /// The pet under the box, or none.
  engine::Ref<AnimalBehaviour> animal;
  std::string TagFilter;
  /// Box position minus finger position, in screen pixels.
  engine::Vector2 touchOffset;

  void OnTouch(const PipTouchPtr& touch) override;
  void CancelInteraction() override;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  /// The pets under the box whose touch collider has the tag, in the physics' order.
  std::vector<AnimalBehaviour*> PetsUnderBox() const;
  void Drop();
};
