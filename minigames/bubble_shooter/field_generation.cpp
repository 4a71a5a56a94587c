/*
 * Fills the field from presets, picks the cannon's next kind and chooses the landing sounds. The
 * three share no state; randomness and time are passed in by the caller.
 */
#include "minigames/bubble_shooter/field_generation.h"

namespace BubbleShooter {

std::vector<PlacedBubble> GeneratePreset(BubbleField& field, const PresetScriptableObject& preset, int width,
                                         const std::vector<PresetColor>& slots, CoinBatch& coins,
                                         BubbleColorEnum coinColor) {
  std::vector<PlacedBubble> placed;
  // Asking `HasBubbles` first tells an empty field from one whose top row is 0: they start at rows
  // 0 and 1.
  const int baseRow = field.HasBubbles() ? field.GetTopTileGridHeigth() + 1 : 0;
  for (const PresetCell& pc : LayOutPreset(preset, width, baseRow)) {
    if (pc.slot >= static_cast<int>(slots.size())) continue;
    GridTile* tile = field.CreateGridTile(pc.cell);
    // Skipped before `coins.Next()`, so an occupied cell does not advance the coin batch.
    if (tile->occupied) continue;
    const bool coin = coins.Next();
    const BubbleColorEnum color = coin ? coinColor : slots[static_cast<size_t>(pc.slot)].color;
    field.SetBubble(tile, nullptr, color, coin ? BubbleType::Coin : BubbleType::Normal);
    tile->IsConnectedToTop = true;
    placed.push_back({tile, color, coin});
  }
  field.UpdateTopTile();
  field.UpdateTileReferences();
  field.RecountClusters();
  return placed;
}

int RandomKindPicker::Next(int n, const DrawIndex& draw) {
  if (n <= 0) return -1;
  int pick = draw(n);
  // After 10 redraws a repeat is accepted, so a single kind cannot loop forever.
  for (int i = 0; i < MaxRedraws && pick == lastGeneratedBubble; ++i) pick = draw(n);
  lastGeneratedBubble = pick;
  return pick;
}

FallSounds::Clip FallSounds::GroundHit() {
  Clip clip = Clip::None;
  if (!recentlyBallHitGround) {
    // The count still includes the bubble landing now: 5 gives `Many`, 4 gives `Few`.
    clip = fallingBubbleCount > ManyAbove ? Clip::Many : Clip::Few;
    recentlyBallHitGround = true;
    timeSinceBallHit = 0;
  }
  --fallingBubbleCount;
  return clip;
}

void FallSounds::FixedStep(float dt) {
  if (!recentlyBallHitGround) return;
  timeSinceBallHit += dt;
  if (timeSinceBallHit >= QuietSeconds) recentlyBallHitGround = false;
}

}  // namespace BubbleShooter
