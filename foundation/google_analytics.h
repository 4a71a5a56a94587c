#pragma once

#include <climits>
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace Pipwick {

/// A hit waiting to be sent: its complete address, with the placeholders "*ga_id*" and "*app_version*"
/// where the property id and the version go once known, and its age in milliseconds.
struct URLStackItem {
  std::string url;
  double time = 0;
};

/// A client of the Google Analytics measurement protocol (version 1, "collect" hits over HTTP GET) for
/// page views and events of the whole application. Process-wide static state, started and stepped by the
/// SDK root.
///
/// Installations are sampled: each draws a number once (kept in the save store) and only those whose
/// number does not exceed the configuration's `ga_track_amount` send; one sampled out stays out. Hits
/// made before the app configuration has loaded are queued (at most `MAX_QUEUED_HITS`, the oldest dropped
/// beyond) and sent with their queue time once this installation is known to send. Devices in the
/// excluded countries never send.
///
/// Every text that goes into a hit is percent-encoded as a query component, so no text can add or shadow
/// a parameter. Requests are not awaited; their answers are ignored.
class GoogleAnalytics {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_INITIALIZING = 1;
  static constexpr int STATE_ENABLED = 2;
  static constexpr int STATE_SKIPPED = 3;

  static constexpr const char* GA_TRACK_AMOUNT = "google_analytics_track_amount";
  static constexpr const char* GA_TRACK_ENABLED = "google_analytics_tracking_enabled";
  /// Passing this as an event's value sends no value.
  static constexpr int NO_VALUE = INT_MIN;
  static constexpr size_t MAX_QUEUED_HITS = 1000;
  static constexpr const char* GA_ID_PLACEHOLDER = "*ga_id*";
  static constexpr const char* APP_VERSION_PLACEHOLDER = "*app_version*";

  static inline int state = STATE_DISABLED;
  static inline std::string ga_id = GA_ID_PLACEHOLDER;
  /// Hits queued while initialising; none when empty or once sent or dropped.
  static inline std::optional<std::deque<URLStackItem>> url_stack;
  static inline double device_track_amount = 0;
  /// Seconds since the last hit left the device.
  static inline double time_from_last_call = 0;
  static const std::set<std::string>& excluded_countries();

  /// The collect endpoint (the published measurement-protocol address by default); a setting of the
  /// build, moved by tests to a local server.
  static const std::string& CollectEndpoint();
  static void SetCollectEndpoint(std::string endpoint);
  /// `CollectEndpoint()` + "?v=1&ds=app&tid=".
  static std::string URL_BASE();

  /// The sampling number (drawn and saved on the first run) and the state INITIALIZING.
  static void Init();
  /// The frame step: clocks, queue ages, the decision to send or skip once the configuration has loaded,
  /// and sending the queue.
  static void Update();

  /// A "screenview" hit for `page`.
  static void TrackPageview(const std::string& page);
  /// An "event" hit; `action` and `label` may be none; `value` `NO_VALUE` sends no value.
  static void TrackEvent(const std::string& category, const std::optional<std::string>& action = std::nullopt,
                         const std::optional<std::string>& label = std::nullopt, int value = NO_VALUE);

  /// Sends a complete hit address (with the A/B test when one is enabled); not awaited.
  static void CallURL(std::string url);
  /// The first launch's hit to the maker's global property, when one is configured. Not awaited, without
  /// the A/B test, and it does not count as a hit of this application.
  static void TrackGlobalSession();

 private:
  static void SendData(const std::string& hitType, const std::string& parameters);
};

}  // namespace Pipwick
