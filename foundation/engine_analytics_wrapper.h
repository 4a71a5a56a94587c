#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_value.h"

namespace Pipwick {

/// Puts custom events into the engine's own analytics service. The one wrapper is made on first use of
/// `instance`, which starts the engine's services and the consent check; events sent before that start
/// has finished wait for it and go out in order once it has. When the services fail to start, the
/// wrapper never becomes ready and its events are dropped. It writes to the SDK debug log under the
/// `EngineAnalytics` service.
class EngineAnalyticsWrapper {
 public:
  static EngineAnalyticsWrapper& instance();

  /// Records `event_name` with `parameters` (an empty map when none) once the wrapper is ready; an empty
  /// name is dropped.
  void TrackCustomEvent(const std::string& event_name,
                        const std::optional<platform::AnalyticsParameters>& parameters = std::nullopt);

  /// True once the start has finished (also false while it runs or after it failed).
  bool ready() const { return result_.value_or(false); }

 private:
  EngineAnalyticsWrapper() = default;
  void Begin();
  void Complete(bool result);
  void WhenStarted(std::function<void(bool)> continuation);

  // The one-shot completion the events wait on.
  std::optional<bool> result_;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace Pipwick
