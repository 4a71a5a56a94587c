#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"
#include "toys/christmas/box_decoration.h"

/// The box of the calendar popup that collects the decorations behind opened doors. When it starts it
/// takes the slots under its second child, in order, so that entry k - 1 holds decoration kind k.
///
/// Content fields: "movingRewards" (the object that holds decorations in flight). A control calls
/// "RemoveTrash" by name.
class DecorationBox : public engine::Component, public engine::IUIActionTarget {
 public:
  std::vector<engine::Ref<BoxDecoration>> decorations;
  /// The object whose children are the decorations in flight.
  engine::Ref<engine::GameObject> movingRewards;

  /// The slot of decoration kind `kind`, or null (one log line) for a kind the box has no slot for.
  BoxDecoration* Slot(int kind);
  /// Stops every decoration in flight under `movingRewards` and hides it.
  void RemoveTrash();

  void Start() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  void Collect();
  bool collected_ = false;
};
