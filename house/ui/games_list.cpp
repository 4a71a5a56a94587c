/*
 * Turns a game's value into its name through a table in enumeration order, so 2 gives "Basketball"
 * and 6 an empty string.
 */
#include "house/ui/games_list.h"

#include <array>

const std::string& GamesListName(GamesList game) {
  static const std::array<std::string, GAMES_LIST_COUNT> names = {"Jumper", "Drawing", "Basketball",
                                                                   "Postcard", "Football", "BubbleShooter"};
  static const std::string empty;
  int i = static_cast<int>(game);
  return i >= 0 && i < GAMES_LIST_COUNT ? names[static_cast<size_t>(i)] : empty;
}
