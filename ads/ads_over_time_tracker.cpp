/*
 * Holds two counters and the last reported mark in static fields and mirrors them into one saved
 * string. Updating and counting both go through Initialize first, so the saved numbers are in
 * memory before a new record is written. Update chooses a mark, and TrackMinute checks it again,
 * logs the event and saves.
 */
#include "ads/ads_over_time_tracker.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {
namespace {

// A static field added to the class needs a line here too, or its old value would outlive a reset.
engine::ProcessState::Registrar reset("Pipwick::AdsOverTimeTracker", [] {
  AdsOverTimeTracker::initialized = false;
  AdsOverTimeTracker::minutesToTrack = {30, 60, 120, 300};
  AdsOverTimeTracker::lastMinuteTracked = -1;
  AdsOverTimeTracker::interstitialsWatched = 0;
  AdsOverTimeTracker::rewardedWatched = 0;
});

// A plain decimal integer (an optional '-' and digits), nothing else, within int.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The digit loop below would let a lone '-' pass, since it finds nothing to check.
  if (*begin == '-' && text.size() == 1) return false;
  for (const char* p = (*begin == '-') ? begin + 1 : begin; p < end; ++p)
    if (*p < '0' || *p > '9') return false;
  // Catches numbers that are all digits but too large for int, such as 99999999999.
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// In "30|3|1" the bars are at 2 and 4, so the middle part has length 4 - 2 - 1 = 1. On failure
// some outputs may already be set: "30|x|1" stores 30 before it returns false.
bool ParseRecord(const std::string& text, int& last, int& interstitials, int& rewarded) {
  size_t first = text.find('|');
  if (first == std::string::npos) return false;
  size_t second = text.find('|', first + 1);
  if (second == std::string::npos || text.find('|', second + 1) != std::string::npos) return false;
  return ParseInt(text.substr(0, first), last) && ParseInt(text.substr(first + 1, second - first - 1), interstitials) &&
         ParseInt(text.substr(second + 1), rewarded);
}

}  // namespace

namespace {
class OverTime : public IAdsOverTime {
 public:
  void Initialize() override { AdsOverTimeTracker::Initialize(); }
  void Update() override { AdsOverTimeTracker::Update(); }
};
}  // namespace

void AdsOverTimeTracker::RegisterWithAnalytics() {
  engine::Services::Provide<IAdsOverTime>(std::make_shared<OverTime>());
}

void AdsOverTimeTracker::Initialize() {
  // Leaves initialized false, so the next call tries again.
  if (!SavedData::initialized) return;
  if (SavedData::HasKey(ADS_OVER_TIME_SAVEDATA_KEY)) {
    std::string text = SavedData::GetString(ADS_OVER_TIME_SAVEDATA_KEY);
    // Read into locals so that a half-parsed record never reaches the counters.
    int last = 0, interstitials = 0, rewarded = 0;
    if (ParseRecord(text, last, interstitials, rewarded)) {
      lastMinuteTracked = last;
      interstitialsWatched = interstitials;
      rewardedWatched = rewarded;
    } else {
      engine::Log::Warning("AdsOverTimeTracker.Initialize: the saved record '" + text + "' is not readable; counting from zero");
    }
  }
  // Update takes the first mark that fits, which is the lowest only in a sorted list.
  std::sort(minutesToTrack.begin(), minutesToTrack.end());
  initialized = true;
}

void AdsOverTimeTracker::Update() {
  if (!initialized) Initialize();
  double minutes = SavedData::total_play_time / 60.0;
  for (int mark : minutesToTrack) {
    // With 130 minutes played and 30 as the last mark, this call reports 60 and the next one 120.
    if (mark > lastMinuteTracked && mark <= minutes) {
      TrackMinute(mark);
      return;
    }
  }
}

void AdsOverTimeTracker::TrackMinute(int minute) {
  if (!SavedData::initialized || minute <= lastMinuteTracked) return;
  if (SavedData::total_play_time / 60.0 < minute) return;
  platform::FirebaseAnalytics::LogEvent("ads_in_" + std::to_string(minute) + "_mins",
                                        {{"interstitial_ads", interstitialsWatched}, {"rewarded_ads", rewardedWatched}});
  // Has to come before Save, which writes this field into the record.
  lastMinuteTracked = minute;
  Save();
}

void AdsOverTimeTracker::TrackInterstitialAdWatched() {
  // The saved counts first: a count made before the record was read must not write over it.
  if (!initialized) Initialize();
  interstitialsWatched++;
  Save();
}

void AdsOverTimeTracker::TrackRewardAdWatched() {
  if (!initialized) Initialize();
  rewardedWatched++;
  Save();
}

void AdsOverTimeTracker::Save() {
  SavedData::SetString(ADS_OVER_TIME_SAVEDATA_KEY, std::to_string(lastMinuteTracked) + "|" +
                                                       std::to_string(interstitialsWatched) + "|" +
                                                       std::to_string(rewardedWatched));
}

}  // namespace Pipwick
