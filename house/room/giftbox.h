#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "house/room/gift_data.h"
#include "shell/depth/scale_by_z.h"
#include "shell/input/touch_receivers.h"

/// A gift box standing in the house (the house's gift-box template). It grows in from nothing, pulses
/// with its depth scaling once a second, shows one of its six looks (the children of its first child:
/// 0 coins, 1 or 2 at random for an item, 3 the merging machine, 4 the clothes rack, 5 the Christmas
/// reward) and opens when tapped: it gives what its type says, leaves the house's gift list (saved at
/// once), plays `BoxOpen`, bursts into stars and is destroyed.
///
/// Content fields: "scaleSmoothTime", "scaleByZ".
class Giftbox : public engine::Component, public IGiftBoxTouch {
 public:
  /// Smoothing time of the grow-in.
  float scaleSmoothTime = 0.3f;
  float scaleVelocity = 0;
  /// The uniform scale, from 0 toward 1.
  float scale = 0;
  int giftCoinsAmount = 0;
  /// Its record in the house's gift list.
  std::shared_ptr<GiftData> giftData;
  GiftboxType type = GiftboxType::Coins;
  engine::Ref<ScaleByZ> scaleByZ;
  /// The depth scaling's multiplier when the box was made.
  float startZScale = 1;

  /// Opens the box (the touch routing's gift-box kind).
  void Touched() override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
};
