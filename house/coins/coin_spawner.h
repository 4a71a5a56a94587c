#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/physics_material.h"
#include "engine/ref.h"
#include "house/coins/coin_reward.h"

/// The house's floor coins: dropped with a small jump, kept in the save store as the text "GiftCoins"
/// until picked up, and restored when the spawner is created.
///
/// "GiftCoins" holds one entry "x;z" per live coin (its floor x and depth), entries joined by "|", in
/// invariant text whatever the device culture (two coins: -3.25;0.5|1.75;-1.2). Each number is read
/// culture-tolerantly, so texts an older build wrote with decimal commas still read; entries that do not
/// read are skipped and the next save writes only the live coins.
///
/// Every coin it makes shares one physics material (`coinMaterial`), whose bounciness `SpawnCoins` sets.
///
/// Content field: "coinTemplate" (the floor-coin template).
class CoinSpawner : public engine::Component {
 public:
  static constexpr const char* SAVEDATA_KEY = "GiftCoins";

  /// The live spawner, or null; set when it is created, empty once it is destroyed.
  static CoinSpawner* instance();

  engine::Prefab coinTemplate;
  /// The material of every floor coin's collider.
  std::shared_ptr<engine::PhysicsMaterial> coinMaterial;
  /// The live coins, in the order they were made.
  std::vector<engine::Ref<CoinReward>> spawnCoins;

  /// Drops `count` floor coins around `spawn` (each at a random offset in [−1, 1] along x and depth,
  /// jumping away from `spawn`) with the given bounciness, then saves.
  void SpawnCoins(engine::Vector3 spawn, float bouncyness, int count);
  /// Forgets a picked-up coin and every destroyed one, then saves the rest.
  void SetCoinAsTaken(CoinReward* coin);
  /// Restores the coins of "GiftCoins" where they were saved (they do not jump).
  void LoadCoins();
  /// Writes the live coins' current positions to "GiftCoins".
  void SaveCoins();
  /// The "GiftCoins" text of these floor positions (x, z).
  static std::string FormatCoins(const std::vector<engine::Vector2>& positions);
  /// The floor positions (x, z) a "GiftCoins" text names; entries that do not read are skipped.
  static std::vector<engine::Vector2> ParseCoins(const std::string& text);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  // One floor coin at `at`, dropped from `dropPoint`.
  CoinReward* CreateCoin(engine::Vector3 at, engine::Vector3 dropPoint);
};
