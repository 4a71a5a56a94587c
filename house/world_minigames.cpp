// The house controller's hand-over to the other scenes: the pay-outs of what the mini-games and a watched
// ad left behind, the mini-games' launch, leaving for the title, and the completion event.

#include <cmath>
#include <string>

#include "engine/culture.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/menus/menu_keys.h"
#include "house/neighbours.h"
#include "house/pets/ai_manager.h"
#include "house/room_items/items_display.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"
#include "shell/scenes/scene_transition_manager.h"

using Pipwick::SavedData;

namespace {

// Does nothing without a sound controller, so the callers need no check of their own.
void PlaySound(Sounds sound) {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(sound);
}

// Height and depth of the star effect over a trophy, the shirt or a painting.
constexpr float STARS_Y = 3.4f, STARS_Z = 6;
// Bounciness of the floor coins the pay-outs drop.
constexpr float PAYOUT_BOUNCINESS = 0.4f;

// The warning is kept for a positive count: a pay-out of zero coins with no spawner loses nothing
// and stays quiet.
void SpawnCoins(engine::Vector3 at, int count) {
  if (CoinSpawner* spawner = CoinSpawner::instance()) spawner->SpawnCoins(at, PAYOUT_BOUNCINESS, count);
  else if (count > 0) engine::Log::Warning("World: no coin spawner; " + std::to_string(count) + " floor coins not dropped");
}

}  // namespace

// --- Pay-outs ---

void World::GiveBasketballReward() {
  // The lambda captures nothing and takes the World as a parameter, because a coroutine copies its
  // parameters into its own frame, while captures would die with the lambda object at the first
  // wait. The other pay-outs follow the same pattern.
  StartCoroutine([](World* self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.5);
    auto* shelf = InterfaceOf<ITrophies>(self->trophies.get());
    if (shelf) shelf->DisplayNewTrophy();
    engine::GameObject* newest = shelf ? shelf->NewestTrophy() : nullptr;
    float shelfX = self->trophies ? self->trophies->transform()->position().x : 0;
    // The stars go over the newest trophy, or over the shelf itself when it reports none.
    float x = newest ? newest->transform()->position().x : shelfX;
    if (self->templateFXStars) engine::Content::Instantiate(self->templateFXStars, {x, STARS_Y, STARS_Z});
    PlaySound(Sounds::BoxOpen);
    // Cleared only after the wait, so a routine that ends earlier leaves the key set.
    SavedData::SetInt("scrollToTrophy", 0);
    // ExtendRoomWidth adds another 5: a shelf at x 10 asks for 12.5, which makes the right width
    // at least 17.5.
    self->ExtendRoomWidth(shelfX + 2.5f);
  }(this));
}

void World::GiveFootballReward() {
  StartCoroutine([](World* self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.5);
    engine::Vector3 shirt = self->footballTrophies ? self->footballTrophies->transform()->position() : engine::Vector3{};
    if (self->templateFXStars) engine::Content::Instantiate(self->templateFXStars, {shirt.x, STARS_Y, STARS_Z});
    SavedData::SetInt("ScrollToFootballTrophy", 0);
    PlaySound(Sounds::BoxOpen);
    // The coins appear 3 units in front of the shirt, so one at z 5 drops them at z 2. The count
    // has to be read before the next line zeroes it.
    SpawnCoins({shirt.x, shirt.y, shirt.z - 3}, SavedData::GetInt("CoinsFromFootball", 0));
    SavedData::SetInt("CoinsFromFootball", 0);
  }(this));
}

void World::GivePaintingCoins(int painting) {
  // An entry can be null as well as out of range, since LoadRoomFields keeps a slot for a frame
  // that has no painting component.
  if (painting < 0 || painting >= static_cast<int>(paintings.size()) || !paintings[static_cast<size_t>(painting)]) {
    engine::Log::Warning("World::GivePaintingCoins: no painting " + std::to_string(painting));
    return;
  }
  // The frame travels as a Ref, so the check after the first wait can notice that the painting has
  // gone; the saved coins then stay unpaid.
  StartCoroutine([](World* self, engine::Ref<engine::Component> frame) -> engine::Routine {
    co_await engine::WaitForSeconds(0.25);
    if (!frame) co_return;
    // Copied before the second wait, so dropping the coins no longer depends on the frame.
    engine::Vector3 p = frame->transform()->position();
    if (self->templateFXStars) engine::Content::Instantiate(self->templateFXStars, {p.x, STARS_Y, STARS_Z});
    co_await engine::WaitForSeconds(0.5);
    // The extra coin is paid even when the key is missing: 0 + 1 = 1.
    SpawnCoins({p.x, p.y, p.z - 4.5f}, SavedData::GetInt("CoinsFromPainting", 0) + 1);
    SavedData::SetInt("CoinsFromPainting", 0);
  }(this, paintings[static_cast<size_t>(painting)]));
}

