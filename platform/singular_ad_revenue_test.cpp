/*
 * Checks that ad revenue follows the route of ordinary events: dropped before the start, held
 * until the session opens, then delivered with its attributes.
 */
#include "engine/testing/engine_fixture.h"
#include "platform/platform_components.h"
#include "platform/singular_sdk.h"

namespace platform {
namespace {

class SingularAdRevenueTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterPlatformComponents();
  }
};

TEST_F(SingularAdRevenueTest, RevenueIsDeliveredLikeAnEventOnceTheSessionIsOpen) {
  // The start call needs a live component, so the scene comes first. The test also relies on this
  // component not starting the SDK by itself, or the first call would be held instead of dropped.
  LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "SingularSDK", "SingularAPIKey": "k", "SingularAPISecret": "s"}]}]})");
  SingularAdData data;
  data.adPlatform = "IronSource";
  data.currency = "USD";
  data.revenue = 0.0125;
  data.adUnitId = "0";
  data.networkName = "ironSource";
  data.adType = "rewarded_video";
  SingularSDK::AdRevenue(data);  // before the start: dropped
  SingularSDK::InitializeSingularSDK();
  SingularSDK::AdRevenue(data);
  // The session must open within this second, which releases the held call.
  StepSeconds(1);
  EXPECT_EQ(SingularSimulator::Dropped(), std::vector<std::string>{"ad_revenue"});
  ASSERT_EQ(SingularSimulator::EventNames(), std::vector<std::string>{"ad_revenue"});
  const auto& attributes = SingularSimulator::Events()[0].attributes;
  EXPECT_EQ(attributes.at("ad_platform"), "IronSource");
  EXPECT_EQ(attributes.at("currency"), "USD");
  // Exact comparison works because the text carries 17 significant digits, enough to restore the
  // same double.
  EXPECT_EQ(std::stod(attributes.at("revenue")), 0.0125);
  EXPECT_EQ(attributes.at("network_name"), "ironSource");
  EXPECT_EQ(attributes.at("ad_type"), "rewarded_video");
}

}  // namespace
}  // namespace platform
