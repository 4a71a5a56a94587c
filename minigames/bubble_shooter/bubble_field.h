#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "minigames/bubble_shooter/bubble_types.h"
#include "minigames/bubble_shooter/hex_layout.h"

namespace BubbleShooter {

class Bubble;

/// One used cell of the field. A tile is never removed once created; an emptied tile stays.
///
/// The searches read the colour and kind copied into the tile when a bubble is set, so they never touch
/// scene objects (the field's tests and benchmark run without any). `bubble` is the scene object carried
/// along for the generator; it may be null in a tile that `occupied` marks as holding a bubble.
struct GridTile {
  Cell pos;
  /// Neighbour tiles by `Direction`, or null.
  std::array<GridTile*, DirectionCount> adjacentTiles{};
  /// Set on every generated or attached tile; nothing decides on it.
  bool IsConnectedToTop = false;
  bool occupied = false;
  BubbleColorEnum color = BubbleColorEnum::Pink;
  BubbleType type = BubbleType::Normal;
  Bubble* bubble = nullptr;
  /// The tile's place in the field's creation order (its search mark), set by the field.
  size_t order = 0;

  void Init(Cell cell) { pos = cell; }
  Bubble* GetBubble() const { return bubble; }
};

/// A group of tiles holding bubbles that touch each other, and whether one of them lies on the top row.
struct TileCluster {
  std::vector<GridTile*> tiles;
  bool connectedToTop = false;
};

/// The hexagonal field's tiles and the searches over them: neighbour links, the colour group a bubble
/// bursts with, and the clusters that lost the top row. Tiles are kept in creation order and every search
/// visits them in that order, so the results never depend on hashing.
class BubbleField {
 public:
  BubbleField() = default;
  BubbleField(const BubbleField&) = delete;
  BubbleField& operator=(const BubbleField&) = delete;

  GridTile* GetGridTile(Cell cell) const;
  /// The tile of `cell`, created (without links) when there is none: at most one tile per cell.
  GridTile* CreateGridTile(Cell cell);
  /// Every tile, in creation order.
  const std::vector<GridTile*>& Tiles() const { return order_; }

  void UpdateTileReferences();
  void UpdateTileReferences(GridTile* tile);
  /// Rebuilds the links of `tile` and of the tiles in its six neighbour cells.
  void UpdateTileReferencesAround(GridTile* tile);

  /// Puts a bubble of `color` and `type` into `tile` (replacing nothing: callers choose a free cell).
  void SetBubble(GridTile* tile, Bubble* bubble, BubbleColorEnum color, BubbleType type);
  /// Empties `tile`; returns the bubble it carried.
  Bubble* ClearBubble(GridTile* tile);
  int BubbleCount() const { return bubbleCount_; }
  bool HasBubbles() const { return bubbleCount_ > 0; }

  /// The row of the highest bubble, 0 when none; the top row is only moved by this call.
  void UpdateTopTile();
  int GetTopTileGridHeigth() const { return currentTopTileHeigth_; }
  bool IsTopTile(const GridTile* tile) const { return tile->pos.y == currentTopTileHeigth_; }
  /// The tile of the highest / lowest bubble (first in creation order among equals), or null.
  GridTile* GetHighestBubble() const;
  GridTile* GetLowestBubble() const;

  /// The tiles connected to `tile` through neighbours holding bubbles of its colour, `tile` first. Empty
  /// for an empty tile and for a `Special` bubble.
  std::vector<GridTile*> MatchingGroup(GridTile* tile);
  /// Groups every tile holding a bubble into clusters (in creation order of their first tile) and notes
  /// which reach the top row.
  const std::vector<TileCluster>& RecountClusters();
  const std::vector<TileCluster>& Clusters() const { return clusters_; }

  /// The cell a bubble coming to rest at `local` takes: its own cell when free, else the nearest free cell
  /// around it (by distance to `local`; ties in direction order, nearer rings first).
  Cell FreeCellFor(Cell cell, engine::Vector2 local, const HexLayout& layout) const;
  bool IsFree(Cell cell) const;

 private:
  NodeState& Mark(const GridTile* tile) { return marks_[tile->order]; }
  void ResetMarks();

  std::vector<std::unique_ptr<GridTile>> tiles_;
  std::vector<GridTile*> order_;
  std::unordered_map<Cell, size_t, CellHash> index_;
  std::vector<NodeState> marks_;
  std::vector<TileCluster> clusters_;
  std::vector<GridTile*> stack_;
  int bubbleCount_ = 0;
  int currentTopTileHeigth_ = 0;
};

}  // namespace BubbleShooter
