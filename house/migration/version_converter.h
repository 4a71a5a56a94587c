#pragma once

#include <string>

#include "engine/game_object.h"

/// Brings an old save up to the current save format once per installation, when its house-scene component
/// is created (before the house starts). Format 1 moved the floor coins from one key triple per coin
/// ("RewardCoin" + i, with "x" and "z") into the one "GiftCoins" text.
class VersionConverter : public engine::Component {
 public:
  static constexpr const char* SAVEDATA_KEY = "vCheck_version";
  static constexpr int CURRENT_VERSION = 1;

  /// Without a saved format version: converts the old floor coins. Then saves the current version.
  void Awake() override;

  /// For i = 0, 1, ... while "RewardCoin" + i exists: a coin not taken (that int, default 1, is 0) becomes
  /// an entry of "GiftCoins" at its saved x and z; the three keys are deleted either way. The entries are
  /// added after the coins "GiftCoins" already holds; without either, "GiftCoins" is saved empty.
  static void ConvertGroundCoinSavedata();
};
