#pragma once

#include <string>

#include "shell/scenes/scenes.h"

/// The mini-games. The member name is the prefix of the game's saved keys (name + "_isPlayed").
enum class GamesList { Jumper = 0, Drawing = 1, Basketball = 2, Postcard = 3, Football = 4, BubbleShooter = 5 };

/// Number of members of `GamesList`.
constexpr int GAMES_LIST_COUNT = 6;

/// The member's name ("Jumper"); empty for a value outside the enumeration.
const std::string& GamesListName(GamesList game);
