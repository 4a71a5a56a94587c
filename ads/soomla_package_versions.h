#pragma once

#include <vector>

#include "foundation/package_versions.h"

namespace Pipwick {

/// The versions of the ad-quality start-up's packages, for the developer console.
class SoomlaPackageVersions : public IOnPackageVersionAdd {
 public:
  /// "Soomla Package" 1.1.10 of 2022-12-13, "IronSource Ad Quality SDK" 7.3.0 and "IronSource Ad Quality
  /// Engine Bridge" 7.3.0.
  static const std::vector<PackageVersion>& versions();
  /// Hands the list to the console, when there is one.
  void OnPackageVersionAdd() override;
  /// Registers the class with the package-version registry.
  static void Register();
};

}  // namespace Pipwick
