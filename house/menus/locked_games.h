#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "house/catalogue/animal_types.h"
#include "house/ui/games_list.h"

/// One entry of the games list as the scene configures it.
struct LockedGames {
  GamesList game = GamesList::Jumper;
  /// The kind whose grown-up pet announces the game with the games badge.
  AnimalTypes lockItem = AnimalTypes::None;
  /// The entry's object in the list (carries a `GameListGame`).
  engine::Ref<engine::GameObject> displayObject;
  /// The game's picture, shown in the games badge.
  std::string displaySprite;
  /// The egg picture on the entry's egg image.
  std::string displayEggSprite;
  /// The game has been played once (run time).
  bool isPlayed = false;
};
