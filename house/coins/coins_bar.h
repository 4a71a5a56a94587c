#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "house/coins/coin.h"

class Button;
class LerpColor;
class LerpScale;

/// The coin counter of the scene (the house or a mini-game): it shows the balance `value`, lets earned
/// coins fly to it, takes coins away for purchases and flashes and shakes when the player cannot afford
/// something. The balance lives in the save store under "Coins".
///
/// "Coins" changes only by amounts: a flight adds its amount when it is launched, so coins in flight when
/// the scene ends are kept, and `RemoveCoins` subtracts its amount. A landing moves only the display
/// (`value`, the text, the `EarnCoin` sound and the house's purchase check), so it never overwrites coins
/// that were added to the save store straight (`AddCoins(amount, playSound)`) in the meantime.
///
/// Content fields: "addCoinsButton" (a `Button`), "lerpColor", "lerpScale", "text" (a UI.Text), "speed".
class CoinsBar : public engine::Component {
 public:
  /// The live counter, or null; set when it is created, empty once it is destroyed.
  static CoinsBar* Instance();

  engine::Ref<Button> addCoinsButton;
  engine::Ref<LerpColor> lerpColor;
  engine::Ref<LerpScale> lerpScale;
  engine::Ref<engine::Text> text;
  /// The balance shown (the house loads it from "Coins", the mini-games from their own start).
  int value = 0;
  /// The reciprocal of a flight's time in seconds: 2 is a 0.5 s path, on which a coin lands at 95 %.
  float speed = 2;
  /// Coins in flight, in launch order.
  std::vector<engine::Ref<Coin>> coins;
  /// Where flying coins land.
  engine::Vector3 endPoint;

  /// A coin carrying `amount` flies from world point `pos` to the counter; "Coins" grows by `amount` now,
  /// the shown balance when the coin lands.
  void AddCoins(int amount, engine::Vector3 pos);
  /// The same flight after `delay` seconds of game time (a routine on the counter); "Coins" grows now.
  void AddCoinsWithDelay(float delay, int count, engine::Vector3 pos);
  /// Adds `amount` straight to the saved "Coins" (read with default 0), with the `EarnCoin` sound when
  /// `playSound`; no counter changes.
  static void AddCoins(int amount, bool playSound);
  /// Takes `amount` from the shown balance and from "Coins". Callers check affordability first; a balance
  /// below 0 is shown and saved as it is.
  void RemoveCoins(int amount);
  /// The not-enough feedback: the colour flash and the shake.
  void CoinsNotEnough();
  /// Shows `value` in the text.
  void UpdateText();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Makes the flying coin; "Coins" grows by `amount` when `credit`.
  void Launch(int amount, engine::Vector3 pos, bool credit);
  // A coin that reached 95 % of its path: the display takes its amount.
  void Land(Coin& coin);
};
