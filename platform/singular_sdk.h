#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace platform {

/// Receives the conversion values that the attribution service computes for this install.
class SingularConversionValueUpdatedHandler {
 public:
  virtual ~SingularConversionValueUpdatedHandler() = default;
  virtual void OnConversionValueUpdated(int value) = 0;
};

/// The revenue of one ad impression as the app reports it to the attribution service.
struct SingularAdData {
  std::string adPlatform;  // the mediation network that reports it
  std::string currency;
  double revenue = 0;
  std::string adUnitId;
  std::string adUnitName;
  std::string impressionId;
  std::string networkName;
  std::string placementName;
  std::string adType;
};

/// The Singular attribution SDK, as the game reaches it: a component that the scene data places (content
/// type "SingularSDK") and that keeps itself across scene loads, plus static calls. The app sets the
/// session time-out, the key and the secret, the privacy flags, then starts the SDK; events are plain
/// names or names with text attributes. Stopping all tracking is remembered on the device across runs
/// (in the platform's preferences) until tracking is resumed.
///
/// On this machine a simulation stands behind it (`SingularSimulator`): the start opens a session after
/// `SingularSimulator::options().sessionStartDelaySeconds`; events sent after the start and before the
/// session opened are held and delivered once it opens; events sent while tracking is stopped or before
/// the start are dropped. Every delivered event is written to the engine log as "Singular (simulated): ".
class SingularSDK : public engine::Component {
 public:
  /// The SDK's live component, nullptr while the scene holds none.
  static SingularSDK* instance();

  /// Key and secret of the app, read by `InitializeSingularSDK`.
  std::string SingularAPIKey;
  std::string SingularAPISecret;
  /// Whether the component starts the SDK by itself when created (content value "InitializeOnAwake").
  bool InitializeOnAwake = false;

  static void SetSessionTimeout(double seconds);
  static void StopAllTracking();
  static void ResumeAllTracking();
  static bool IsAllTrackingStopped();
  static void LimitDataSharing(bool limit);
  /// Marks the user as a child under 13 (the SDK then collects no device identifiers).
  static void TrackingUnder13();
  /// Starts the SDK with the key and secret of the live component.
  static void InitializeSingularSDK();
  static void Event(const std::string& name);
  static void Event(const std::map<std::string, std::string>& attributes, const std::string& name);
  /// Reports an ad impression's revenue. The simulation delivers it like an event named "ad_revenue" whose
  /// attributes are the record's fields ("ad_platform", "currency", "revenue", "ad_unit_id", "ad_unit_name",
  /// "impression_id", "network_name", "placement_name", "ad_type").
  static void AdRevenue(const SingularAdData& data);
  static void SetConversionValueUpdatedHandler(SingularConversionValueUpdatedHandler* handler);
  /// The app's own id of the user, attached to everything the SDK sends from now on; unset removes it.
  /// Kept whether or not the SDK has started.
  static void SetCustomUserId(const std::string& id);
  static void UnsetCustomUserId();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;
};

/// The simulated attribution service behind `SingularSDK`: its options, and what it was told and sent.
class SingularSimulator {
 public:
  struct Options {
    double sessionStartDelaySeconds = 0.5;
  };
  struct Event {
    std::string name;
    std::map<std::string, std::string> attributes;
  };
  struct Record {
    bool started = false;         // InitializeSingularSDK was called
    bool sessionOpen = false;     // the service answered the start
    std::string key, secret;      // as given at the start
    double sessionTimeout = 0;    // seconds, as last set
    bool limitDataSharing = false;
    bool under13 = false;
    int stopCalls = 0, resumeCalls = 0, startCalls = 0;
    std::optional<std::string> customUserId;  // as last set; nullopt when never set or unset
    std::vector<std::string> customUserIdCalls;  // "set <id>" and "unset", in call order
  };

  static Options& options();
  static const Record& record();
  /// Events delivered to the service, in order.
  static const std::vector<Event>& Events();
  static std::vector<std::string> EventNames();
  /// Names of events that never reached the service (not started, or tracking stopped).
  static const std::vector<std::string>& Dropped();
  /// The service reports a new conversion value to the registered handler, if any.
  static void UpdateConversionValue(int value);
  static void ClearEvents();
};

}  // namespace platform
