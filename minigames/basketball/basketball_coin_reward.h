#pragma once

#include <array>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class CoinsBar;

/// The coins on offer above the basket: one of five presets (preset k holds k + 1 coin objects as
/// children) shows the level's count, and a scored shot sends each coin flying to the counter. Its single
/// instance is set when it is enabled.
///
/// Content fields: "rewardObjects" (the five presets, in order), "coinHitFX" (template made at each coin
/// on a score), "coinsBar" (the counter the coins fly to).
class BasketballCoinReward : public engine::Component {
 public:
  static constexpr int MAX_COINS = 5;
  static BasketballCoinReward* instance() { return Slot().get(); }

  std::vector<engine::Ref<engine::GameObject>> rewardObjects;
  engine::Prefab coinHitFX;
  engine::Ref<CoinsBar> coinsBar;
  /// Coins on offer now.
  int activeRewards = 0;
  std::array<engine::Ref<engine::GameObject>, MAX_COINS> activeCoinObjects;
  engine::Ref<engine::GameObject> activePreset;

  /// Shows the preset of `count` coins (1 to 5; outside that, clamped with one log line).
  void SetUp(int count);
  /// A scored shot: the preset hides and each of its coins flies to the counter from where it stood, one
  /// coin each ("Coins" grows at once, the shown balance as each lands).
  void DoRewarding();

  void Load(const engine::Values& values) override;
  void OnEnable() override { Slot() = this; }
  void OnDestroy() override {
    if (Slot().get() == this) Slot() = nullptr;
  }

 private:
  static engine::Ref<BasketballCoinReward>& Slot() {
    static engine::Ref<BasketballCoinReward> slot;
    return slot;
  }
};