void World::GiveWinGameAdCoins() {
  StartCoroutine([](World* self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.5);
    engine::Camera* camera = self->HouseCamera();
    engine::Vector3 c = camera ? camera->transform()->position() : engine::Vector3{};
    // The coins drop 4.5 units ahead of the camera: from z -10 that is z -5.5. Without a camera
    // the origin takes its place.
    SpawnCoins({c.x, c.y, c.z + 4.5f}, SavedData::GetInt("CoinsFromWinAd", 0));
    SavedData::SetInt("CoinsFromWinAd", 0);
  }(this));
}

// --- Leaving the house ---

void World::WriteRecordedPositions() {
  // Each entry is a floor point in a Vector2, so its y holds the world z and is written under the
  // key ending in "z".
  for (const auto& [key, position] : savedPositions) {
    SavedData::SetString(key + "x", engine::Culture::FormatFixed(position.x, 2, engine::Culture::Current()));
    SavedData::SetString(key + "z", engine::Culture::FormatFixed(position.y, 2, engine::Culture::Current()));
  }
}

void World::PlayMinigame(Scenes scene, GamesList game) {
  SceneTransitionManager* fade = SceneTransitionManager::instance();
  // A second tap while the first launch fades out would start the game twice.
  if (fade && fade->IsFading()) return;
  if (AIManager* needs = AIManager::instance()) needs->SaveMinigameStartTimes();
  PlaySound(Sounds::ButtonClick);
  SavedData::SetInt(MenuKeys::IsPlayed(GamesListName(game)), 1);
  // Football and the bubble shooter get no label and therefore send no event.
  const char* label = game == GamesList::Jumper       ? "Jumper"
                      : game == GamesList::Drawing    ? "Coloring"
                      : game == GamesList::Basketball ? "Basketball"
                      : game == GamesList::Postcard   ? "Postcard"
                                                      : nullptr;
  if (label) Pipwick::AnalyticsWrapper::TrackEventOnce("PlayedGame", "Played Game", std::string(label));
  // Positions recorded since the last pause would otherwise be lost with the scene.
  WriteRecordedPositions();
  // Saved before the load is requested, so the played flag and the positions are stored by the
  // time the scene changes.
  SavedData::Save();
  int index = static_cast<int>(scene);
  // The index is captured by value because the fade may run this after PlayMinigame has returned.
  auto load = [index] { engine::SceneManager::LoadScene(index); };
  if (fade) fade->FadeOut(load);
  else load();
}

void World::PlayJumperV2() {
  // Written before PlayMinigame checks the fade, so it is set even when that launch is ignored.
  SavedData::SetInt("PlayedJumperAfterUpdate", 1);
  PlayMinigame(Scenes::Jumper, GamesList::Jumper);
}
void World::PlayDrawing() { PlayMinigame(Scenes::Drawing, GamesList::Drawing); }
void World::PlayBasketball() { PlayMinigame(Scenes::Basketball, GamesList::Basketball); }
void World::PlayPostcard() { PlayMinigame(Scenes::PostCard, GamesList::Postcard); }
void World::PlayFootball() { PlayMinigame(Scenes::Football, GamesList::Football); }
void World::PlayBubbleShooter() { PlayMinigame(Scenes::BubbleShooter, GamesList::BubbleShooter); }

void World::Back() {
  SceneTransitionManager* fade = SceneTransitionManager::instance();
  if (!fade) {
    GameStopped();
    return;
  }
  if (fade->IsFading()) return;
  // The fade can outlast this World; the Ref lets the callback see that and do nothing.
  engine::Ref<World> self = this;
  fade->FadeOut([self] {
    if (self) self->GameStopped();
  });
  PlaySound(Sounds::ButtonExit);
}

// Reached from Back, either directly or once the fade is done. The positions must be written
// before Save, and both must come before the title loads.
void World::GameStopped() {
  WriteRecordedPositions();
  SavedData::Save();
  engine::SceneManager::LoadScene(static_cast<int>(Scenes::Start));
}

// --- Completion ---

void World::CheckForCompletedGame() {
  if (GrownPetCount() < COMPLETED_GAME_PETS) return;
  // Without the first launch's time the day count would run from 1970.
  if (SavedData::first_launch_timestamp <= 0) return;
  // Without an items display this condition is skipped and the pets alone decide.
  if (ItemsDisplay* items = ItemsDisplay::instance())
    for (const auto& item : items->roomItems)
      if (!item.claimed) return;
  double seconds = static_cast<double>(engine::WallClock::UtcNow().ToUnixSeconds()) - SavedData::first_launch_timestamp;
  // Days count from 1: 20 hours after the first launch gives 0 + 1 = 1, and 49 hours gives 2 + 1 =
  // 3.
  long days = static_cast<long>(std::trunc(seconds / 86400)) + 1;
  int minutes = engine::Mathf::RoundToInt(static_cast<float>(SavedData::total_play_time / 60));
  Pipwick::AnalyticsWrapper::TrackEventOnce("Completed The Game", "Completed The Game", std::to_string(days), minutes);
}
