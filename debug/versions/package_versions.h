#pragma once

#include <string>
#include <vector>

#include "foundation/package_versions.h"

namespace Pipwick {

/// The console's Versions tab filler: one row per registered package-version entry, in the fixed package
/// order of `ORDER` (by each list's first line) whatever order the libraries registered their entries in;
/// a package not in that order follows, in registration order.
class PackageVersions {
 public:
  /// The packages' own names, in the order the Versions tab lists them.
  static const std::vector<std::string>& ORDER();
  /// Asks every registered entry for its list and adds one Versions row for each (the console calls it
  /// when it is created).
  static void Init();
  /// Adds the entries of the SDK packages whose libraries carry none of their own.
  static void RegisterEntries();
};

/// The entries of the packages wrapped by the SDK's foundation and ad libraries. Each holds its list,
/// the package's own line first (with its date), then the SDKs it wraps.
#define PIPWICK_PACKAGE_VERSIONS_ENTRY(Name)                              \
  class Name : public IOnPackageVersionAdd {                              \
   public:                                                                \
    static const std::vector<PackageVersion>& packageVersions();          \
    void OnPackageVersionAdd() override;                                  \
  };
PIPWICK_PACKAGE_VERSIONS_ENTRY(FirebaseAnalyticsPackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(IronSourceMediationPackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(KidozPackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(SingularPackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(SuperAwesomePackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(PipwickBasePackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(PipwickIntroSpineV4PackageVersions)
PIPWICK_PACKAGE_VERSIONS_ENTRY(EngineAnalyticsPackageVersions)
#undef PIPWICK_PACKAGE_VERSIONS_ENTRY

}  // namespace Pipwick
