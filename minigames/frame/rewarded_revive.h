#pragma once

#include <optional>
#include <string>

#include "ads/ad_location.h"

/// The polled rewarded ad of the Jumper's and Basketball's revive and the colouring game's picture unlock:
/// `Show` asks the ad manager for a rewarded ad (at "purchase_live" unless told otherwise) without a callback, and `Poll`, once per frame, tells when the wait is over and how it
/// ended. The wait is over as soon as the ad manager is enabled (3) or disabled (0) again; it revives only
/// when this wait's own request started an ad and the manager reports that ad completed. A request that
/// started nothing ends the wait on the next poll as not completed, whatever an earlier ad left in
/// `AdServices::ad_completed`. The wait goes on across a pause of the application.
class PolledRewardedAd {
 public:
  /// Sends the ad-location event `adLocationEvent` when the install's first-launch version code is above 0,
  /// then asks for the ad at `location`. Starts a new wait (an unfinished one is forgotten).
  void Show(const std::string& adLocationEvent,
            const Pipwick::AdLocationKeyword& location = Pipwick::AdLocation::KEYWORD_PURCHASE_LIVE);
  /// True from `Show` until a poll ended the wait.
  bool waiting() const { return waiting_; }
  /// Empty while the wait goes on (or when none runs); true when the ad completed, false otherwise. Ends the
  /// wait when it returns a value.
  std::optional<bool> Poll();

 private:
  bool waiting_ = false;
  bool started_ = false;
};
