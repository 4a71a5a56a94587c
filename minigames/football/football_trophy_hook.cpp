#include "minigames/football/football_controller.h"

// The football shirt in the win popup, numbered by the wins: the trophies' set-up and their picture in the
// popup's canvas go here once the shirt trophies are part of the game scene.
void FootballController::ShowTrophyInWinPanel() {}
