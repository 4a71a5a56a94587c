// Cost of a shot's field searches on a field of about 2,000 tiles against a floor measured in the same run:
// the colour-group search and the full recount of the bubble shooter's field, against a plain depth-first
// walk over the same links stored as an index array. Run with --benchmark_repetitions=5 and compare the
// medians.
#include <benchmark/benchmark.h>

#include <vector>

#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/field_shot.h"

namespace {

using namespace BubbleShooter;

constexpr int Rows = 210;  // 105 pairs of 9 + 10 cells: 1,995 tiles

// A full field of stripes two cells wide, so each colour group is small and the recount visits everything.
void Fill(BubbleField& field) {
  for (int y = 0; y < Rows; ++y) {
    const int first = IsOddRow(y) ? -5 : -4;
    for (int x = first; x <= 4; ++x) {
      field.SetBubble(field.CreateGridTile({x, y, 1}), nullptr, static_cast<BubbleColorEnum>(((x + 5) / 2) % 5),
                      BubbleType::Normal);
    }
  }
  field.UpdateTileReferences();
  field.UpdateTopTile();
}

void BM_ShotSearches(benchmark::State& state) {
  BubbleField field;
  Fill(field);
  GridTile* shot = field.GetGridTile({0, 0, 1});
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.MatchingGroup(shot).size());
    benchmark::DoNotOptimize(field.RecountClusters().size());
  }
  state.counters["tiles"] = static_cast<double>(field.Tiles().size());
}
BENCHMARK(BM_ShotSearches);

// A shot at the bottom that bursts three and drops nothing, undone after each iteration.
void BM_ShotThatBursts(benchmark::State& state) {
  BubbleField field;
  Fill(field);
  const HexLayout layout;
  for (auto _ : state) {
    const ShotOutcome out = AttachShot(field, layout, {-4, -1, 1}, layout.CellToLocal({-4, -1, 1}), nullptr,
                                       field.GetGridTile({-4, 0, 1})->color, BubbleType::Normal);
    benchmark::DoNotOptimize(out.burst.size());
    state.PauseTiming();
    for (const LeftTile& left : out.burst) field.SetBubble(left.tile, nullptr, left.color, left.type);
    field.ClearBubble(out.tile);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShotThatBursts);

// The floor: one depth-first walk over the same links as plain indices, marking each tile once.
void BM_FloorWalk(benchmark::State& state) {
  BubbleField field;
  Fill(field);
  const auto& tiles = field.Tiles();
  std::vector<std::array<int, DirectionCount>> links(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (int d = 0; d < DirectionCount; ++d) {
      const GridTile* n = tiles[i]->adjacentTiles[d];
      links[i][d] = -1;
      for (size_t j = 0; n && j < tiles.size(); ++j) {
        if (tiles[j] == n) links[i][d] = static_cast<int>(j);
      }
    }
  }
  std::vector<char> marks(tiles.size());
  std::vector<int> stack;
  for (auto _ : state) {
    std::fill(marks.begin(), marks.end(), 0);
    int visited = 0;
    for (size_t s = 0; s < tiles.size(); ++s) {
      if (marks[s]) continue;
      marks[s] = 1;
      stack.assign(1, static_cast<int>(s));
      while (!stack.empty()) {
        const int t = stack.back();
        stack.pop_back();
        ++visited;
        for (int n : links[static_cast<size_t>(t)]) {
          if (n >= 0 && !marks[static_cast<size_t>(n)]) {
            marks[static_cast<size_t>(n)] = 1;
            stack.push_back(n);
          }
        }
      }
    }
    benchmark::DoNotOptimize(visited);
  }
}
BENCHMARK(BM_FloorWalk);

}  // namespace
