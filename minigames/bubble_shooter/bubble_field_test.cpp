#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/hex_layout.h"
#include "minigames/bubble_shooter/preset.h"

namespace BubbleShooter {
namespace {

using C = BubbleColorEnum;

TEST(BubbleHexGridTest, NeighbourTableByRowParity) {
  struct Case {
    Cell cell;
    std::array<Cell, DirectionCount> expected;  // left, upper left, upper right, right, lower right, lower left
  };
  const Case cases[] = {
      {{0, 1, 1}, {{{-1, 1, 1}, {0, 2, 1}, {1, 2, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}}},
      {{0, 2, 1}, {{{-1, 2, 1}, {-1, 3, 1}, {0, 3, 1}, {1, 2, 1}, {0, 1, 1}, {-1, 1, 1}}}},
      {{3, -1, 1}, {{{2, -1, 1}, {3, 0, 1}, {4, 0, 1}, {4, -1, 1}, {4, -2, 1}, {3, -2, 1}}}},
      {{-5, -2, 1}, {{{-6, -2, 1}, {-6, -1, 1}, {-5, -1, 1}, {-4, -2, 1}, {-5, -3, 1}, {-6, -3, 1}}}},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < DirectionCount; ++d) {
      EXPECT_EQ(Neighbour(c.cell, d), c.expected[d]) << "cell " << c.cell.x << "," << c.cell.y << " dir " << d;
    }
  }
}

TEST(BubbleHexGridTest, NeighboursTouchInTheLayoutAndCellsRoundTrip) {
  const HexLayout layout{0.5f, 0.5f * 0.8660254f};
  for (int y = -3; y <= 3; ++y) {
    for (int x = -5; x <= 4; ++x) {
      const Cell c{x, y, 1};
      const engine::Vector2 centre = layout.CellToLocal(c);
      EXPECT_EQ(layout.LocalToCell(centre), c);
      // A point a third of a cell off the centre still belongs to the cell.
      EXPECT_EQ(layout.LocalToCell(centre + engine::Vector2(0.16f, -0.12f)), c);
      for (int d = 0; d < DirectionCount; ++d) {
        const Cell n = Neighbour(c, d);
        EXPECT_NEAR((layout.CellToLocal(n) - centre).Magnitude(), 0.5f, 1e-4f) << x << "," << y << " dir " << d;
        EXPECT_EQ(Neighbour(n, (d + 3) % DirectionCount), c) << x << "," << y << " dir " << d;
      }
    }
  }
  EXPECT_FLOAT_EQ(layout.CellToLocal({-5, 1, 1}).x, -2.25f);  // odd rows half a cell to the right
  EXPECT_FLOAT_EQ(layout.CellToLocal({-4, 0, 1}).x, -2.0f);
}

/// A field drawn as rows from the top down: each row is "y:" and then one character per cell from x = -2
/// (on odd rows the same columns, half a cell right): '.' empty, P Y B G U pink..purple, S special, $ coin.
class BubbleFieldTest : public ::testing::Test {
 protected:
  void Draw(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      const int y = std::stoi(row.substr(0, row.find(':')));
      const std::string cells = row.substr(row.find(':') + 1);
      for (size_t i = 0; i < cells.size(); ++i) {
        const char ch = cells[i];
        if (ch == '.') continue;
        GridTile* t = field.CreateGridTile({static_cast<int>(i) - 2, y, 1});
        const std::string colours = "PYBGUS";
        const auto pos = colours.find(ch);
        field.SetBubble(t, nullptr, pos == std::string::npos ? C::Pink : static_cast<C>(pos),
                        ch == '$' ? BubbleType::Coin : BubbleType::Normal);
      }
    }
    field.UpdateTileReferences();
    field.UpdateTopTile();
  }
  GridTile* At(int x, int y) { return field.GetGridTile({x, y, 1}); }
  std::set<std::pair<int, int>> Falling() {
    std::set<std::pair<int, int>> cells;
    for (const TileCluster& c : field.RecountClusters()) {
      if (c.connectedToTop) continue;
      for (const GridTile* t : c.tiles) cells.insert({t->pos.x, t->pos.y});
    }
    return cells;
  }
  void Burst(const std::vector<GridTile*>& group) {
    for (GridTile* t : group) field.ClearBubble(t);
  }

