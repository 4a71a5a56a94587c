/*
 * Counts ads against play time and sends analytics events from one component that outlives its
 * scene. Start claims the shared instance and sets the baselines; Update compares play time and
 * the ad count with them and moves them on. The two static tracking methods use no instance and
 * can be called without one.
 */
#include "foundation/analytics_wrapper.h"

#include <cmath>

#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/services.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {
namespace {

struct WrapperState {
  engine::Ref<AnalyticsWrapper> instance;
};
WrapperState& State() {
  static WrapperState s;
  return s;
}
engine::ProcessState::Registrar reset("Pipwick::AnalyticsWrapper", [] { State() = WrapperState{}; });

int TotalShown(const char* caller) {
  auto* ads = engine::Services::Get<IAdsShownCount>(caller);
  return ads ? ads->TotalShown() : 0;
}

}  // namespace

AnalyticsWrapper* AnalyticsWrapper::instance() { return State().instance.get(); }

void AnalyticsWrapper::Start() {
  // A later copy leaves before touching the shared instance, the baselines or the ads-over-time
  // service.
  if (State().instance && State().instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  State().instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Rounds saved play time down to a whole interval: 12 minutes gives 2 blocks, so tracking
  // resumes from 10 and the next event falls at 15.
  const int blocks = static_cast<int>(std::floor(SavedData::total_play_time / 60.0 / MINUTES_TRACK_INTERVAL));
  last_minutes_tracked = blocks * MINUTES_TRACK_INTERVAL;
  totalAdsWatched = SavedData::GetInt(ADS_WATCHED_KEY, 0);
  sessionAdsWatched = TotalShown("AnalyticsWrapper::Start");
  if (auto* overTime = engine::Services::Get<IAdsOverTime>("AnalyticsWrapper::Start")) overTime->Initialize();
}

void AnalyticsWrapper::OnDestroy() {
  // A removed copy must not clear the reference to the live wrapper.
  if (State().instance.get() == this) State().instance = nullptr;
}

void AnalyticsWrapper::Update() {
  if (State().instance.get() != this) return;
  if (SavedData::total_play_time / 60.0 >= last_minutes_tracked + MINUTES_TRACK_INTERVAL) {
    // Moves on by one interval per frame, so a jump over several intervals is caught up on
    // successive frames.
    last_minutes_tracked += MINUTES_TRACK_INTERVAL;
    const int shown = TotalShown("AnalyticsWrapper::Update");
    // Taken before the baseline moves: 7 shown against a baseline of 4 reports 3, then 7 becomes
    // the baseline.
    adsWatchedOverTime = shown - sessionAdsWatched;
    // Only a growing count is saved, so the stored total never shrinks here.
    if (shown > sessionAdsWatched) {
      totalAdsWatched += shown - sessionAdsWatched;
      sessionAdsWatched = shown;
      SavedData::SetInt(ADS_WATCHED_KEY, totalAdsWatched);
    }
    const int minutes = static_cast<int>(SavedData::total_play_time / 60.0);
    GoogleAnalytics::TrackEvent("Ads Watched Over Time", "Minute " + std::to_string(minutes),
                                std::to_string(adsWatchedOverTime), adsWatchedOverTime);
  }
  if (auto* overTime = engine::Services::Get<IAdsOverTime>("AnalyticsWrapper::Update")) overTime->Update();
}

void AnalyticsWrapper::TrackEventOnce(const std::string& key, const std::string& action,
                                      const std::optional<std::string>& label, int value) {
  const std::string saved = "tracked " + key;
  if (SavedData::HasKey(saved)) return;
  GoogleAnalytics::TrackEvent("First Time", action, label, value);
  SavedData::SetInt(saved, 1);
}

void AnalyticsWrapper::TrackAdLocationEvent(const std::string& location) {
  if (!FirebaseWrapper::is_initialized() || SavedData::first_launch_version_code == 0) return;
  platform::FirebaseAnalytics::LogEvent("ad_location", "ad_location", location);
}

}  // namespace Pipwick
