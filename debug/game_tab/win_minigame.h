#pragma once

/// Wins the mini-game of the active scene at once through its controller's debug operation (Jumper,
/// BubbleShooter, Basketball, Football, by the scene's name). False, doing nothing, in any other scene or
/// when that scene's controller is missing.
bool WinRunningMinigame();
