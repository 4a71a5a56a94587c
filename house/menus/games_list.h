#pragma once

#include <string>

/// The mini-games started from the house's games list.
enum class GamesList { Jumper = 0, Drawing = 1, Basketball = 2, Postcard = 3, Football = 4, BubbleShooter = 5 };

/// The member name ("Jumper"), the prefix of the game's "_isPlayed" key; "" outside the enumeration.
const char* GamesListName(GamesList game);
