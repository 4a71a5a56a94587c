/*
 * Keeps the version list of the hub package in one function-local static, built on first use, and
 * passes it to the package-version registry's callback when one is set.
 */
#include "accounts_hub/analytics/pipwick_subscription_package_versions.h"

namespace Pipwick {

const std::vector<PackageVersion>& PipwickSubscriptionPackageVersions::versions() {
  // The package's own line must stay first, because GetPackageVersion reads the front entry and
  // every sent hub event carries it.
  static const std::vector<PackageVersion> list = {
      {"Pipwick Subscription Package", "1.2.172", engine::DateTime::FromParts(2023, 1, 16)},
      {"Google Play Services", "18.0.0", std::nullopt},
  };
  return list;
}

std::string PipwickSubscriptionPackageVersions::GetPackageVersion() { return versions().front().version; }

void PipwickSubscriptionPackageVersions::OnPackageVersionAdd() {
  if (auto& add = PackageVersionRegistry::addSdkVersion()) add(versions());
}

void PipwickSubscriptionPackageVersions::Register() {
  PackageVersionRegistry::Register([] { return std::make_unique<PipwickSubscriptionPackageVersions>(); });
}

}  // namespace Pipwick
