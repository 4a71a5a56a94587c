#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "house/items/item_behaviour.h"
#include "house/neighbours.h"

/// The draggable vegetable of one slot of the vegetable bar. Taken by a finger (while its picture shows),
/// it follows the finger, pans the house near the screen's side edges and stops a walking pet that can eat
/// when held over it; let go over a pet that can eat, the pet eats it and the stock loses one. Eaten or
/// not, it flies back to its return point. While it is dragged the eggs' and newborns' colliders are off.
///
/// Content fields: "img", "TagFilter" (tag of the pets' touch colliders), "amountText".
class VegetableItemUI : public ItemBehaviour {
 public:
  std::string TagFilter;
  engine::Ref<engine::Text> amountText;
  engine::Ref<AnimalBehaviour> animal;
  engine::Vector3 touchOffset;
  Vegetable vegetable = Vegetable::Broccoli;

  void SetVegetable(Vegetable v) { vegetable = v; }
  /// The amount text shows `n`.
  void SetAmount(int n);
  /// The item's current place becomes the point it returns to.
  void UpdateInitialPos() { Init(); }

  void OnTouch(const PipTouchPtr& touch) override;
  void CancelInteraction() override;
  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  void Drop();
};
