/*
 * Checks shots against small fields drawn as text. Each test builds its field with Draw, shoots
 * with Shoot or AttachShot, and compares the burst, the fall and the bubble count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "minigames/bubble_shooter/field_shot.h"

namespace BubbleShooter {
namespace {

using C = BubbleColorEnum;
using Cells = std::set<std::pair<int, int>>;

/// Rows from the top down as "y:" and one character per cell from x = -2: '.' empty, P Y B G U S colours.
class BubbleShotTest : public ::testing::Test {
 protected:
  void Draw(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      const int y = std::stoi(row.substr(0, row.find(':')));
      const std::string cells = row.substr(row.find(':') + 1);
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == '.') continue;
        // The letter's position in the string becomes the enum value, so the string must follow
        // the order of the colour enum and a row may use no other letters. In "2:.PP.." the first
        // P is at index 1, so it lands at x = -1.
        field.SetBubble(field.CreateGridTile({static_cast<int>(i) - 2, y, 1}), nullptr,
                        static_cast<C>(std::string("PYBGUS").find(cells[i])), BubbleType::Normal);
      }
    }
    // Links and the top row are worked out once, after all the tiles exist, so rows may be drawn
    // in any order.
    field.UpdateTileReferences();
    field.UpdateTopTile();
  }
  ShotOutcome Shoot(Cell cell, C color) {
    return AttachShot(field, layout, cell, layout.CellToLocal(cell), nullptr, color, BubbleType::Normal);
  }
  // A set of positions makes the comparisons independent of the order in which tiles were emptied.
  static Cells Of(const std::vector<LeftTile>& left) {
    Cells cells;
    for (const LeftTile& l : left) cells.insert({l.tile->pos.x, l.tile->pos.y});
    return cells;
  }

  BubbleField field;
  HexLayout layout;
};

TEST_F(BubbleShotTest, AThirdOfAColourBurstsAndWhatHungFromItFalls) {
  Draw({"3:GGGGG",
        "2:.PP..",
        "1:.Y...",
        "0:.Y..."});
  // The blue touches no other blue and hangs from the greens above it, so this shot removes
  // nothing.
  const ShotOutcome two = Shoot({1, 2, 1}, C::Blue);
  EXPECT_TRUE(two.burst.empty());
  EXPECT_TRUE(two.fallen.empty());
  const ShotOutcome three = Shoot({-2, 2, 1}, C::Pink);
  EXPECT_EQ(Of(three.burst), (Cells{{-2, 2}, {-1, 2}, {0, 2}}));
  EXPECT_EQ(three.burst.front().color, C::Pink);
  EXPECT_EQ(Of(three.fallen), (Cells{{-1, 1}, {-1, 0}}));
  // 5 greens, 2 pinks, 2 yellows and the 2 shots make 11; 3 burst and 2 fall, which leaves 6.
  EXPECT_EQ(field.BubbleCount(), 6);  // the greens and the blue
  EXPECT_FALSE(field.GetGridTile({-1, 1, 1})->occupied);
}

TEST_F(BubbleShotTest, SpecialsNeverBurst) {
  Draw({"2:GGGGG", "1:SS..."});
  // This makes three touching specials in a row, a group that would burst in an ordinary colour;
  // all 5 + 2 + 1 bubbles stay.
  const ShotOutcome out = Shoot({0, 1, 1}, C::Special);
  EXPECT_TRUE(out.burst.empty());
  EXPECT_EQ(field.BubbleCount(), 8);
}

TEST_F(BubbleShotTest, ANewTileIsLinkedBothWays) {
  Draw({"2:GGGGG"});
  const ShotOutcome out = Shoot({0, 1, 1}, C::Pink);
  ASSERT_NE(out.tile, nullptr);
  EXPECT_TRUE(out.tile->IsConnectedToTop);
  // Row 1 is odd and shifted right, so its upper left neighbour has the same x, here (0, 2).
  EXPECT_EQ(out.tile->adjacentTiles[UpperLeft], field.GetGridTile({0, 2, 1}));
  EXPECT_EQ(field.GetGridTile({0, 2, 1})->adjacentTiles[LowerRight], out.tile);
  EXPECT_TRUE(out.fallen.empty());
}

TEST_F(BubbleShotTest, ABubbleRestingOverAnOccupiedCellTakesTheNearestFreeOneAndMatchesThere) {
  Draw({"2:GGGGG", "1:.PP.."});
  // It comes to rest over the pink at (0, 1), a little below and to the left: the free (0, 0), its lower left.
  const engine::Vector2 local = layout.CellToLocal({0, 1, 1}) + engine::Vector2(-0.15f, -0.3f);
  const ShotOutcome out = AttachShot(field, layout, {0, 1, 1}, local, nullptr, C::Pink, BubbleType::Normal);
  ASSERT_NE(out.tile, nullptr);
  EXPECT_EQ(out.tile->pos, (Cell{0, 0, 1}));
  EXPECT_EQ(Of(out.burst), (Cells{{0, 0}, {-1, 1}, {0, 1}}));
  // 5 greens and 2 pinks plus the shot make 8, less the 3 that burst.
  EXPECT_EQ(field.BubbleCount(), 5);
}

}  // namespace
}  // namespace BubbleShooter
