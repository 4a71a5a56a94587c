#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick {

/// The console's invisible tap area. Every frame in which the primary finger goes down, a press inside
/// the area adds one to the shared counter and a press anywhere else sets it to 0; there is no time limit
/// between presses. The console opens its unlock field at `DebugConsole::CLICK_THRESHOLD` presses.
///
/// Content values: "rect_transform" (ref; the object's own rectangle when unset).
class ActionButton : public engine::Component {
 public:
  /// Presses in a row, shared by every tap area.
  static int actions_couted;

  engine::Ref<engine::RectTransform> rect_transform;

  static void Reset() { actions_couted = 0; }

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};

}  // namespace Pipwick
