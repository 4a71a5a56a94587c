#pragma once

#include "engine/game_object.h"

/// Marks a room item's object.
///
/// Content fields: "isJumperUnlockable".
class Item : public engine::Component {
 public:
  bool isJumperUnlockable = false;

  /// Whether "Item_" + the object's name + "_claimed" is 1; initialises the save store first when it has
  /// not been yet.
  bool IsClaimed() const;

  void Load(const engine::Values& values) override;
};
