/*
 * Turns a rewarded ad into a result polled frame by frame, remembering between calls only whether
 * a wait runs and whether its request started an ad.
 */
#include "minigames/frame/rewarded_revive.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"

using Pipwick::AdServices;

void PolledRewardedAd::Show(const std::string& adLocationEvent, const Pipwick::AdLocationKeyword& location) {
  if (Pipwick::SavedData::first_launch_version_code > 0) Pipwick::AnalyticsWrapper::TrackAdLocationEvent(adLocationEvent);
  started_ = AdServices::ShowAd(location);
  waiting_ = true;
}

std::optional<bool> PolledRewardedAd::Poll() {
  if (!waiting_) return std::nullopt;
  if (AdServices::state != AdServices::STATE_ENABLED && AdServices::state != AdServices::STATE_DISABLED) return std::nullopt;
  // Cleared before the result is returned, so each wait reports once.
  waiting_ = false;
  return started_ && AdServices::ad_completed;
}
