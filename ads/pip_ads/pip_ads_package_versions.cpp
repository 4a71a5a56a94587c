#include "ads/pip_ads/pip_ads_package_versions.h"

namespace Pipwick {

const std::vector<PackageVersion>& PipAdsPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> versions{
      {"Pip Ads Package", "1.1.76", engine::DateTime::FromParts(2023, 1, 11)},
      {"Google Exoplayer SDK", "2.12.1"},
      {"Android GIF Drawable", "1.2.24"},
  };
  return versions;
}

void PipAdsPackageVersions::OnPackageVersionAdd() {
  if (AddSDKVersion()) AddSDKVersion()(packageVersions());
}

}  // namespace Pipwick
