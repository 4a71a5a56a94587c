/*
 * Settles a shot bubble into the field and reports what left it. AttachShot finds a free tile,
 * fills it, empties the matching group if it is large enough, and only then calls DropUnconnected,
 * because a burst can cut other clusters off from the top.
 */
#include "minigames/bubble_shooter/field_shot.h"

namespace BubbleShooter {
namespace {

LeftTile Empty(BubbleField& field, GridTile* tile) {
  // The contents are copied before ClearBubble, so the record does not depend on what the cleared
  // tile still holds.
  LeftTile left{tile, tile->bubble, tile->color, tile->type};
  field.ClearBubble(tile);
  return left;
}

}  // namespace

std::vector<LeftTile> DropUnconnected(BubbleField& field) {
  std::vector<LeftTile> fallen;
  for (const TileCluster& cluster : field.RecountClusters()) {
    if (cluster.connectedToTop) continue;
    for (GridTile* tile : cluster.tiles) fallen.push_back(Empty(field, tile));
  }
  return fallen;
}

ShotOutcome AttachShot(BubbleField& field, const HexLayout& layout, Cell cell, engine::Vector2 local,
                       Bubble* bubble, BubbleColorEnum color, BubbleType type) {
  ShotOutcome out;
  const Cell free = field.FreeCellFor(cell, local, layout);
  GridTile* tile = field.GetGridTile(free);
  if (!tile) {
    tile = field.CreateGridTile(free);
    tile->IsConnectedToTop = true;
    field.UpdateTileReferencesAround(tile);
  }
  field.SetBubble(tile, bubble, color, type);
  out.tile = tile;
  const std::vector<GridTile*> group = field.MatchingGroup(tile);
  if (group.size() > 2) {
    for (GridTile* t : group) out.burst.push_back(Empty(field, t));
  }
  out.fallen = DropUnconnected(field);
  return out;
}

}  // namespace BubbleShooter
