#include "ads/soomla_package_versions.h"

#include <algorithm>

#include "ads/ads_components.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

class SoomlaPackageVersionsTest : public testing::FoundationFixture {
 protected:
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterAdsComponents();
  }
};

TEST_F(SoomlaPackageVersionsTest, TheConsoleReadsTheVersionsThroughTheRegistry) {
  PackageVersionRegistry::AddAll();  // no console yet: nothing to add to, nothing breaks

  std::vector<PackageVersion> added;
  PackageVersionRegistry::addSdkVersion() = [&](const std::vector<PackageVersion>& list) {
    added.insert(added.end(), list.begin(), list.end());
  };
  PackageVersionRegistry::AddAll();  // as the console does when it is created
  // Other packages of the library list theirs too; the ad-quality package's three lines stand together.
  auto first = std::find_if(added.begin(), added.end(), [](const PackageVersion& v) { return v.name == "Soomla Package"; });
  ASSERT_GE(added.end() - first, 3);
  added.erase(added.begin(), first);
  EXPECT_EQ(added[0].name, "Soomla Package");
  EXPECT_EQ(added[0].version, "1.1.10");
  ASSERT_TRUE(added[0].release_date.has_value());
  EXPECT_EQ(added[0].release_date->ToIsoString(), "2022-12-13 00:00:00");
  EXPECT_EQ(added[1].name, "IronSource Ad Quality SDK");
  EXPECT_EQ(added[1].version, "7.3.0");
  EXPECT_FALSE(added[1].release_date.has_value());
  EXPECT_EQ(added[2].name, "IronSource Ad Quality Engine Bridge");
  EXPECT_EQ(added[2].version, "7.3.0");
  EXPECT_FALSE(added[2].release_date.has_value());
}

}  // namespace
}  // namespace Pipwick
