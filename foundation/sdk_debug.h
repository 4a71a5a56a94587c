#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/time.h"

namespace Pipwick {

/// The SDK's developer switches: services register with the developer console, write lines to its SDK
/// log and read their test-mode switch from the save store. Everything works before (and without) the
/// console: lines and registrations wait here until it shows them.
class SDKDebug {
 public:
  /// The services that can log and carry a switch. The member names are part of saved keys: names and
  /// values are fixed.
  enum class ServiceName {
    PipAds = 0,
    Chartboost = 1,
    SuperAwesome = 2,
    Kidoz = 3,
    IronSourceMediation = 4,
    AdMobMediation = 5,
    ApplovinMAX = 6,
    StatsTracker = 7,
    HuaweiAds = 8,
    Subscription = 9,
    PipTools = 10,
    HuaweiIAP = 11,
    EngineMediation = 12,
    IronSourceAnalytics = 13,
    DeepLinking = 14,
    AddApptrMediation = 15,
    EngineAnalytics = 16,
    Mintegral = 17,
    OdeeoPlayOn = 18,
    Playwire = 19,
  };
  static constexpr int SERVICE_COUNT = 20;

  /// One line of the SDK log.
  struct SDKLog {
    ServiceName service_name = ServiceName::PipAds;
    std::string message;
    engine::DateTime date;  // local time when logged
  };

  /// The SDK log keeps at most this many lines, the newest.
  static constexpr size_t LOG_QUEUE_LIMIT = 1000;

  /// The member's name ("PipAds"); "" for a value outside the list.
  static const char* ToString(ServiceName service);
  /// "SDKDebugging_" + name + "_enabled": the saved int that is 1 while the service is in test mode.
  static std::string SwitchKey(ServiceName service);

  /// Puts a line (service, message, now) at the front of the SDK log. Any thread.
  static void Log(ServiceName service, const std::string& message);
  /// Registers the service with the console: the console shows one switch row per registration, at once
  /// when its SDK debugging tab exists (through `serviceActivated`), else when the tab is built (from
  /// `activated_debug_services`).
  static void InitDebugService(ServiceName service);
  /// True only when the saved int under the service's switch key is exactly 1.
  static bool IsServiceInTestMode(ServiceName service);

  /// The SDK log, newest first.
  static std::vector<SDKLog> LogQueue();
  /// Removes every line of the SDK log and returns them oldest first (the console's log tab does this
  /// once per frame).
  static std::vector<SDKLog> TakeLogs();
  /// Every registration so far, in order.
  static const std::vector<ServiceName>& activated_debug_services();
  /// Raised by each registration; the console's debugging tab listens while it exists.
  static engine::Event<ServiceName>& serviceActivated();
};

}  // namespace Pipwick
