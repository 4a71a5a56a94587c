#include "ads/ad_controller.h"

#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {
namespace {

std::function<int()>& Delay() {
  static std::function<int()> delay;
  return delay;
}
engine::ProcessState::Registrar reset("Pipwick::AdController", [] { Delay() = nullptr; });

// Made once and used for every forced interstitial: whatever the result, the ad ended.
const AdServices::OnAdFinished& Counted() {
  static const AdServices::OnAdFinished callback = [](bool) { AdsOverTimeTracker::TrackInterstitialAdWatched(); };
  return callback;
}

}  // namespace

std::function<int()>& AdController::first_forced_ad_delay() { return Delay(); }

bool AdController::ShowInterstitialAd(const AdLocationKeyword& _location) {
  int delay = Delay() ? Delay()() : 0;
  if (!(SavedData::total_play_time > delay)) return false;
  if (!AdServices::ShowAd(_location, Counted())) return false;
  if (SavedData::GetInt(FIRST_INTERSTITIAL_LOADED_KEY, 0) == 0) {
    engine::Log::Info("Tracked first interstitial time");
    platform::FirebaseAnalytics::LogEvent("first_forced_ad", "time", engine::Time::realtimeSinceStartup());
    SavedData::SetInt(FIRST_INTERSTITIAL_LOADED_KEY, 1);
  }
  return true;
}

}  // namespace Pipwick
