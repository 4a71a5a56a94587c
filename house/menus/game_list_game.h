#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"
#include "house/menus/locked_games.h"

class UIAnimatedButton;

/// One entry of the games list. Enabled, its button starts the entry's game (`buttonFunction`, bound in
/// content, replaces every earlier click action), presses in to 0.75, shows no lock and full colours, and
/// pulses (scale 1 to 0.8 over 1 s, ease in-back, back and forth) until its game has been played once.
///
/// Content fields: "mainButton", "backgroundImage", "gameImage", "eggImage", "gameLock", "animatedButton",
/// "buttonFunction" (a list of {"target": {"ref": ...}, "method": ...}).
class GameListGame : public engine::Component {
 public:
  /// Scale of the never-played pulse's far end, and its half period.
  static constexpr float PULSE_SCALE = 0.8f;
  static constexpr float PULSE_TIME = 1.0f;
  static constexpr float CLICK_SCALE = 0.75f;
  /// Tint of the pictures of an entry that is not enabled.
  static constexpr float INACTIVE_SHADE = 0.5f;

  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> gameImage;
  engine::Ref<engine::Image> eggImage;
  engine::Ref<engine::GameObject> gameLock;
  engine::Ref<UIAnimatedButton> animatedButton;
  std::vector<engine::UIAction> buttonFunction;
  LockedGames gameInfo;
  bool activeGame = false;

  void SetEggImage(const std::string& sprite);
  /// Enables the entry for `info`'s game (see the class comment). An entry with no `buttonFunction` is
  /// enabled all the same, with one warning: its button then does nothing.
  void Enable(const LockedGames& info);
  /// Full colours when `active`, else the pictures shaded.
  void SetImageColor(bool active);
  /// A played game (saved "_isPlayed" 1) stops pulsing; a never-played one pulses.
  void UpdateScaling();
  /// Cancels the pulse and puts the entry back at scale 1.
  void StopLeanScale();

  void Load(const engine::Values& values) override;

 private:
  engine::Tween pulse_;
};
