#pragma once

#include "engine/game_object.h"
#include "engine/math/animation_curve.h"

/// The game-wide tunables. The static values below have their defaults from the start of the process and
/// are read by the house, the eggs, the mini-games and the ads; the component itself (first instance wins,
/// kept across scene loads) holds the spring curve that content configures.
class GlobalVariables : public engine::Component {
 public:
  /// The live instance, or null.
  static GlobalVariables* Instance();

  /// The spring curve configured on the scene object ("curve": {"keys": [[time, value, in, out], ...]}).
  engine::AnimationCurve curve;

  /// The live instance's `curve`; a curve without keys (reading 0) when there is no instance.
  static const engine::AnimationCurve& AnimationCurveSpring();

  /// Coins that a continue costs in a mini-game's lose popup.
  static int minigame_continue_price();
  /// Seconds until an egg hatches when the house's hatch-time table has no entry for its pet (48 hours).
  static float defaultTimerValue();
  /// Upper bound of an egg's hatch time while rewarded ads are not enabled in the app configuration.
  static float noAdsTimerValue();
  /// Seconds until the egg that the Christmas tree gives hatches (4 hours).
  static float ChristmasEggTimerValue();
  /// Forced interstitials wait until the saved total play time exceeds this.
  static int first_forced_ad_delay();
  static int animalCount();
  static void SetAnimalCount(int value);
  static int basketball_first_interaction_tracking_version_code();
  static void SetBasketball_first_interaction_tracking_version_code(int value);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;
};
