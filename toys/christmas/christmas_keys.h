#pragma once

#include <string>

#include "toys/christmas/christmas_event_dates.h"

/// The Christmas event's saved keys, written and read by the calendar, its box and the tree.
namespace ChristmasKeys {
inline std::string Year() { return std::to_string(ChristmasEventDates::ChristmasEventYear); }
/// 1 once the calendar door of that object name ("day5") was opened.
inline std::string Door(const std::string& doorName) { return "Calendar" + Year() + "_" + doorName; }
/// 1 once any calendar door was opened.
inline std::string AnyDecorationCollected() { return "Christmas" + Year() + "_Any_Decoration_Collected"; }
/// How many decorations of that kind (1, 2, ...) were collected.
inline std::string DecorationCount(int kind) { return "Calendar" + Year() + "_decoration" + std::to_string(kind); }
/// The placed decorations' text, and the text of an older layout of the tree popup (read only).
inline const char* const TREE_DECORATIONS = "ChristmasTreeDecorationsNew";
inline const char* const TREE_DECORATIONS_OLD = "ChristmasTreeDecorations";
}  // namespace ChristmasKeys
