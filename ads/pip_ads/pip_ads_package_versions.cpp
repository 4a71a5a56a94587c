/*
 * Builds the ad package's version list once and passes it to the version registry's add function.
 */
#include "ads/pip_ads/pip_ads_package_versions.h"

#include <memory>

namespace Pipwick {

const std::vector<PackageVersion>& PipAdsPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> versions{
      {"Pip Ads Package", "1.1.76", engine::DateTime::FromParts(2023, 1, 11)},
      {"Google Exoplayer SDK", "2.12.1", std::nullopt},
      {"Android GIF Drawable", "1.2.24", std::nullopt},
  };
  return versions;
}

void PipAdsPackageVersions::OnPackageVersionAdd() {
  // With no add function set, the list is not even built.
  if (auto& add = PackageVersionRegistry::addSdkVersion()) add(packageVersions());
}

void PipAdsPackageVersions::Register() {
  // Registers a factory, so the entry object is created when the registry calls it.
  PackageVersionRegistry::Register([] { return std::make_unique<PipAdsPackageVersions>(); });
}

}  // namespace Pipwick
