/*
 * Ties an object to its saved claim: the object's own name builds the key, and only a stored 1
 * counts.
 */
#include "house/room_items/item.h"

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "house/room_items/room_item.h"

using Pipwick::SavedData;

void Item::Load(const engine::Values& v) { v.Get("isJumperUnlockable", isJumperUnlockable); }

bool Item::IsClaimed() const {
  if (SavedData::player_id.empty()) SavedData::Init();
  return SavedData::GetInt(RoomItemKeys::Claimed(gameObject()->name()), 0) == 1;
}
