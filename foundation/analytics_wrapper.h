#pragma once

#include <climits>
#include <optional>
#include <string>

#include "engine/game_object.h"

namespace Pipwick {

/// The number of ads shown in this run, as the ad services count it (found through `engine::Services`).
/// Without it the wrapper reads 0 ads.
class IAdsShownCount {
 public:
  static constexpr const char* SERVICE_NAME = "AdsShownCount";
  virtual ~IAdsShownCount() = default;
  virtual int TotalShown() const = 0;
};

/// The ads-over-time statistics that the wrapper starts and steps every frame (found through
/// `engine::Services`). Without them nothing is counted.
class IAdsOverTime {
 public:
  static constexpr const char* SERVICE_NAME = "AdsOverTime";
  virtual ~IAdsOverTime() = default;
  virtual void Initialize() = 0;
  virtual void Update() = 0;
};

/// Play-time analytics: a component that lives across scenes and sends the Google Analytics event "Ads
/// Watched Over Time" every 5 minutes of play, once-per-installation "First Time" events, and the
/// Firebase Analytics event of the ad location the player chose. One live wrapper; later copies remove
/// themselves.
class AnalyticsWrapper : public engine::Component {
 public:
  static constexpr int MINUTES_TRACK_INTERVAL = 5;
  static constexpr const char* ADS_WATCHED_KEY = "AdsWatched";

  static AnalyticsWrapper* instance();

  int last_minutes_tracked = 0;
  int totalAdsWatched = 0;
  int sessionAdsWatched = 0;
  int adsWatchedOverTime = 0;

  /// The Google Analytics event ("First Time", action, label, value) once per installation; the saved key
  /// "tracked " + key is set even when Google Analytics drops the event. No label, or the value
  /// `GoogleAnalytics::NO_VALUE`, leaves that parameter out.
  static void TrackEventOnce(const std::string& key, const std::string& action,
                             const std::optional<std::string>& label = std::nullopt, int value = INT_MIN);
  /// Firebase Analytics event "ad_location" with "ad_location" = location, once Firebase is ready and the
  /// save store knows the first launch's version.
  static void TrackAdLocationEvent(const std::string& location);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Pipwick
