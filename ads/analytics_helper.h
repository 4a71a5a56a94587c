#pragma once

#include <string>

#include "ads/ad_location.h"
#include "foundation/impression_data.h"

namespace Pipwick {

/// Impression analytics: every tracked "show" of an ad other than a panel raises the install's lifetime
/// count of finished ads (saved "total_ads_finished") and reports it to the attribution and Firebase
/// wrappers, with the impression's revenue record when the network delivered one, and as a per-day
/// milestone counted from the first launch. Main thread. Nothing here throws into the ad flow.
class AnalyticsHelper {
 public:
  static constexpr const char* TOTAL_ADS_FINISHED_KEY = "total_ads_finished";

  /// One tracked ad event (called by `AdService::TrackEvent`). Only "show" does anything ("click" and
  /// "finished" are accepted and ignored); an empty event type and the ad type "panel" do nothing.
  /// `_ad_location` and `_impression_data` may be null.
  static void TrackAdImpressions(const std::string& _ad_network_title, const std::string& _ad_event_type,
                                 const AdLocation* _ad_location, const std::string& _ad_type,
                                 const ImpressionData* _impression_data);
  /// The wrappers' ad-impression events with the count; with a record also the Firebase Analytics event
  /// "ad_impression" ("ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency" "USD", "value").
  static void TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                     const std::string& _ad_impression_count, const ImpressionData* _impression_data);
  /// While the first launch is known: the day of the install (whole days since the first launch,
  /// truncated toward zero); from day 0 on the attribution wrapper's first-24-hours milestone, the
  /// Firebase wrapper's impression day and its first-24-hours milestone.
  static void TrackAdDayImpressionEvents(const std::string& _ad_network_title, const std::string& _ad_type,
                                         const std::string& _ad_impression_count);

  /// Makes the ad services' tracking call `TrackAdImpressions`. Called when the library registers.
  static void RegisterWithAdServices();
};

}  // namespace Pipwick
