#pragma once

#include <vector>

#include "foundation/package_version.h"

namespace Pipwick {

/// The own ad network package's entry in the package-version registry.
class PipAdsPackageVersions : public IOnPackageVersionAdd {
 public:
  /// The package, then the SDKs it wraps; made on first use.
  static const std::vector<PackageVersion>& packageVersions();
  void OnPackageVersionAdd() override;
};

}  // namespace Pipwick
