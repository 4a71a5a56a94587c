#pragma once

#include <string>

namespace Pipwick {

/// Calls the ad tracker addresses that the configuration names, adding the platform, the bundle id and the
/// application version when the address lacks them.
class StatsTracker {
 public:
  /// One tracker call, when the configuration allows tracker calls: the missing parameters are appended
  /// (the first with "?" when the address has no query yet), the address is requested without waiting,
  /// and the call is written to the SDK debug log under `StatsTracker`.
  static void CallUrl(const std::string& address);
  /// The address `CallUrl` requests for `address`.
  static std::string CompleteUrl(const std::string& address);
};

}  // namespace Pipwick
