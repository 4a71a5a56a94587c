#pragma once

#include <vector>

namespace BubbleShooter {

/// "Bubble_Shooter_Completed_Levels" as read: a negative value counts as none completed.
int LoadedLevelFromSaved(int saved);
/// The bubbles to collect in `currentLevel` (1 and up): 400 − 300 × (10 ÷ (level + 9)) in integers, so 100
/// for level 1 and 400 for every later one. A level below 1 is played as level 1.
int GetRequiredBubblesForLevel(int currentLevel);

/// A slice of the reward wheel as fractions of a turn.
struct WheelSlice {
  float minValue = 0;
  float maxValue = 0;
};

/// The wheel's end rotation for the draw `r` (0 to 360 degrees) before the ten extra turns: `r` + 25 when
/// r ÷ 360 lies within `EdgeMargin` of the start of a slice (the first such slice), else `r`.
constexpr float EdgeMargin = 0.06f;
constexpr float EdgeNudgeDegrees = 25.0f;
float SpinEndAngle(const std::vector<WheelSlice>& slices, float r);

/// The slice under the arrow at `rotationDegrees`: the rotation is taken modulo 360, the first slice with
/// `minValue` ≤ p < `maxValue` wins, and a value in no slice (a gap between slices) goes to the slice with
/// the nearest edge. −1 only without slices.
int SelectedSlice(const std::vector<WheelSlice>& slices, float rotationDegrees);

/// The seed-pack picture of plant number `plant` (entry plant − 1), or −1 when there is none.
int SeedPackPicture(int plant, int pictureCount);

}  // namespace BubbleShooter
