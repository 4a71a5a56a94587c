#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ref.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"

namespace engine {
class Image;
}

namespace BubbleShooter {

class ProgressBar;

/// The bubble shooter's controller: the level and its goal, the collected bubbles, the win with the reward
/// wheel and the seed pack, the coins added straight to the balance, and the exit. The game cannot be lost.
/// Its single instance is `Instance`; a second manager destroys its own object.
///
/// Start: `STARTING`, and `GAMEPLAY` 1.5 s later unless the exit has begun by then (`EXIT`).
/// Win: the goal of collected bubbles reached in a state other than `WIN` and `EXIT` saves the level played
/// as completed, gives the garden on the first win ever, opens the wheel and plays `winSound`. A bubble that
/// arrives during the exit fade changes nothing, so it can neither open the wheel nor stop the exit.
///
/// Exit: `Back` (when not already in `EXIT`) sets `EXIT` before the fade; the interstitial is asked for once,
/// when the screen is black: a refused one loads the house at once, a started one is waited for every frame
/// while the state is `EXIT`.
///
/// Content fields: "ambience" (the clip that loops through the sound player), "winSound", "progressBar",
/// "popUpWin", "popUpSpinningWheel" (refs), "giftImage" (ref to the win popup's picture), "seedPacks"
/// (sprite names, entry i for plant number i + 1). Buttons call "Back"; "DebugWin" wins at once (the
/// developer console's mini-game button calls `DebugWin`).
class GameManager : public MinigameController {
 public:
  static GameManager* Instance() { return MinigameInstance<GameManager>::Get(); }

  GameManager() : MinigameController(GamesList::BubbleShooter) {}

  static constexpr float STARTING_SECONDS = 1.5f;

  GameState state = GameState::STARTING;
  engine::AudioClip ambience;
  engine::AudioClip winSound;
  /// `LoadedLevel`: "Bubble_Shooter_Completed_Levels" as read at start (a negative value reads as 0); a
  /// win raises it to the level just played.
  int completedLevels = 0;
  /// Bubbles collected in this level.
  int collectedStars = 0;
  /// The plant number won on the wheel (0 until then).
  int wonPlant = 0;
  engine::Ref<ProgressBar> progressBar;
  engine::Ref<engine::GameObject> popUpWin;
  engine::Ref<engine::GameObject> popUpSpinningWheel;
  engine::Ref<engine::Image> giftImage;
  std::vector<std::string> seedPacks;

  int CurrentLevel() const { return completedLevels + 1; }
  int GetRequiredBubblesForLevel() const;

  /// The start: the saved levels, the music and its ambience loop, the progress bar and the field, the fade
  /// in.
  void Init();
  void Back();
  /// A bubble reached the progress bar.
  void CollectedBubble();
  /// A collected coin: one coin straight into the saved balance, with the earn-coin sound.
  void CollectCoin();
  /// The level is won: "Bubble_Shooter_Completed_Levels" = the level played; the first win ever
  /// ("ToyGardenMinigameUnlock" 0) appends the garden ("ToyGarden") to the saved gift list and saves the
  /// unlock as 1. A gift list that is missing or does not read gets nothing and leaves the unlock at 0, so a
  /// later win gives the garden.
  void LevelWon();
  /// The wheel's choice: "SeedPack_<plant>" + 1, the run-only "MinigameSeedPack" = plant, the win popup with
  /// that plant's picture (none when `seedPacks` has no entry for it), the wheel closed.
  void OpenWinPopUp(int plant);
  /// Wins the level at once, without collected bubbles.
  void DebugWin();
  int GetWonPlant() const { return wonPlant; }

  bool ExitBegun() const override;

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnFadedOut() override;

 private:
  void Win();
  bool duplicate_ = false;
};

}  // namespace BubbleShooter
