/*
 * Lets a forced interstitial through only after enough saved play time, then marks and logs the
 * first one of the install that really starts.
 */
#include "ads/ad_controller.h"

#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "platform/firebase_analytics.h"
#include "shell/global_variables.h"

namespace Pipwick {
namespace {

// Made once and used for every forced interstitial: whatever the result, the ad ended.
const AdServices::OnAdFinished& Counted() {
  static const AdServices::OnAdFinished callback = [](bool) { AdsOverTimeTracker::TrackInterstitialAdWatched(); };
  return callback;
}

}  // namespace

bool AdController::ShowInterstitialAd(const AdLocationKeyword& _location) {
  // The comparison is strict: with a delay of 0, a play time of 0 is still refused.
  if (!(SavedData::total_play_time > GlobalVariables::first_forced_ad_delay())) return false;
  // A refused ad returns before the flag is read or set, so the first event stays open for a later
  // call.
  if (!AdServices::ShowAd(_location, Counted())) return false;
  if (SavedData::GetInt(FIRST_INTERSTITIAL_LOADED_KEY, 0) == 0) {
    engine::Log::Info("Tracked first interstitial time");
    platform::FirebaseAnalytics::LogEvent("first_forced_ad", "time", engine::Time::realtimeSinceStartup());
    SavedData::SetInt(FIRST_INTERSTITIAL_LOADED_KEY, 1);
  }
  return true;
}

}  // namespace Pipwick
