#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/impression_data.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {

/// Puts the system's analytics events into Firebase Analytics. The component starts the SDK when it starts
/// (a dependency check that answers later) and keeps its object across scene loads. Every event operation
/// returns at once while the SDK is not ready: such events are lost, except those sent through
/// `TrackEventWhenReady`, which wait for the SDK.
class FirebaseWrapper : public engine::Component {
 public:
  /// The SDK is ready (the dependency check answered `Available`). Set once per run, never cleared.
  static bool firebase_initialized;
  static bool is_initialized() { return firebase_initialized; }

  /// The answer of this component's dependency check; `UnavailableOther` until it answers.
  platform::DependencyStatus dependency_status = platform::DependencyStatus::UnavailableOther;
  /// The SDK's default application object, kept once the check succeeded.
  platform::FirebaseApp* app = nullptr;

  void Start() override;

  /// Event `category` with "action" (text), "label" (text) and "value" (double); a missing action or
  /// label is sent as empty text.
  static void TrackEvent(const std::string& category, const std::optional<std::string>& action,
                         const std::optional<std::string>& label, double value);
  /// Event `name` without parameters.
  static void TrackGenericEvent(const std::string& name);
  /// "ad_finished" with "ad_network", "ad_type" and "finished_count"; with an impression record also
  /// "ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency" = "USD" and "revenue"; then the
  /// milestone event of `count`.
  static void TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                     const std::string& count, const ImpressionData* impression_data);
  /// The milestone event of `count` (`AdMilestones::FinishedEvent`).
  static void TrackAdImpressionMilestoneEvents(const std::string& count);
  /// "ad_impression_day" with "day".
  static void TrackAdImpressionDay(const std::string& day);
  /// The first-day milestone event of `ad_impression_count` (`AdMilestones::FirstDayEvent`).
  static void TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count);

  /// Sends the event now when the SDK is ready, otherwise keeps it (in memory, oldest dropped beyond
  /// `MAX_WAITING_EVENTS`) and sends it, in order, the moment the SDK becomes ready. For reports raised
  /// before the SDK can start, such as the save store's recovery report at start-up.
  static void TrackEventWhenReady(const std::string& name, const std::vector<platform::Parameter>& parameters);
  static constexpr size_t MAX_WAITING_EVENTS = 100;

 private:
  void OnDependencies(platform::DependencyStatus status);
};

}  // namespace Pipwick
