#pragma once

#include <string>
#include <vector>

#include "foundation/package_versions.h"

namespace Pipwick {

/// The versions of the hub package and the SDK it wraps, for the developer console.
class PipwickSubscriptionPackageVersions : public IOnPackageVersionAdd {
 public:
  /// "Pipwick Subscription Package" 1.2.172 of 2023-01-16 and "Google Play Services" 18.0.0.
  static const std::vector<PackageVersion>& versions();
  /// The version of the list's first line, "1.2.172".
  static std::string GetPackageVersion();
  /// Hands the list to the console, when there is one.
  void OnPackageVersionAdd() override;
  /// Registers the class with the package-version registry.
  static void Register();
};

}  // namespace Pipwick
