#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/pip_ads/conversion_model.h"

namespace Pipwick {

/// The hub funnel on the maker's own ad network: while the network has handed over a conversion model for
/// the hub ("pipwick_subscription"), hub events that are funnel steps fetch their level's tracking link.
/// Links are fetched over http or https (bounded in size and time, the answer unread); a link in the app's
/// own deep-link scheme goes to the deep-link router; any other link is refused with one log line.
/// Process-wide; main thread.
class SubscriptionPipAdsAnalytics {
 public:
  static constexpr const char* MODEL_KEYWORD_PIPWICK_SUBSCRIPTION = "pipwick_subscription";
  static constexpr const char* LEVEL_KEYWORD_CLICKED_JOIN = "clicked_join";
  static constexpr const char* LEVEL_KEYWORD_PARENTAL_GATE_COMPLETED = "parental_gate_completed";
  static constexpr const char* LEVEL_KEYWORD_SIGNED_IN = "signed_in";
  static constexpr size_t MAX_LINK_RESPONSE_BYTES = 64 * 1024;
  static constexpr double LINK_TIMEOUT_SECONDS = 30;

  /// Registers the funnel with the own network's service, which starts it (`Init`) when it is made.
  static void RegisterWithPipAds();
  /// Listens to the network's conversion models and to the hub events (once: a later call replaces the
  /// earlier listeners) and adds the ad filter "pipwick_subscription".
  static void Init();

  static void OnConversionModelUpdated(const std::optional<ConversionModel>& model);
  static void OnTrackSubscriptionEvent(const std::string& event);
  static void TrackConversionLevelURL(const ConversionLevel* level);

  /// The stored model, or nullopt.
  static const std::optional<ConversionModel>& conversion_model();
  /// The funnel level keyword of a hub event; empty for an event that is no funnel step.
  static std::string LevelKeyword(const std::string& event);

  /// Opens the hub scene for a stored model, with the action to run when the scene closes: the hub's
  /// navigation sets it. Unset, nothing opens.
  static std::function<void(std::function<void()> on_scene_close)>& hubOpener();
};

}  // namespace Pipwick
