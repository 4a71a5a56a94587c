/*
 * Checks the play rules with tables of inputs and expected results, most of them at the limits
 * where a rule changes its answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/bubble_shooter/play_rules.h"

namespace BubbleShooter {
namespace {

TEST(BubblePlayRulesTest, LevelGoalAndSavedLevels) {
  // Levels 0 and -20 are played as level 1; without that clamp, level -9 would divide by zero.
  const std::pair<int, int> goals[] = {{1, 100}, {2, 400}, {3, 400}, {37, 400}, {0, 100}, {-20, 100}};
  for (auto [level, goal] : goals) EXPECT_EQ(GetRequiredBubblesForLevel(level), goal) << "level " << level;
  const std::pair<int, int> saved[] = {{-5, 0}, {-1, 0}, {0, 0}, {3, 3}};
  for (auto [value, loaded] : saved) EXPECT_EQ(LoadedLevelFromSaved(value), loaded) << value;
}

const std::vector<WheelSlice> Quarters = {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}};

TEST(BubblePlayRulesTest, WheelSpinsClearOfSliceStartsAndAlwaysSelectsASlice) {
  struct Case {
    float draw;
    float end;
    int slice;
  };
  // The draws 111.5 and 112 sit on either side of the margin: 111.5 ÷ 360 is 0.0597 past the slice
  // start at 0.25 and is nudged, while 112 ÷ 360 is 0.0611 past it and is not.
  const Case cases[] = {
      {135, 135, 1},
      {92, 117, 1},      // within 0.06 of the start of slice 1
      {5, 30, 0},        // within 0.06 of the start of slice 0
      {111.5f, 136.5f, 1},
      {112.0f, 112.0f, 1},
      {355, 355, 3},     // near the end of the turn: no slice starts there but slice 0 at 0
  };
  for (const Case& c : cases) {
    const float end = SpinEndAngle(Quarters, c.draw);
    EXPECT_FLOAT_EQ(end, c.end) << c.draw;
    // Ten whole turns are added, as in a spin, and must not change the slice.
    EXPECT_EQ(SelectedSlice(Quarters, end + 3600.0f), c.slice) << c.draw;
  }
  // A shared edge belongs to the slice that starts there, so 90 selects slice 1, and 360 wraps
  // round to slice 0.
  const std::pair<float, int> edges[] = {{0, 0}, {90, 1}, {180, 2}, {270, 3}, {360, 0}, {3600 + 270, 3},
                                         {-90, 3}, {-0.5f, 3}};
  for (auto [rotation, slice] : edges) EXPECT_EQ(SelectedSlice(Quarters, rotation), slice) << rotation;
  // Slices with a gap between them: the nearer edge decides.
  const std::vector<WheelSlice> gapped = {{0.0f, 0.2f}, {0.3f, 1.0f}};
  // 0.22 is 0.02 from the edge at 0.2 and 0.08 from the one at 0.3.
  EXPECT_EQ(SelectedSlice(gapped, 0.22f * 360), 0);
  EXPECT_EQ(SelectedSlice(gapped, 0.28f * 360), 1);
  EXPECT_EQ(SelectedSlice({}, 10), -1);
}

TEST(BubblePlayRulesTest, SeedPackPictureOfAPlantNumber) {
  struct Case {
    int plant;
    int pictures;
    int index;
  };
  const Case cases[] = {{3, 4, 2}, {1, 4, 0}, {4, 4, 3}, {5, 4, -1}, {0, 4, -1}, {-1, 4, -1}, {1, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(SeedPackPicture(c.plant, c.pictures), c.index) << c.plant;
}

}  // namespace
}  // namespace BubbleShooter
