/*
 * Keeps the coins and reward kind of a level and passes the matching sprite to the renderer; with
 * no renderer the values are still kept and nothing is drawn.
 */
#include "minigames/basketball/basketball_reward.h"

void BasketballReward::Load(const engine::Values& v) {
  v.Get("coinSprite", coinSprite);
  v.Get("giftSprite", giftSprite);
  v.Get("spriteRenderer", spriteRenderer);
}

void BasketballReward::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void BasketballReward::InitReward(const LevelData& level) {
  coinValue = level.coinValue;
  rewardType = level.rewardType;
  SetImage(rewardType == RewardType::Gift ? giftSprite : coinSprite);
}

void BasketballReward::SetImage(const std::string& sprite) {
  if (spriteRenderer) spriteRenderer->sprite = sprite;
}
