/*
 * Checks preset stacking, coin batches, the kind picker and the fall sounds with scripted draws
 * and fixed time steps, so each expected number can be worked out by hand. The field tests share a
 * fixture whose field, colour slots and coin batch carry over from one `Generate` call to the next
 * within a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/bubble_shooter/field_generation.h"

namespace BubbleShooter {
namespace {

using C = BubbleColorEnum;

PresetScriptableObject FullPreset(int rows, int slot) {
  PresetScriptableObject p;
  p.numberOfRows = rows;
  p.bubbleData.assign(static_cast<size_t>(rows) * PresetScriptableObject::RowStride, slot);
  return p;
}

class BubbleGenerationTest : public ::testing::Test {
 protected:
  std::vector<PlacedBubble> Generate(const PresetScriptableObject& p) {
    return GeneratePreset(field, p, 10, slots, coins, C::Special);
  }
  BubbleField field;
  // Drawing index 0 each time takes the colours in order: slot 0 is Pink, slot 1 Blue, and slot 2
  // starts over with Pink.
  std::vector<PresetColor> slots = DrawColorSlots({C::Pink, C::Blue}, [](int) { return 0; });
  CoinBatch coins{[](int n) { return n - 1; }};  // the coin is the 40th bubble of every batch
};

TEST_F(BubbleGenerationTest, PresetsStackFromRowZeroUpward) {
  const auto first = Generate(FullPreset(2, 1));
  ASSERT_EQ(first.size(), 19u);
  EXPECT_EQ(first.front().tile->pos, (Cell{-4, 0, 1}));
  EXPECT_EQ(field.GetTopTileGridHeigth(), 1);
  // The first preset filled rows 0 and 1, so this one takes rows 2 and 3.
  const auto second = Generate(FullPreset(2, 2));
  ASSERT_EQ(second.size(), 19u);
  EXPECT_EQ(second.front().tile->pos, (Cell{-4, 2, 1}));
  EXPECT_EQ(second.front().color, C::Pink);  // slot 2 of {Pink, Blue} drawn in order repeats slot 0
  EXPECT_EQ(first.front().color, C::Blue);
  EXPECT_EQ(field.GetTopTileGridHeigth(), 3);
  ASSERT_EQ(field.Clusters().size(), 1u);
  EXPECT_TRUE(field.Clusters()[0].connectedToTop);
  EXPECT_TRUE(second.back().tile->IsConnectedToTop);
  // Row 1 is odd and lies half a cell to the right, so the lower right neighbour of (−4, 2) has
  // the same x.
  EXPECT_EQ(field.GetGridTile({-4, 2, 1})->adjacentTiles[LowerRight], field.GetGridTile({-4, 1, 1}));
}

TEST_F(BubbleGenerationTest, APresetOverBubblesOnRowZeroOnlyStartsAboveThem) {
  PresetScriptableObject one;
  one.numberOfRows = 2;
  // A 0 leaves its cell empty. The fifth entry lands at x = 0 because rows begin at x = −4, and
  // its slot 1 is Blue.
  one.bubbleData = {0, 0, 0, 0, 1};  // a single bubble at (0, 0)
  ASSERT_EQ(Generate(one).size(), 1u);
  ASSERT_EQ(field.GetTopTileGridHeigth(), 0);
  const auto placed = Generate(FullPreset(2, 2));
  ASSERT_EQ(placed.size(), 19u);
  EXPECT_EQ(placed.front().tile->pos.y, 1);
  EXPECT_EQ(field.GetGridTile({0, 0, 1})->color, C::Blue);
  // The single bubble plus the 19 new ones.
  EXPECT_EQ(field.BubbleCount(), 20);
}

TEST_F(BubbleGenerationTest, AnOccupiedCellKeepsItsBubbleAndCountsTowardNoBatch) {
  ASSERT_EQ(Generate(FullPreset(2, 1)).size(), 19u);
  // A shot bubble rests above the top row, which only presets move.
  field.SetBubble(field.CreateGridTile({0, 2, 1}), nullptr, C::Yellow, BubbleType::Normal);
  const auto placed = Generate(FullPreset(2, 1));
  EXPECT_EQ(placed.size(), 18u);
  EXPECT_EQ(field.GetGridTile({0, 2, 1})->color, C::Yellow);
  // 19 from the first preset and 18 from the second; counting the occupied cell would give 38.
  EXPECT_EQ(coins.currentBatchBubble, 37);
}

TEST_F(BubbleGenerationTest, EightyGeneratedBubblesHoldExactlyTwoCoins) {
  int calls = 0;
  coins = CoinBatch([&calls](int n) { return (calls++ * 11) % n; });
  std::vector<PlacedBubble> all;
  // Each round adds 19 bubbles, so the loop ends at 95 after five rounds. Only the first 80, two
  // full batches of 40, are examined below, as the third batch is incomplete.
  while (all.size() < 80) {
    const auto placed = Generate(FullPreset(2, 1));
    all.insert(all.end(), placed.begin(), placed.end());
  }
  int coinsSeen = 0;
  for (size_t i = 0; i < 80; ++i) {
    if (!all[i].coin) continue;
    ++coinsSeen;
    EXPECT_EQ(all[i].tile->type, BubbleType::Coin);
    EXPECT_EQ(all[i].tile->color, C::Special);
  }
  EXPECT_EQ(coinsSeen, 2);
}

TEST_F(BubbleGenerationTest, ASlotWithoutAColourPlacesNothing) {
  // With no slots, any slot index is out of range, so the cell is skipped before a tile is
  // created.
  slots.clear();
  EXPECT_TRUE(Generate(FullPreset(2, 1)).empty());
  EXPECT_FALSE(field.HasBubbles());
}

TEST(RandomKindPickerTest, RedrawsARepeatAtMostTenTimes) {
  struct Case {
    const char* what;
    int kinds;
    int last;
    std::vector<int> draws;
    int expected;
    size_t used;
  };
  const Case cases[] = {
      {"a new kind at once", 3, 0, {2}, 2, 1},
      {"a repeat drawn again", 3, 1, {1, 1, 0}, 0, 3},
      {"one kind only", 1, 0, std::vector<int>(11, 0), 0, 11},
      {"the previous draw starts as 0", 4, 0, {0, 3}, 3, 2},
  };
  for (const Case& c : cases) {
    RandomKindPicker picker;
    picker.lastGeneratedBubble = c.last;
    size_t used = 0;
    // `at` throws if the picker draws more often than scripted, and `used` catches too few draws.
    // The one-kind case uses 11: the first draw and 10 redraws.
    const int got = picker.Next(c.kinds, [&](int) { return c.draws.at(used++); });
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(picker.lastGeneratedBubble, c.expected) << c.what;
  }
  RandomKindPicker none;
  EXPECT_EQ(none.Next(0, [](int) { return 0; }), -1);
}

TEST(FallSoundsTest, OneClipPerQuietSecond) {
  FallSounds sounds;
  sounds.fallingBubbleCount = 6;
  EXPECT_EQ(sounds.GroundHit(), FallSounds::Clip::Many);
  // Seven steps of 0.125 s make 0.875 s, still quiet; the eighth reaches exactly 1 s, as 0.125 has
  // no rounding error in binary.
  for (int i = 0; i < 7; ++i) sounds.FixedStep(0.125f);
  EXPECT_EQ(sounds.GroundHit(), FallSounds::Clip::None);  // 0.875 s after the first
  sounds.FixedStep(0.125f);
  // Silent hits count as well: two landings have taken 6 down to 4.
  EXPECT_EQ(sounds.fallingBubbleCount, 4);
  EXPECT_EQ(sounds.GroundHit(), FallSounds::Clip::Few);  // 4 falling is not more than 4
  EXPECT_EQ(sounds.fallingBubbleCount, 3);
}

}  // namespace
}  // namespace BubbleShooter
