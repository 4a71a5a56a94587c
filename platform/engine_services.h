#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics_value.h"

namespace platform {

/// The game engine's online services and their analytics service, as the game reaches them. The services
/// are started once (asynchronously); the analytics service then answers which consents the device's
/// region requires (asynchronously), takes consent answers and an opt-out, and records custom events with
/// named parameters.
///
/// On this machine a simulation stands behind them (`EngineServicesSimulator`). Answers arrive on the main
/// thread on a later frame. Events recorded before the services are initialised, or after an opt-out,
/// never reach the service; they are counted as dropped. Every recorded event is written to the engine log
/// as "Engine Analytics (simulated): ".
enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

class EngineServices {
 public:
  static ServicesInitializationState State();
  /// Starts the services; `done` receives true once they are initialised, or false with the failure's
  /// message. A call while they are starting or started answers with the current outcome when it is known.
  static void InitializeAsync(std::function<void(bool ok, const std::string& error)> done);
};

class EngineAnalyticsService {
 public:
  /// The consent identifiers (such as "PIPL") that the device's region requires; `failed` receives the
  /// failure's message instead when the query fails.
  static void CheckForRequiredConsents(std::function<void(const std::vector<std::string>&)> answered,
                                       std::function<void(const std::string& message)> failed);
  static void ProvideOptInConsent(const std::string& identifier, bool consent);
  static void OptOut();
  static void CustomData(const std::string& eventName, const AnalyticsParameters& parameters);
};

class EngineServicesSimulator {
 public:
  struct Options {
    double initializeDelaySeconds = 0.5;
    bool initializeSucceeds = true;
    std::string initializeError = "Services initialization failed (simulated)";
    double consentDelaySeconds = 0.25;
    std::vector<std::string> requiredConsents;  // none by default
    bool consentCheckFails = false;
    std::string consentError = "Consent check failed (simulated)";
  };
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  struct Consent {
    std::string identifier;
    bool granted;
  };

  static Options& options();
  static int initializeCalls();
  static const std::vector<Event>& Events();
  static const std::vector<std::string>& Dropped();
  static const std::vector<Consent>& Consents();
  static bool optedOut();
};

}  // namespace platform
