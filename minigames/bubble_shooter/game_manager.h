#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"

namespace BubbleShooter {

/// The bubble shooter's controller: the frame of the game (the completed levels read at start, the coins
/// added straight to the balance, the garden gift and the exit). The game cannot be lost. Its single instance
/// is `Instance`; a second manager destroys its own object.
///
/// Exit: `Back` (when not already in `EXIT`) sets `EXIT` before the fade; the interstitial is asked for once,
/// when the screen is black: a refused one loads the house at once, a started one is waited for every frame
/// while the state is `EXIT`.
///
/// Content fields: "ambience" (the clip that loops through the sound player). Buttons call "Back".
class GameManager : public MinigameController {
 public:
  static GameManager* Instance() { return MinigameInstance<GameManager>::Get(); }

  GameManager() : MinigameController(GamesList::BubbleShooter) {}

  GameState state = GameState::STARTING;
  engine::AudioClip ambience;
  /// "Bubble_Shooter_Completed_Levels", read at start.
  int completedLevels = 0;

  /// The start: the saved levels, the music and its ambience loop, the fade in.
  void Init();
  void Back();
  /// A collected coin: one coin straight into the saved balance, with the earn-coin sound.
  void CollectCoin();
  /// A level is won: the first one gives the garden ("ToyGarden") as a room-item gift.
  void LevelWon();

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
  bool duplicate_ = false;
};

}  // namespace BubbleShooter
