#pragma once

#include <string>

#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "house/catalogue/hat_type.h"

class LerpScale;

/// One hat of the hat-decorating game's hat list: its picture, price label and buy button, its pulse, its
/// price in coins, and whether a rewarded ad (rather than coins) unlocks it.
struct Hats {
  HatType type = HatType::Hat1;
  std::string sprite;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<LerpScale> lerpScale;
  int priceCoins = 0;
  bool adLocked = false;
};
