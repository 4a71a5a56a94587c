/*
 * Turns a games list entry into a working button and makes it pulse while its game is unplayed.
 * `Enable` stores the game, rebinds the click, unlocks and colours the entry, and then lets
 * `UpdateScaling` choose between pulsing and resting. That choice reads saved data, so it must be
 * called again for a later change to show.
 */
#include "house/menus/game_list_game.h"

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/menus/menu_keys.h"
#include "shell/effects/ui_animated_button.h"

using Pipwick::SavedData;

void GameListGame::Load(const engine::Values& v) {
  v.Get("mainButton", mainButton);
  v.Get("backgroundImage", backgroundImage);
  v.Get("gameImage", gameImage);
  v.Get("eggImage", eggImage);
  v.Get("gameLock", gameLock);
  v.Get("animatedButton", animatedButton);
  buttonFunction = engine::UIAction::ReadList(v, "buttonFunction", "GameListGame");
}

void GameListGame::SetEggImage(const std::string& sprite) {
  if (eggImage) eggImage->sprite = sprite;
}

void GameListGame::Enable(const LockedGames& info) {
  // Must come before `UpdateScaling`, which builds its save key from this game.
  gameInfo = info;
  if (buttonFunction.empty())
    engine::Log::Warning("GameListGame: " + gameObject()->name() + " names no game to start");
  if (mainButton) {
    // Without the clear, enabling an entry twice would run its actions twice per click.
    mainButton->onClick.Clear();
    engine::Ref<GameListGame> self(this);
    mainButton->onClick.Add([self] {
      if (!self) return;
      for (const auto& action : self->buttonFunction) action.Invoke("GameListGame");
    });
  }
  if (animatedButton) animatedButton->clickScale = CLICK_SCALE;
  if (gameLock) gameLock->SetActive(false);
  SetImageColor(true);
  activeGame = true;
  UpdateScaling();
}

void GameListGame::SetImageColor(bool active) {
  float c = active ? 1.0f : INACTIVE_SHADE;
  // Only the colour channels are shaded: an inactive entry gets 0.5, 0.5, 0.5 and stays opaque.
  engine::Color color{c, c, c, 1};
  for (engine::Image* image : {backgroundImage.get(), gameImage.get(), eggImage.get()})
    if (image) image->color = color;
}

void GameListGame::UpdateScaling() {
  if (SavedData::GetInt(MenuKeys::IsPlayed(GamesListName(gameInfo.game)), 0) == 1) {
    StopLeanScale();
    return;
  }
  // Ends the earlier pulse and restores full size, so that repeated calls neither stack tweens nor
  // start a pulse from a half-shrunk scale.
  pulse_.Kill();
  transform()->SetLocalScale(engine::Vector3::one());
  pulse_ = engine::Tweens::Scale(transform(), PULSE_SCALE, PULSE_TIME)
               .SetEase(engine::Ease::InBack)
               .SetLoops(-1, engine::LoopType::PingPong);
}

void GameListGame::StopLeanScale() {
  // The pulse loops without end, so it has to be killed before the reset or it would overwrite the
  // scale again.
  pulse_.Kill();
  transform()->SetLocalScale(engine::Vector3::one());
}
