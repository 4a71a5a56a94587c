/*
 * Shows the shelf and its trophies from the saved level, holding the newest back for a separate
 * call. InitTrophies reads the level and resets visibility, so it must come before
 * DisplayNewTrophy, which relies on the same level.
 */
#include "minigames/trophies/trophies.h"

#include <algorithm>

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/world.h"

void Trophies::Load(const engine::Values& v) {
  v.Get("trophies", trophies);
  v.Get("shelf", shelf);
}

int Trophies::Shown() const { return std::clamp(trophieLevel, 0, static_cast<int>(trophies.size())); }

void Trophies::InitTrophies() {
  trophieLevel = Pipwick::SavedData::GetInt("trophieLevel", 0);
  // Clears the trophies first, because DisplayTrophies only switches objects on.
  HideAll();
  DisplayShelf();
  DisplayTrophies();
}

void Trophies::HideAll() {
  for (auto& trophy : trophies)
    if (trophy) trophy->SetActive(false);
}

void Trophies::DisplayShelf() {
  if (!shelf) return;
  if (trophieLevel <= 0) {
    shelf->SetActive(false);
    return;
  }
  shelf->SetActive(true);
  World* world = World::Instance();
  // The last object sets the width whatever the level, so the room does not depend on how many are
  // won.
  if (world && !trophies.empty() && trophies.back()) world->ExtendRoomWidth(trophies.back()->transform()->position().x);
}

void Trophies::DisplayTrophies() {
  // Level 3 of 3 shows indexes 0 and 1; level 0 gives a bound of -1 and shows none.
  for (int i = 0; i < Shown() - 1; ++i)
    if (trophies[static_cast<size_t>(i)]) trophies[static_cast<size_t>(i)]->SetActive(true);
}

void Trophies::DisplayNewTrophy() {
  if (engine::GameObject* newest = NewestTrophy()) newest->SetActive(true);
}

engine::GameObject* Trophies::NewestTrophy() const {
  int shown = Shown();
  return shown > 0 ? trophies[static_cast<size_t>(shown - 1)].get() : nullptr;
}

engine::Vector2 Trophies::GetMinMax() const {
  // Zero is part of the range: trophies at -15.2, -14 and -12.8 give (-15.2, 0).
  engine::Vector2 minMax{0, 0};
  for (const auto& trophy : trophies) {
    if (!trophy || !trophy->activeSelf()) continue;
    float x = trophy->transform()->position().x;
    minMax.x = std::min(minMax.x, x);
    minMax.y = std::max(minMax.y, x);
  }
  return minMax;
}
