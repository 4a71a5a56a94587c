#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"
#include "minigames/frame/minigame_table.h"
#include "shell/audio/sounds.h"
#include "shell/scenes/scenes.h"

/// What every mini-game controller shares: the start (page view, music, the fade in), the exit to the house
/// and the guard that keeps a game's operations still once the exit has begun. A controller is a component of
/// its game scene and lives and dies with it.
///
/// The exit: `BeginExit` plays the click and fades to black; once black (`OnFadedOut`) the exit steps run
/// every frame (`StepExit`, called first in each controller's frame step): when no interstitial is marked as
/// showing, the forced interstitial is asked for at "branch_start_end"; a refused one loads the next scene in
/// the same frame, a started one is marked (`showingAd`) and the scene loads once the ad manager is back to
/// enabled (3) or disabled (0). The next scene is the house (`Game`) unless a controller chose another. Once
/// black, the exit runs to that load whatever the game's own state: nothing a game does can leave the child
/// behind a black cover. The scene is loaded once.
///
/// The fade's completion holds an `engine::Ref` to the controller, so a completion that comes after the
/// controller has gone does nothing.
///
/// A pause saves the store, so that a game killed in the background keeps every coin and key it wrote.
class MinigameController : public engine::Component, public engine::IUIActionTarget {
 public:
  /// An exit has begun (a second press does nothing).
  bool goingBack = false;
  /// The screen is black: the exit steps run.
  bool goBack = false;
  /// An interstitial has started and the exit waits for its end.
  bool showingAd = false;

  /// The game's row of the game table.
  const MinigameInfo& info() const { return MinigameOf(game_); }
  /// True once an exit (or the Jumper's retry) has begun; every continue, revive and decline does nothing
  /// from then on. Controllers whose exit has other marks add them.
  virtual bool ExitBegun() const { return goingBack || exitDue_ || loaded_; }
  /// True once the exit steps run (the screen is black, or the exit went without a fade).
  bool exitDue() const { return exitDue_ || loaded_; }
  /// True once the next scene has been asked for.
  bool sceneLoaded() const { return loaded_; }
  /// The scene the exit loads.
  Scenes nextScene() const { return next_; }

  void OnApplicationPause(bool paused) override;

 protected:
  explicit MinigameController(GamesList game) : game_(game) {}

  /// The end of every start step: the page view, the game's music and the fade in (without an action).
  void StartFrame();
  /// Begins the exit: false when one has begun already. Plays the click when `playClick`, then fades to black;
  /// `OnFadedOut` runs once the screen is black (at once without a cover).
  bool BeginExit(bool playClick = true);
  /// The exit's fade to black, without the guard (for exits that mark their start themselves); `OnFadedOut`
  /// runs once the screen is black (at once without a cover).
  void FadeToBlack();
  /// The fade's end: raises `goBack` and lets the exit steps run.
  virtual void OnFadedOut();
  /// Lets the exit steps run from the next frame step on, without a fade (the Jumper's retry).
  void ExitWithoutFade() { exitDue_ = true; }
  /// Chooses the scene the exit loads (the house unless changed).
  void SetNextScene(Scenes scene) { next_ = scene; }
  /// The exit steps, once per frame; nothing until the exit is due. True once the scene has been asked for.
  bool StepExit();
  /// Loads the next scene now (once), saving the store first.
  void LoadNextScene();
  /// Plays an interface sound; one log line without a sound player.
  static void Play(Sounds sound);

 private:
  GamesList game_;
  Scenes next_ = Scenes::Game;
  bool exitDue_ = false;
  bool loaded_ = false;
};

/// The controller's single-instance slot: set when the controller is created (Basketball: when it starts),
/// empty once it is destroyed.
template <class T>
class MinigameInstance {
 public:
  static T* Get() { return Slot().get(); }
  static void Set(T* controller) { Slot() = controller; }
  static void Clear(T* controller) {
    if (Slot().get() == controller) Slot() = nullptr;
  }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    return slot;
  }
};
