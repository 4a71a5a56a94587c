#pragma once

#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "minigames/basketball/basketball_rules.h"

/// The marker inside a basket (its first child): the coin or gift picture of a level.
///
/// Content fields: "coinSprite", "giftSprite" (sprite names), "spriteRenderer" (the object drawing it; this
/// object's own renderer when left out).
class BasketballReward : public engine::Component {
 public:
  int coinValue = 0;
  RewardType rewardType = RewardType::Coin;
  std::string coinSprite;
  std::string giftSprite;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  /// Takes the level's coins and kind and shows the coin picture, or the gift picture for `Gift`.
  void InitReward(const LevelData& level);
  void SetImage(const std::string& sprite);
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

  void Load(const engine::Values& values) override;
  void Awake() override;
};
