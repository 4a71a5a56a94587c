#pragma once

#include <vector>

#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/preset.h"

namespace BubbleShooter {

/// One bubble a preset put into the field; the generator creates its scene object and stores it in
/// `tile->bubble`.
struct PlacedBubble {
  GridTile* tile = nullptr;
  BubbleColorEnum color = BubbleColorEnum::Pink;
  bool coin = false;
};

/// Generates `preset` on top of the field: rows start at row 0 in a field without bubbles, else on the row
/// above the top row. A cell that already holds a bubble is left as it is (and counts toward no batch).
/// Every placed bubble takes its slot's colour from `slots` (a slot without a colour places nothing) and
/// `coins` decides the coin bubble (of `coinColor`). Afterwards the top row is updated, the links rebuilt and
/// the clusters recounted.
std::vector<PlacedBubble> GeneratePreset(BubbleField& field, const PresetScriptableObject& preset, int width,
                                         const std::vector<PresetColor>& slots, CoinBatch& coins,
                                         BubbleColorEnum coinColor);

/// The cannon's kinds: a uniform draw over `n` kinds, drawn again while it repeats the previous draw (at
/// most 10 more times). The previous draw starts as 0.
class RandomKindPicker {
 public:
  static constexpr int MaxRedraws = 10;
  /// A kind index in [0, n), or −1 when there are no kinds.
  int Next(int n, const DrawIndex& draw);
  int lastGeneratedBubble = 0;
};

/// The fall sounds: the first bubble reaching the ground after a quiet period plays the many-fall clip
/// when more than 4 bubbles are falling, else the few-fall clip, and starts a quiet period of
/// `QuietSeconds` (counted in physics steps) in which further hits play nothing.
class FallSounds {
 public:
  enum class Clip { None, Few, Many };
  static constexpr float QuietSeconds = 1.0f;
  static constexpr int ManyAbove = 4;

  /// A falling bubble reached the ground: the clip to play. Lowers `fallingBubbleCount` by 1.
  Clip GroundHit();
  /// One physics step of `dt` seconds.
  void FixedStep(float dt);

  int fallingBubbleCount = 0;
  bool recentlyBallHitGround = false;
  float timeSinceBallHit = 0;
};

}  // namespace BubbleShooter