  BubbleField field;
};

TEST_F(BubbleFieldTest, ThreeOfAColourFormAGroupTwoDoNotSpecialNever) {
  Draw({"3:GGGGG",
        "2:.PP.S",
        "1:..B.SS",
        "0:..BS.."});
  struct Case {
    Cell from;
    size_t size;
  };
  const Case cases[] = {
      {{-1, 2, 1}, 2},  // two pinks side by side
      {{0, 1, 1}, 2},   // two blues, one above the other
      {{2, 2, 1}, 0},   // four touching specials collect nothing
      {{0, 3, 1}, 5},   // a row of greens
      {{-2, 2, 1}, 0},  // an empty tile is no tile of the field
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field.MatchingGroup(field.GetGridTile(c.from)).size(), c.size) << c.from.x << "," << c.from.y;
  }
  // A third blue under the two joins them.
  field.SetBubble(field.CreateGridTile({-1, -1, 1}), nullptr, C::Blue, BubbleType::Normal);
  field.UpdateTileReferencesAround(At(-1, -1));
  const auto group = field.MatchingGroup(At(-1, -1));
  ASSERT_EQ(group.size(), 3u);
  EXPECT_EQ(group.front(), At(-1, -1));
}

TEST_F(BubbleFieldTest, WhatHungFromABurstGroupFallsAndTheRestStays) {
  Draw({"3:GGGGG",
        "2:PPP.Y",
        "1:.Y..Y",
        "0:.U...",
        "-1:.U..."});
  EXPECT_TRUE(Falling().empty());
  Burst(field.MatchingGroup(At(-2, 2)));
  // The yellow and the two purples under the pinks lost the top; the yellows under the right green did not.
  EXPECT_EQ(Falling(), (std::set<std::pair<int, int>>{{-1, 1}, {-1, 0}, {-1, -1}}));
}

TEST_F(BubbleFieldTest, ClearingTheTopRowDropsEveryCluster) {
  Draw({"2:PPPPP",
        "1:YY.BB",
        "0:Y...B"});
  ASSERT_EQ(field.GetTopTileGridHeigth(), 2);
  for (int x = -2; x <= 2; ++x) field.ClearBubble(At(x, 2));
  // The top row stays where the last preset put it, so nothing reaches it any more.
  EXPECT_EQ(Falling().size(), 6u);
  ASSERT_EQ(field.Clusters().size(), 2u);
  EXPECT_EQ(field.Clusters()[0].tiles.front(), At(-2, 1));  // clusters in the order their tiles were made
}

TEST_F(BubbleFieldTest, ARestingBubbleTakesItsCellOrTheNearestFreeOne) {
  Draw({"1:PPP..", "0:PP..."});
  const HexLayout layout;
  EXPECT_EQ(field.FreeCellFor({2, 0, 1}, layout.CellToLocal({2, 0, 1}), layout), (Cell{2, 0, 1}));
  // Over the occupied (0, 1), a little to its lower right: the free lower-right neighbour (1, 0).
  const engine::Vector2 nearLowerRight = layout.CellToLocal({0, 1, 1}) + engine::Vector2(0.2f, -0.2f);
  EXPECT_EQ(field.FreeCellFor({0, 1, 1}, nearLowerRight, layout), (Cell{1, 0, 1}));
  // Over the occupied (-1, 0), a little to its left: the free (-3, 0) is two cells off, (-2, -1) below.
  const engine::Vector2 nearLeft = layout.CellToLocal({-1, 0, 1}) + engine::Vector2(-0.3f, -0.1f);
  EXPECT_EQ(field.FreeCellFor({-1, 0, 1}, nearLeft, layout), (Cell{-2, -1, 1}));
}

TEST_F(BubbleFieldTest, HighestAndLowestBubbleAndTheTopRowOfAnEmptyField) {
  Draw({"4:..P..", "-2:Y...."});
  EXPECT_EQ(field.GetHighestBubble(), At(0, 4));
  EXPECT_EQ(field.GetLowestBubble(), At(-2, -2));
  field.ClearBubble(At(0, 4));
  field.ClearBubble(At(-2, -2));
  field.UpdateTopTile();
  EXPECT_FALSE(field.HasBubbles());
  EXPECT_EQ(field.GetTopTileGridHeigth(), 0);
  EXPECT_EQ(field.GetHighestBubble(), nullptr);
  EXPECT_EQ(field.Tiles().size(), 2u);  // emptied tiles stay
}

TEST(BubblePresetTest, ColourSlotsShowEveryColourInSlotsOneToSix) {
  const std::vector<C> all = {C::Pink, C::Yellow, C::Blue, C::Green, C::Purple, C::Special};
  const DrawIndex draws[] = {[](int) { return 0; }, [](int n) { return n - 1; }, [](int n) { return n / 2; }};
  for (size_t n = 1; n <= all.size(); ++n) {
    const std::vector<C> colours(all.begin(), all.begin() + static_cast<long>(n));
    for (const DrawIndex& draw : draws) {
      const auto slots = DrawColorSlots(colours, draw);
      ASSERT_EQ(slots.size(), 7u);
      std::set<C> shown;
      for (size_t s = 0; s < slots.size(); ++s) {
        EXPECT_EQ(slots[s].presetNumber, static_cast<int>(s));
        if (s >= n) {
          EXPECT_EQ(slots[s].color, slots[s - n].color) << "slot " << s;
        }
        if (s >= 1) shown.insert(slots[s].color);
      }
      EXPECT_EQ(shown, std::set<C>(colours.begin(), colours.end())) << n << " colours";
    }
  }
  EXPECT_TRUE(DrawColorSlots({}, draws[0]).empty());
}

