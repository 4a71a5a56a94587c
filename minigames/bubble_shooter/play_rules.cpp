/*
 * Holds the game's arithmetic as functions of their arguments alone: the level goal, the wheel's
 * end angle and chosen slice, and the picture index.
 */
#include "minigames/bubble_shooter/play_rules.h"

#include <cmath>

namespace BubbleShooter {

int LoadedLevelFromSaved(int saved) { return saved < 0 ? 0 : saved; }

int GetRequiredBubblesForLevel(int currentLevel) {
  const int level = currentLevel < 1 ? 1 : currentLevel;
  return 400 - 300 * (10 / (level + 9));
}

float SpinEndAngle(const std::vector<WheelSlice>& slices, float r) {
  const float p = r / 360.0f;
  for (const WheelSlice& s : slices) {
    // The distance counts on both sides of a slice start: with quarter slices a draw of 70 (0.194)
    // is within 0.06 of 0.25 and becomes 95, so it moves from slice 0 to slice 1.
    if (std::fabs(p - s.minValue) <= EdgeMargin) return r + EdgeNudgeDegrees;
  }
  return r;
}

int SelectedSlice(const std::vector<WheelSlice>& slices, float rotationDegrees) {
  if (slices.empty()) return -1;
  float turn = std::fmod(rotationDegrees, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (turn < 0) turn += 360.0f;
  const float p = turn / 360.0f;
  for (size_t i = 0; i < slices.size(); ++i) {
    if (slices[i].minValue <= p && p < slices[i].maxValue) return static_cast<int>(i);
  }
  int best = 0;
  float bestDistance = 2.0f;
  for (size_t i = 0; i < slices.size(); ++i) {
    const float d = std::fmin(std::fabs(p - slices[i].minValue), std::fabs(p - slices[i].maxValue));
    if (d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

int SeedPackPicture(int plant, int pictureCount) {
  return plant >= 1 && plant <= pictureCount ? plant - 1 : -1;
}

}  // namespace BubbleShooter
