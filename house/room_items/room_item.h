#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"

/// One unlockable room item: a scene object that stays hidden until claimed. `name` is the middle of its
/// saved keys ("Item_" + name + "_claimed", "Item_" + name + "_pending") and the gift name of its gift box;
/// it equals the name of its scene object.
struct RoomItem {
  std::string name;
  engine::Ref<engine::GameObject> item;
  /// A gift box for it stands in the room (memory only: the gift loading rebuilds it).
  bool pending = false;
  bool claimed = false;
  /// The Jumper game may award it.
  bool isJumperUnlockable = true;
};

/// Saved keys of a room item.
namespace RoomItemKeys {
inline std::string Claimed(const std::string& name) { return "Item_" + name + "_claimed"; }
inline std::string Pending(const std::string& name) { return "Item_" + name + "_pending"; }
inline const char* const PLAYED_JUMPER_AFTER_UPDATE = "PlayedJumperAfterUpdate";
inline std::string ChristmasStarted(int year) { return "Christmas" + std::to_string(year) + "_Started"; }
inline const char* const CHRISTMAS_TREE = "ChristmasTreeObj";
inline const char* const ADVENT_CALENDAR = "AdventCalendarObj";
}  // namespace RoomItemKeys