TEST(BubblePresetTest, ColourSlotsFollowTheDraws) {
  const auto slots = DrawColorSlots({C::Pink, C::Yellow, C::Blue}, [](int n) { return n - 1; });
  std::vector<C> got;
  for (const auto& s : slots) got.push_back(s.color);
  EXPECT_EQ(got, (std::vector<C>{C::Blue, C::Yellow, C::Pink, C::Blue, C::Yellow, C::Pink, C::Blue}));
}

TEST(BubblePresetTest, RowsLieOnTheirCellsAndBadEntriesAreEmpty) {
  PresetScriptableObject full;
  full.bubbleData.assign(20, 1);
  const auto cells = LayOutPreset(full, 10, 4);
  ASSERT_EQ(cells.size(), 19u);
  EXPECT_EQ(cells.front().cell, (Cell{-4, 4, 1}));
  EXPECT_EQ(cells[8].cell, (Cell{4, 4, 1}));
  EXPECT_EQ(cells[9].cell, (Cell{-5, 5, 1}));
  EXPECT_EQ(cells.back().cell, (Cell{4, 5, 1}));

  struct Case {
    const char* what;
    int rows;
    std::vector<int> data;
    size_t bubbles;
  };
  const Case cases[] = {
      {"all zero", 2, std::vector<int>(20, 0), 0},
      {"shorter than its rows", 4, std::vector<int>(13, 2), 12},  // row 0 (9 of 10 used) and 3 of row 1
      {"slots above 6 and below 0", 2, {7, -1, 6, 100, 0, 0, 0, 0, 0, 0, 1}, 2},
      {"no rows", 0, std::vector<int>(20, 3), 0},
  };
  for (const Case& c : cases) {
    PresetScriptableObject p;
    p.numberOfRows = c.rows;
    p.bubbleData = c.data;
    EXPECT_EQ(LayOutPreset(p, 10, 0).size(), c.bubbles) << c.what;
  }
}

TEST(BubblePresetTest, ContentReadsPresetsAndTheLevelsAllowThem) {
  std::vector<PresetScriptableObject> presets(3);
  ASSERT_TRUE(ReadContentValue(nlohmann::json::parse(R"({"numberOfRows": 4, "availableFromLevel": 2,
                                                         "bubbleData": [1, 2, "x", 3.5, 9]})"),
                               presets[1]));
  EXPECT_EQ(presets[1].numberOfRows, 4);
  EXPECT_EQ(presets[1].availableFromLevel, 2);
  EXPECT_EQ(presets[1].bubbleData, (std::vector<int>{1, 2, 0, 0, 9}));
  EXPECT_EQ(presets[1].Entry(0, 4), 0);  // 9 is no slot
  ASSERT_TRUE(ReadContentValue(nlohmann::json::parse(R"({"numberOfRows": -3})"), presets[2]));
  EXPECT_EQ(presets[2].numberOfRows, 0);
  presets[2].availableFromLevel = 5;
  PresetScriptableObject untouched;
  EXPECT_FALSE(ReadContentValue(nlohmann::json::parse(R"({"bubbleData": 3})"), untouched));
  EXPECT_FALSE(ReadContentValue(nlohmann::json::parse("[1, 2]"), untouched));
  EXPECT_EQ(untouched.numberOfRows, 2);

  const std::pair<int, size_t> levels[] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}};
  for (auto [level, count] : levels) EXPECT_EQ(AvailableAtLevel(presets, level).size(), count) << level;
  EXPECT_EQ(AvailableAtLevel(presets, 2)[1].numberOfRows, 4);
}

TEST(BubblePresetTest, EachBatchOfFortyHoldsOneCoinFromItsTwentyFirstBubble) {
  int calls = 0;
  const DrawIndex draws[] = {[](int) { return 0; }, [](int n) { return n - 1; },
                             [&calls](int n) { return (calls++ * 7) % n; }};
  for (const DrawIndex& draw : draws) {
    CoinBatch batch(draw);
    std::vector<int> coins;
    for (int i = 0; i < 80; ++i) {
      if (batch.Next()) coins.push_back(i);
    }
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_GE(coins[0], 20);
    EXPECT_LE(coins[0], 39);
    EXPECT_GE(coins[1], 60);
    EXPECT_LE(coins[1], 79);
  }
  CoinBatch last([](int n) { return n - 1; });
  for (int i = 0; i < 39; ++i) EXPECT_FALSE(last.Next()) << i;
  EXPECT_TRUE(last.Next());  // the 40th
}

}  // namespace
}  // namespace BubbleShooter
