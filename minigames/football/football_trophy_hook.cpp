#include "minigames/football/football_controller.h"
#include "minigames/trophies/football_trophies.h"

// The football shirt in the win popup, numbered by the wins (and, on the first win, in the player's
// country's design).
void FootballController::ShowTrophyInWinPanel() {
  if (!trophies) return;
  trophies->SetUp();
  trophies->DisplayTrophyInCanvas();
}
