/*
 * Chooses one sprite from saved progress on each enabling, and uses a saved flag to retire the
 * picture after the final trophy has been displayed.
 */
#include "minigames/trophies/trophy_for_pop_up.h"

#include "engine/content.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"

using Pipwick::SavedData;

void TrophyForPopUp::Load(const engine::Values& v) {
  v.Get("trophies", trophies);
  v.Get("trophy", trophy);
}

void TrophyForPopUp::SetTrophyImage() {
  int n = SavedData::GetInt("trophieLevel", 0);
  if (SavedData::GetInt("AllTrophiesCollected", 0) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  int count = static_cast<int>(trophies.size());
  if (n <= 0 || n > count || !trophy) {
    gameObject()->SetActive(false);
    return;
  }
  trophy->sprite = trophies[static_cast<size_t>(n - 1)];
  engine::SpriteInfo info;
  if (auto* rect = trophy->rectTransform(); rect && engine::SpriteTable::Find(trophy->sprite, info))
    rect->sizeDelta = {info.width, info.height};
  // With five sprites, level 5 shows index 4 and then saves the flag, so the picture stays up now
  // and the next enabling returns early.
  if (n == count) SavedData::SetInt("AllTrophiesCollected", 1);
}
