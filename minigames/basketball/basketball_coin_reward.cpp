/*
 * Shows one preset of coins at a time and pays them out one by one: SetUp records the chosen
 * preset's children, and DoRewarding later reads those recorded coins, so SetUp has to come first.
 */
#include "minigames/basketball/basketball_coin_reward.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "house/coins/coins_bar.h"

void BasketballCoinReward::Load(const engine::Values& v) {
  v.Get("rewardObjects", rewardObjects);
  v.Get("coinHitFX", coinHitFX);
  v.Get("coinsBar", coinsBar);
}

void BasketballCoinReward::SetUp(int count) {
  int presets = std::min(MAX_COINS, static_cast<int>(rewardObjects.size()));
  if (presets == 0) {
    engine::Log::Warning("BasketballCoinReward: no coin presets");
    return;
  }
  if (count < 1 || count > presets) {
    engine::Log::Warning("BasketballCoinReward: " + std::to_string(count) + " coins asked for; clamped to 1.." +
                         std::to_string(presets));
    count = std::clamp(count, 1, presets);
  }
  if (activePreset) activePreset->SetActive(false);
  activeRewards = count;
  // Preset indexes are one below the count: 7 coins asked of five presets become 5 and pick index
  // 4.
  activePreset = rewardObjects[count - 1];
  activeCoinObjects = {};
  if (!activePreset) return;
  engine::Transform* preset = activePreset->transform();
  // A preset with fewer children than the count leaves empty slots, which DoRewarding skips
  // without paying.
  for (int i = 0; i < count && i < preset->childCount(); ++i) activeCoinObjects[i] = preset->GetChild(i)->gameObject();
  activePreset->SetActive(true);
}

void BasketballCoinReward::DoRewarding() {
  if (activePreset) activePreset->SetActive(false);
  for (int i = 0; i < activeRewards && i < MAX_COINS; ++i) {
    engine::GameObject* coin = activeCoinObjects[i].get();
    if (!coin) continue;
    engine::Vector3 at = coin->transform()->position();
    if (coinHitFX) engine::Content::Instantiate(coinHitFX, at);
    if (coinsBar) coinsBar->AddCoins(1, at);
    else CoinsBar::AddCoins(1, false);
  }
}
