/*
 * Reads field patterns and turns them into bubbles to place. ReadContentValue fills a preset from
 * JSON, LayOutPreset turns its entries into cells with slot numbers, and DrawColorSlots supplies
 * the colour for each slot. CoinBatch separately decides which generated bubble carries the coin.
 */
#include "minigames/bubble_shooter/preset.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace BubbleShooter {

int PresetScriptableObject::Entry(int j, int k) const {
  const long index = static_cast<long>(j) * RowStride + k;
  // The column is checked on its own because a `k` of 10 or more would otherwise read from the
  // next row: row 1, column 2 is index 12.
  if (j < 0 || k < 0 || k >= RowStride || index >= static_cast<long>(bubbleData.size())) return 0;
  const int e = bubbleData[static_cast<size_t>(index)];
  return e < 0 || e > MaxSlot ? 0 : e;
}

bool ReadContentValue(const nlohmann::json& j, PresetScriptableObject& out) {
  if (!j.is_object()) return false;
  // Values are gathered in a local preset, so `out` stays untouched when false is returned.
  PresetScriptableObject p;
  if (auto it = j.find("numberOfRows"); it != j.end() && it->is_number_integer()) {
    p.numberOfRows = std::max(0, it->get<int>());
  }
  if (auto it = j.find("availableFromLevel"); it != j.end() && it->is_number_integer()) {
    p.availableFromLevel = it->get<int>();
  }
  if (auto it = j.find("bubbleData"); it != j.end()) {
    if (!it->is_array()) return false;
    // A bad entry is stored as 0 and not skipped, which keeps later entries at their row and
    // column.
    for (const auto& e : *it) p.bubbleData.push_back(e.is_number_integer() ? e.get<int>() : 0);
  }
  out = std::move(p);
  return true;
}

std::vector<PresetColor> DrawColorSlots(const std::vector<BubbleColorEnum>& colors, const DrawIndex& draw) {
  std::vector<PresetColor> slots;
  if (colors.empty()) return slots;
  std::vector<BubbleColorEnum> left = colors;
  for (int slot = 0; slot <= PresetScriptableObject::MaxSlot; ++slot) {
    BubbleColorEnum color;
    if (!left.empty()) {
      const int i = draw(static_cast<int>(left.size()));
      color = left[static_cast<size_t>(i)];
      left.erase(left.begin() + i);
    } else {
      // Reached once every colour is used, so the index starts at 0: with 4 colours, slots 4, 5
      // and 6 repeat slots 0, 1 and 2.
      color = slots[static_cast<size_t>(slot) - colors.size()].color;
    }
    slots.push_back({slot, color});
  }
  return slots;
}

bool CoinBatch::Next() {
  // The comparison comes before the count goes up, so a drawn 20 marks the 21st bubble and 39 the
  // 40th, the last of the batch.
  const bool coin = !coinAlreadySpawned && currentBatchBubble == randomBatchBubble;
  if (coin) coinAlreadySpawned = true;
  if (++currentBatchBubble == BatchSize) {
    currentBatchBubble = 0;
    coinAlreadySpawned = false;
    randomBatchBubble = StartGap + draw_(SpawnRange);
  }
  return coin;
}

std::vector<PresetCell> LayOutPreset(const PresetScriptableObject& preset, int width, int baseRow) {
  std::vector<PresetCell> cells;
  for (int j = 0; j < preset.numberOfRows; ++j) {
    // Parity comes from `j`, so it agrees with the field row's own parity only when `baseRow` is
    // even. For width 10, even rows span x = -4 to 4 and odd rows -5 to 4.
    const bool even = !IsOddRow(j);
    const int columns = even ? width - 1 : width;
    for (int k = 0; k < columns; ++k) {
      const int slot = preset.Entry(j, k);
      if (slot == 0) continue;
      cells.push_back({{k - width / 2 + (even ? 1 : 0), baseRow + j, 1}, slot});
    }
  }
  return cells;
}

}  // namespace BubbleShooter
