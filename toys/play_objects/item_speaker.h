#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/ui/ui_action.h"
#include "house/items/item_behaviour.h"

class UIAnimatedButton;

/// The speaker above the house: an interface item that acts as a button and is never dragged. Every tap
/// counts (from 0 in each load of the scene); the 10th switches the music to its first special clip, the
/// 100th to its second. A tap while the music loops (no special clip playing, so not the 10th or the
/// 100th either) presses the button (`btn.clicked` until the finger lifts), raises `onClick` and plays
/// `ButtonClick`.
///
/// Content fields: the item's, "onClick" (bindings), "btn" (the `UIAnimatedButton`).
class ItemSpeaker : public ItemBehaviour {
 public:
  /// The taps that start the special clips 0 and 1.
  static constexpr int FIRST_SPECIAL_TAP = 10;
  static constexpr int SECOND_SPECIAL_TAP = 100;

  std::vector<engine::UIAction> onClick;
  engine::Ref<UIAnimatedButton> btn;
  int touchCount = 0;

  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  void Load(const engine::Values& values) override;
};
