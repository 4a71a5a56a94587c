#pragma once

#include <optional>
#include <string>

#include "engine/game_object.h"
#include "platform/singular_sdk.h"

namespace Pipwick {

/// Puts the system's attribution events into the Singular SDK. The scene data places this component beside
/// the SDK's own component; the app configuration starts the SDK through `Init` once a configuration has
/// been applied. Every event operation returns at once while the SDK has not been started.
///
/// "first_open" goes out once per install, `first_open_timeout` seconds of real time after the SDK
/// started. A first run marks it pending in the save store (`FIRST_OPEN_PENDING_KEY`) until it has been
/// sent, so a first run that ends sooner sends it in the next run.
class SingularWrapper : public engine::Component, public platform::SingularConversionValueUpdatedHandler {
 public:
  static constexpr double SESSION_TIMEOUT = 43200;  // 12 hours
  static constexpr const char* FIRST_OPEN_PENDING_KEY = "singular_first_open_pending";

  /// The SDK has been started.
  static bool initialized;
  static bool is_initialized() { return initialized; }
  /// "first_open" was sent in this run.
  static bool first_open_tracked;

  /// Seconds before "first_open" (content value "first_open_timeout").
  double first_open_timeout = 5.0;

  /// Starts the SDK with the configuration's key and secret (once per run). Without the SDK's component:
  /// one error line. Without a key or secret: all tracking is stopped and the SDK stays unstarted.
  static void Init(const std::optional<std::string>& key, const std::optional<std::string>& secret);
  static void AppOpenEvent();
  static void FirstAppOpenEvent();
  static void TrackEvent(const std::string& name);
  /// "ad_finished" with "ad_network", "ad_type" and "finished_count", then the milestone of `count`.
  static void TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                     const std::string& count);
  /// The milestone event of `count` (`AdMilestones::FinishedEvent`).
  static void TrackAdImpressionMilestoneEvents(const std::string& count);
  /// The first-day milestone event of `ad_impression_count` (`AdMilestones::FirstDayEvent`).
  static void TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count);

  /// The SDK's conversion-value listener (nothing registers it): one log line.
  void OnConversionValueUpdated(int value) override;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};

}  // namespace Pipwick
