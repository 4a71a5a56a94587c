#pragma once

#include <string>

/// The game's scenes by build index. The title and the house load scenes by these names; the intro loader
/// loads `Start` by its number.
enum class Scenes {
  PipwickIntro = 0,  // intro and loader
  Start = 1,         // title
  Game = 2,          // the house
  Jumper = 3,
  Drawing = 4,  // colouring
  Basketball = 5,
  PostCard = 6,  // hat decorating
  Football = 7,
  BubbleShooter = 8,
};

/// Number of members of `Scenes`.
constexpr int SCENES_COUNT = 9;

/// The member's name, which is also the scene's name ("Game"); empty for a value outside the enumeration.
const std::string& ScenesName(Scenes scene);
