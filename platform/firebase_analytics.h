#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics_value.h"

namespace platform {

/// Firebase, as this device offers it: a dependency check that answers later on the main thread, the
/// default application object, and Analytics events with text, whole-number or floating-point parameters.
/// On this machine a simulation stands behind it (`FirebaseSimulator`).

/// Result of the dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
/// The status's member name ("Available", "UnavailableMissing" ...).
const char* DependencyStatusName(DependencyStatus status);

class FirebaseApp {
 public:
  /// Checks (and, where it can, fixes) what the SDK needs on the device. `onMainThread` receives the
  /// answer on the main thread on a later frame.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread);
  /// The default application object; nullptr until a dependency check has answered `Available`.
  static FirebaseApp* DefaultInstance();
  const std::string& Name() const { return name_; }

 private:
  std::string name_ = "[DEFAULT]";
};

/// One named event parameter.
struct Parameter {
  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  std::string name;
  AnalyticsValue value;
};

class FirebaseAnalytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  static void LogEvent(const std::string& name, const std::string& parameterName, double value);
  static void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  /// Asks for this install's app-instance id. `onMainThread` receives it on the main thread on a later frame,
  /// or nullopt when the request failed.
  static void GetAnalyticsInstanceIdAsync(std::function<void(std::optional<std::string>)> onMainThread);
};

/// The simulated SDK behind the calls above: what it answers, and what it was sent.
///
/// The dependency check answers `options().dependencyStatus` after `options().answerDelaySeconds` of
/// unscaled time. Events logged before a check has answered `Available` never reach the SDK (the real one
/// has no application object then): they are counted in `DroppedBeforeReady` and logged as dropped.
/// Events logged while collection is off are recorded with `collected` false. Every received event is
/// also written to the engine log as "Firebase Analytics (simulated): " + name + the parameters.
class FirebaseSimulator {
 public:
  struct Options {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double answerDelaySeconds = 0.25;
    /// Collection before the app switches it: on, as the SDK ships.
    bool collectionEnabledAtStart = true;
    /// The app-instance id the SDK gives, after `answerDelaySeconds`; the request fails when this is empty.
    std::string appInstanceId = "simulated-app-instance-0001";
  };
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;  // in the order given
    bool collected = true;
    /// The parameter's value, or nullptr when the event has none of that name.
    const AnalyticsValue* Find(const std::string& parameterName) const;
  };

  static Options& options();
  static const std::vector<Event>& Events();
  /// Names of the received events, in order (tests compare these).
  static std::vector<std::string> EventNames();
  static const std::vector<std::string>& DroppedBeforeReady();
  static bool collectionEnabled();
  static int dependencyChecks();
  /// App-instance id requests asked so far.
  static int instanceIdRequests();
  /// Forgets the received events (options and readiness stay).
  static void ClearEvents();
};

}  // namespace platform
