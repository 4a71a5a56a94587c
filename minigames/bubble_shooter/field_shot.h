#pragma once

#include <vector>

#include "engine/math.h"
#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/hex_layout.h"

namespace BubbleShooter {

/// A bubble that left its tile, with what the tile held.
struct LeftTile {
  GridTile* tile = nullptr;
  Bubble* bubble = nullptr;
  BubbleColorEnum color = BubbleColorEnum::Pink;
  BubbleType type = BubbleType::Normal;
};

/// What one shot did to the field: the tile it took, the group that burst (empty unless 3 or more), and the
/// bubbles that fell because their cluster lost the top row (recounted after every shot).
struct ShotOutcome {
  GridTile* tile = nullptr;
  std::vector<LeftTile> burst;
  std::vector<LeftTile> fallen;
};

/// The tiles of every cluster not connected to the top row are emptied, in cluster order; returns them.
std::vector<LeftTile> DropUnconnected(BubbleField& field);

/// A shot bubble comes to rest at `local` (in the grid's space) over `cell`: it takes that cell or, when the
/// cell holds a bubble, the nearest free one; a new tile is linked to its neighbours. Three or more
/// touching bubbles of its colour burst, then whatever lost the top row falls.
ShotOutcome AttachShot(BubbleField& field, const HexLayout& layout, Cell cell, engine::Vector2 local,
                       Bubble* bubble, BubbleColorEnum color, BubbleType type);

}  // namespace BubbleShooter
