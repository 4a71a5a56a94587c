/*
 * Lists the ad-quality packages' versions and hands them to the developer console through the
 * package-version registry.
 */
#include "ads/soomla_package_versions.h"

namespace Pipwick {

const std::vector<PackageVersion>& SoomlaPackageVersions::versions() {
  static const std::vector<PackageVersion> list = {
      {"Soomla Package", "1.1.10", engine::DateTime::FromParts(2022, 12, 13)},
      {"IronSource Ad Quality SDK", "7.3.0", std::nullopt},
      {"IronSource Ad Quality Engine Bridge", "7.3.0", std::nullopt},
  };
  return list;
}

void SoomlaPackageVersions::OnPackageVersionAdd() {
  // The registry's function is empty until a console sets it, so without one the list goes
  // nowhere.
  if (auto& add = PackageVersionRegistry::addSdkVersion()) add(versions());
}

void SoomlaPackageVersions::Register() {
  PackageVersionRegistry::Register([] { return std::make_unique<SoomlaPackageVersions>(); });
}

}  // namespace Pipwick
