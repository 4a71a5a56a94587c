/*
 * Picks the controller to win by the active scene's name, looks it up in that scene and calls its
 * debug operation, so a null lookup returns false before anything has been changed.
 */
#include "debug/game_tab/win_minigame.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "shell/scenes/scenes.h"

namespace {

bool SceneIs(const std::string& active, Scenes scene) { return active == ScenesName(scene); }

}  // namespace

bool WinRunningMinigame() {
  // The name is read once, so both comparisons below judge the same scene.
  const std::string active = engine::SceneManager::GetActiveScene().name();
  if (SceneIs(active, Scenes::Jumper)) {
    auto* game = engine::FindObjectOfType<JumperControllerV2>();
    if (!game) return false;
    game->DebugEndLevel();
    return true;
  }
  if (SceneIs(active, Scenes::Basketball)) {
    auto* game = engine::FindObjectOfType<BasketballGameController>();
    if (!game) return false;
    game->DebugWinGame();
    return true;
  }
  return false;
}
