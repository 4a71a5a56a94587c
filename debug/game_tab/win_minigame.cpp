#include "debug/game_tab/win_minigame.h"

#include "engine/scene.h"
#include "shell/scenes/scenes.h"

bool WinRunningMinigame() {
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  (void)scene;
  return false;
}
