#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "minigames/bubble_shooter/bubble_types.h"

namespace BubbleShooter {

/// A field pattern: `numberOfRows` rows of colour slots, `RowStride` entries per row (even rows use the
/// first `width` − 1). Slot 0 is an empty cell; slots 1 to 6 are the colours drawn for the preset.
struct PresetScriptableObject {
  static constexpr int RowStride = 10;
  static constexpr int MaxSlot = 6;

  int numberOfRows = 2;
  int availableFromLevel = 0;
  std::vector<int> bubbleData;

  /// The slot of row `j`, column `k`; 0 (an empty cell) for an entry missing from `bubbleData` or outside
  /// 0 to `MaxSlot`.
  int Entry(int j, int k) const;
};

/// Content shape: {"numberOfRows": 2, "availableFromLevel": 1, "bubbleData": [1, 0, 2, ...]}. Missing fields keep
/// their defaults; a negative row count reads as 0 and an entry that is not an integer as 0 (an empty cell).
/// False (the content loader logs it) when the value is not an object or "bubbleData" not a list.
bool ReadContentValue(const nlohmann::json& j, PresetScriptableObject& out);

/// The items (bubble kinds or presets, anything with `availableFromLevel`) allowed at `level`, in order.
template <class T>
std::vector<T> AvailableAtLevel(const std::vector<T>& items, int level) {
  std::vector<T> allowed;
  for (const T& item : items) {
    if (item.availableFromLevel <= level) allowed.push_back(item);
  }
  return allowed;
}

/// The colour one slot number stands for in the preset being generated.
struct PresetColor {
  int presetNumber = 0;
  BubbleColorEnum color = BubbleColorEnum::Pink;
};

/// Uniform draw in [0, n) for n > 0.
using DrawIndex = std::function<int(int n)>;

/// The colours of slots 0 to `MaxSlot`: the available colours in a random order, then the same colours
/// again in slot order from slot 0. Slot 0 stands for an empty cell, so with up to six colours slots 1 to 6
/// still show each of them. Empty when `colors` is.
std::vector<PresetColor> DrawColorSlots(const std::vector<BubbleColorEnum>& colors, const DrawIndex& draw);

/// Where the coin bubble goes: each batch of `BatchSize` generated bubbles holds exactly one, at a random
/// place from its `StartGap` + 1st to its `StartGap` + `SpawnRange`th bubble.
class CoinBatch {
 public:
  static constexpr int BatchSize = 40;
  static constexpr int StartGap = 20;
  static constexpr int SpawnRange = 20;

  explicit CoinBatch(const DrawIndex& draw) : draw_(draw) { randomBatchBubble = StartGap + draw_(SpawnRange); }

  /// Counts one generated bubble; true when it is to be the coin bubble.
  bool Next();

  int currentBatchBubble = 0;
  int randomBatchBubble = 0;
  bool coinAlreadySpawned = false;

 private:
  DrawIndex draw_;
};

/// One bubble a preset places: its cell and its colour slot (never 0).
struct PresetCell {
  Cell cell;
  int slot = 0;
};

/// The bubbles of `preset` on a field of `width` cells per odd row, its first row at `baseRow`: row j,
/// column k goes to x = k − width ÷ 2 + (1 on even rows), y = baseRow + j; in row-then-column order.
std::vector<PresetCell> LayOutPreset(const PresetScriptableObject& preset, int width, int baseRow);

}  // namespace BubbleShooter
