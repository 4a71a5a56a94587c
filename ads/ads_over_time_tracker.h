#pragma once

#include <string>
#include <vector>

namespace Pipwick {

/// Counts the forced interstitials and rewarded ads watched over the install's life and reports both
/// counts to Firebase Analytics as "ads_in_<m>_mins" when the play time first passes each mark of
/// `minutesToTrack` (30, 60, 120 and 300 minutes). The counts and the last mark reported are saved as the
/// text "AdsOverTime" = "<last mark>|<interstitials>|<rewarded>" after every change and read once.
///
/// Process-wide static state, stepped by the play-time analytics' frame step. Main thread.
class AdsOverTimeTracker {
 public:
  static constexpr const char* ADS_OVER_TIME_SAVEDATA_KEY = "AdsOverTime";

  static inline bool initialized = false;
  static inline std::vector<int> minutesToTrack = {30, 60, 120, 300};
  static inline int lastMinuteTracked = -1;
  static inline int interstitialsWatched = 0;
  static inline int rewardedWatched = 0;

  /// Reads the saved record once the save store is initialized (nothing before that) and sorts the marks.
  /// A record that is not three whole numbers separated by '|' is ignored with a log line, as if there were
  /// none; the next change writes a sound one over it.
  static void Initialize();
  /// Reads the record when that has not happened yet, then reports the lowest mark not reported yet that
  /// the play time has reached: at most one mark per frame, each once per install.
  static void Update();
  /// A forced interstitial ended. Both counters read the saved record first when that has not happened.
  static void TrackInterstitialAdWatched();
  /// A rewarded ad was completed; every reward path calls it once before it grants the reward.
  static void TrackRewardAdWatched();

  /// Steps the tracker in the play-time analytics' start and frame step. Called when the library registers.
  static void RegisterWithAnalytics();

 private:
  static void TrackMinute(int minute);
  static void Save();
};

}  // namespace Pipwick
