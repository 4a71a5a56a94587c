#pragma once

#include <cstddef>
#include <functional>

namespace BubbleShooter {

/// A bubble's colour. `Special` never matches anything, not even another `Special`.
enum class BubbleColorEnum { Pink = 0, Yellow = 1, Blue = 2, Green = 3, Purple = 4, Special = 5 };

enum class BubbleType { Normal = 0, Coin = 1 };

/// The search mark of a tile.
enum class NodeState { NotVisited = 0, Visited = 1 };

/// A cell of the hexagonal field: x along a row, y the row (rows grow upward), z always 1.
struct Cell {
  int x = 0;
  int y = 0;
  int z = 1;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  size_t operator()(const Cell& c) const noexcept {
    return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.y));
  }
};

/// Odd rows lie half a cell to the right of even rows (negative rows follow the same parity).
inline bool IsOddRow(int y) { return (y & 1) != 0; }

}  // namespace BubbleShooter
