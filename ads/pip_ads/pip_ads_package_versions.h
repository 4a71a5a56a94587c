#pragma once

#include <vector>

#include "foundation/package_versions.h"

namespace Pipwick {

/// The own ad network package's entry in the package-version registry.
class PipAdsPackageVersions : public IOnPackageVersionAdd {
 public:
  /// The package, then the SDKs it wraps; made on first use.
  static const std::vector<PackageVersion>& packageVersions();
  /// Hands the list to the developer console, when there is one.
  void OnPackageVersionAdd() override;
  /// Adds the entry to the registry (the library does when it registers).
  static void Register();
};

}  // namespace Pipwick
