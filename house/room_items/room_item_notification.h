#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"

/// A small pulsing notice that shows when exactly two room items are left to unlock and the player has not
/// launched Jumper since the update: when enabled, with a locked item left, "PlayedJumperAfterUpdate" 0 and
/// the room items numbering the claimed ones + 2, it shows; otherwise it hides.
///
/// Content fields: "pivot" (the notice's visual).
class RoomItemNotification : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pivot;

  /// Shows the pivot, swelling it to 1.2 over 1 s and back, forever (ease in-out sine).
  void Show();
  /// Hides the pivot.
  void Hide();

  void Load(const engine::Values& values) override;
  void OnEnable() override;

 private:
  engine::Tween pulse_;
};
