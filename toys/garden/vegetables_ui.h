#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "house/neighbours.h"
#include "toys/garden/vegetable_item_ui.h"

/// One slot of the vegetable bar.
struct VegetableUI {
  Vegetable vegetable = Vegetable::Broccoli;
  engine::Ref<VegetableItemUI> vegetableItem;
};

/// The vegetable bar along the bottom of the house screen: one slot per kind, shown with its count while
/// the stock holds some of it (the bar's layout closes the gaps of hidden slots). A harvest sends a copy
/// of the vegetable flying from the bed to the bar in 0.5 s. After every change, once the bar has been laid
/// out at the end of the frame, each item that is not dragged or flying home takes its new place as its
/// return point.
///
/// Content fields: "vegetables" (list of {"vegetable": name or number, "vegetableItem": item object}).
class VegetablesUI : public engine::Component {
 public:
  static constexpr float FLY_TIME = 0.5f;
  static constexpr const char* FLYING_NAME = "flying vegetable";

  std::vector<VegetableUI> vegetables;

  /// Shows or hides each slot by its count; a positive change sends a flying copy.
  void Refresh(Vegetable vegetable, int amount, int diff, engine::Vector3 position);
  void SendVegetableToUI(Vegetable vegetable, engine::Vector3 position);
  engine::Routine WaitForLayoutGroup();

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription change_;
};
