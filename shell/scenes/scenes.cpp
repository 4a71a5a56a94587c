/*
 * Turns a scene's build index into its load name, from a table whose order must match the `Scenes`
 * values.
 */
#include "shell/scenes/scenes.h"

#include <array>

const std::string& ScenesName(Scenes scene) {
  static const std::array<std::string, SCENES_COUNT> names = {
      "PipwickIntro", "Start", "Game", "Jumper", "Drawing", "Basketball", "PostCard", "Football", "BubbleShooter"};
  static const std::string none;
  int i = static_cast<int>(scene);
  return i >= 0 && i < SCENES_COUNT ? names[static_cast<size_t>(i)] : none;
}
