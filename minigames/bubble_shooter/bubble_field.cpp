/*
 * Stores the field as tiles found by cell and floods over their neighbour links to find colour
 * groups and clusters. A tile's creation number indexes both the tile list and the search marks.
 * Links have to be refreshed after tiles are created, or the searches cannot cross to them, and
 * the top row has to be updated before clusters are judged against it. Both searches reuse the
 * same marks and stack, so one must finish before another starts.
 */
#include "minigames/bubble_shooter/bubble_field.h"

#include <algorithm>

namespace BubbleShooter {

GridTile* BubbleField::GetGridTile(Cell cell) const {
  auto it = index_.find(cell);
  return it == index_.end() ? nullptr : order_[it->second];
}

GridTile* BubbleField::CreateGridTile(Cell cell) {
  if (GridTile* existing = GetGridTile(cell)) return existing;
  auto tile = std::make_unique<GridTile>();
  tile->Init(cell);
  // The number is the size before the push, so the third tile gets 2 and its mark is `marks_[2]`;
  // the lists must grow together. The raw pointers stay valid when the vectors grow, because each
  // tile is its own heap object.
  tile->order = order_.size();
  index_.emplace(cell, order_.size());
  order_.push_back(tile.get());
  marks_.push_back(NodeState::NotVisited);
  tiles_.push_back(std::move(tile));
  return order_.back();
}

void BubbleField::UpdateTileReferences() {
  for (GridTile* tile : order_) UpdateTileReferences(tile);
}

void BubbleField::UpdateTileReferences(GridTile* tile) {
  for (int d = 0; d < DirectionCount; ++d) tile->adjacentTiles[d] = GetGridTile(Neighbour(tile->pos, d));
}

void BubbleField::UpdateTileReferencesAround(GridTile* tile) {
  UpdateTileReferences(tile);
  for (int d = 0; d < DirectionCount; ++d) {
    // Links are one-way pointers, so the neighbours must be relinked too, or a search coming from
    // their side would miss this tile.
    if (GridTile* n = GetGridTile(Neighbour(tile->pos, d))) UpdateTileReferences(n);
  }
}

void BubbleField::SetBubble(GridTile* tile, Bubble* bubble, BubbleColorEnum color, BubbleType type) {
  // The count changes only when the tile goes from empty to occupied, so setting a tile twice
  // counts one bubble.
  if (!tile->occupied) ++bubbleCount_;
  tile->occupied = true;
  tile->bubble = bubble;
  tile->color = color;
  tile->type = type;
}

Bubble* BubbleField::ClearBubble(GridTile* tile) {
  Bubble* old = tile->bubble;
  if (tile->occupied) --bubbleCount_;
  // Colour and type keep their old values, which is why the searches test `occupied` before they
  // compare colours.
  tile->occupied = false;
  tile->bubble = nullptr;
  return old;
}

void BubbleField::UpdateTopTile() {
  const GridTile* highest = GetHighestBubble();
  currentTopTileHeigth_ = highest ? highest->pos.y : 0;
}

GridTile* BubbleField::GetHighestBubble() const {
  GridTile* best = nullptr;
  for (GridTile* t : order_) {
    if (t->occupied && (!best || t->pos.y > best->pos.y)) best = t;
  }
  return best;
}

GridTile* BubbleField::GetLowestBubble() const {
  GridTile* best = nullptr;
  for (GridTile* t : order_) {
    if (t->occupied && (!best || t->pos.y < best->pos.y)) best = t;
  }
  return best;
}

void BubbleField::ResetMarks() { std::fill(marks_.begin(), marks_.end(), NodeState::NotVisited); }

std::vector<GridTile*> BubbleField::MatchingGroup(GridTile* start) {
  std::vector<GridTile*> group;
  if (!start || !start->occupied || start->color == BubbleColorEnum::Special) return group;
  ResetMarks();
  const BubbleColorEnum color = start->color;
  stack_.assign(1, start);
  Mark(start) = NodeState::Visited;
  while (!stack_.empty()) {
    GridTile* t = stack_.back();
    stack_.pop_back();
    group.push_back(t);
    for (GridTile* n : t->adjacentTiles) {
      if (n && n->occupied && n->color == color && Mark(n) == NodeState::NotVisited) {
        // Marked when pushed, not when popped, so a tile reached from two neighbours enters the
        // stack once.
        Mark(n) = NodeState::Visited;
        stack_.push_back(n);
      }
    }
  }
  return group;
}

const std::vector<TileCluster>& BubbleField::RecountClusters() {
  ResetMarks();
  clusters_.clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    GridTile* first = order_[i];
    // With tiles 0 and 1 touching and 2 apart, i = 0 collects both, i = 1 is skipped and i = 2
    // opens a second cluster.
    if (!first->occupied || marks_[i] == NodeState::Visited) continue;
    TileCluster cluster;
    marks_[i] = NodeState::Visited;
    stack_.assign(1, first);
    while (!stack_.empty()) {
      GridTile* t = stack_.back();
      stack_.pop_back();
      cluster.tiles.push_back(t);
      if (IsTopTile(t)) cluster.connectedToTop = true;
      for (GridTile* n : t->adjacentTiles) {
        if (n && n->occupied && Mark(n) == NodeState::NotVisited) {
          Mark(n) = NodeState::Visited;
          stack_.push_back(n);
        }
      }
    }
    clusters_.push_back(std::move(cluster));
  }
  return clusters_;
}

bool BubbleField::IsFree(Cell cell) const {
  const GridTile* t = GetGridTile(cell);
  return !t || !t->occupied;
}

Cell BubbleField::FreeCellFor(Cell cell, engine::Vector2 local, const HexLayout& layout) const {
  if (IsFree(cell)) return cell;
  // Ring by ring outward from the cell; the first ring with a free cell gives the nearest of them.
  std::vector<Cell> ring{cell};
  std::vector<Cell> seen{cell};
  // The rings hold 6, 12, 18 cells and so on. If 64 of them have no free cell, the original cell
  // is returned although it is occupied.
  for (int depth = 0; depth < 64; ++depth) {
    std::vector<Cell> next;
    for (const Cell& c : ring) {
      for (int d = 0; d < DirectionCount; ++d) {
        const Cell n = Neighbour(c, d);
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
        seen.push_back(n);
        next.push_back(n);
      }
    }
    const Cell* best = nullptr;
    float bestDistance = 0;
    for (const Cell& c : next) {
      if (!IsFree(c)) continue;
      // Squared distance is enough for comparing. With cells 0.5 wide and rows 0.433 apart, a
      // point (0.2, -0.2) off the centre of (0, 1) gives about 0.057 for the lower right neighbour
      // and 0.13 for the right one, so the former wins.
      const float d = (layout.CellToLocal(c) - local).SqrMagnitude();
      if (!best || d < bestDistance) {
        best = &c;
        bestDistance = d;
      }
    }
    if (best) return *best;
    ring = std::move(next);
  }
  return cell;
}

}  // namespace BubbleShooter
