#pragma once

#include "ads/ad_location.h"
#include "engine/game_object.h"

namespace Pipwick {

/// The game's one call for the forced interstitial shown when a mini-game is left or restarted.
class AdController : public engine::Component {
 public:
  static constexpr const char* FIRST_INTERSTITIAL_LOADED_KEY = "FirstInterstitialLoaded";

  /// Starts a forced interstitial at `_location` once the install has played longer than the game's
  /// `GlobalVariables::first_forced_ad_delay`; true when an ad started. Every started ad that ends is counted for the
  /// ads-over-time statistics; the first one of the install also logs "first_forced_ad" with the seconds
  /// since the application started. Callers that wait for the end poll the ad manager's state.
  static bool ShowInterstitialAd(const AdLocationKeyword& _location);
};

}  // namespace Pipwick
