/*
 * Checks the completed address as plain text, then checks real sending against a local server that
 * records the targets it receives.
 */
#include "foundation/stats_tracker.h"

#include "foundation/sdk_debug.h"
#include "foundation/testing/analytics_fixture.h"

namespace Pipwick {
namespace {

class StatsTrackerTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // Tests start with tracker calls on; the one that needs them off changes the setting itself.
    config.settings.ad_tracker_enabled = true;
    SavedData::Init();
  }
};

TEST_F(StatsTrackerTest, MissingParametersAreAppendedInOrder) {
  // What an address with none of the three parameters gains. The last two cases already carry one
  // of them, which keeps its place and value while the other two are added.
  const std::string tail = "platform=android&bundle_id=com.pipwick.app.pawlingshome.free&app_version=1.0.0";
  struct Case {
    const char* address;
    std::string expected;
  };
  for (auto& [address, expected] : std::vector<Case>{
           {"https://t.example.invalid/ad?event=show", "https://t.example.invalid/ad?event=show&" + tail},
           {"https://t.example.invalid/ad", "https://t.example.invalid/ad?" + tail},
           {"https://t.example.invalid/ad?event=show&bundle_id=mine",
            "https://t.example.invalid/ad?event=show&bundle_id=mine&platform=android&app_version=1.0.0"},
           {"https://t.example.invalid/ad?platform=ios&x=1",
            "https://t.example.invalid/ad?platform=ios&x=1&bundle_id=com.pipwick.app.pawlingshome.free&app_version=1.0.0"},
       })
    EXPECT_EQ(StatsTracker::CompleteUrl(address), expected) << address;
}

TEST_F(StatsTrackerTest, ACallIsSentAndLoggedOnlyWhenTrackerCallsAreOn) {
  UseLoopback();
  StatsTracker::CallUrl(server.BaseUrl() + "/track?event=click");
  // CallUrl does not wait for its request, so the hit must arrive before its target is read.
  ASSERT_TRUE(WaitForHits(1));
  EXPECT_EQ(hits.targets()[0],
            "/track?event=click&platform=android&bundle_id=com.pipwick.app.pawlingshome.free&app_version=1.0.0");
  auto logs = SDKDebug::LogQueue();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0].service_name, SDKDebug::ServiceName::StatsTracker);
  EXPECT_EQ(logs[0].message, "StatsTracker CallUrl (url: " + server.BaseUrl() +
                                 "/track?event=click&platform=android&bundle_id=com.pipwick.app.pawlingshome.free"
                                 "&app_version=1.0.0)");

  config.settings.ad_tracker_enabled = false;
  StatsTracker::CallUrl(server.BaseUrl() + "/track?event=second");
  // With no applied configuration a call must also stay unsent.
  config.applied = false;
  StatsTracker::CallUrl(server.BaseUrl() + "/track?event=third");
  // Gives an unwanted request some frames to arrive; the count must still be the 1 from the first
  // call.
  Step(20);
  EXPECT_EQ(hits.count(), 1u);
}

}  // namespace
}  // namespace Pipwick
