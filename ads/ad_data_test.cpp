/*
 * Checks the slot's back-off, its state changes and its attempt limits. The plain tests drive a
 * slot by hand through the setters a service would call, with no service bound. The fixture tests
 * at the end cover the limits, one of them with a real service object to read from.
 */
#include "ads/ad_data.h"

#include <climits>

#include "ads/testing/ads_fixture.h"

namespace Pipwick {
namespace {

// Step 30 is the last that fits: 3 doubled 29 times is 1610612736, and one more doubling passes
// INT_MAX. The very large steps also show that the loop leaves early instead of running its full
// count.
TEST(AdDataTest, BackOffDoublesFromThreeSecondsAndNeverOverflows) {
  struct Case {
    int iteration;
    int expected;
  };
  for (auto [iteration, expected] : std::initializer_list<Case>{{INT_MIN, 0},
                                                                {-1, 0},
                                                                {0, 0},
                                                                {1, 3},
                                                                {2, 6},
                                                                {3, 12},
                                                                {4, 24},
                                                                {5, 48},
                                                                {30, 3 << 29},
                                                                {31, INT_MAX},
                                                                {1000, INT_MAX},
                                                                {INT_MAX, INT_MAX}})
    EXPECT_EQ(AdData::GetTimeoutLenght(iteration), expected) << iteration;
}

TEST(AdDataTest, ANewSlotIsEmptyUnlimitedAndDueAtOnce) {
  AdData slot(7, "k", "k-nc", "video", nullptr);
  EXPECT_EQ(slot.state, AdData::STATE_EMPTY);
  EXPECT_EQ(slot.preload_timeout, 0);
  EXPECT_EQ(slot.max_attempts, -1);
  EXPECT_EQ(slot.attempt, 0);
  EXPECT_TRUE(slot.CanLoadAd());
}

// The count goes 0, 1, 2, 3 over three failed loads, which gives waits of 3, 6 and 12 seconds.
TEST(AdDataTest, FailuresBackOffAndAUseResetsTheBackOff) {
  AdData slot(7, "k", "", "video", nullptr);
  std::vector<double> waits;
  for (int i = 0; i < 3; ++i) {
    slot.SetStartedLoading();
    EXPECT_EQ(slot.state, AdData::STATE_LOADING);
    EXPECT_EQ(slot.preload_timeout, AdData::LOAD_TIMEOUT);
    slot.SetFailedToLoad();
    waits.push_back(slot.preload_timeout);
  }
  EXPECT_EQ(waits, (std::vector<double>{3, 6, 12}));
  slot.SetStartedLoading();
  slot.SetLoaded();
  EXPECT_EQ(slot.state, AdData::STATE_LOADED);
  EXPECT_EQ(slot.attempt, -1);
  // The count goes from -1 to 0 here, not to 1, so a used ad costs no wait while a failed one
  // does.
  slot.SetEmpty();  // the ad was used
  EXPECT_EQ(slot.attempt, 0);
  EXPECT_EQ(slot.preload_timeout, 0);
}

class AdDataServiceTest : public testing::AdsFixture {};

TEST_F(AdDataServiceTest, AttemptLimitsComeFromTheServiceByType) {
  testing::TestAdService service(7, std::make_shared<testing::TestAdBehaviour>());
  // Five different numbers, so a type that reads another type's limit fails the test.
  service.max_interstitial_attempts = 1;
  service.max_interstitial_video_attempts = 2;
  service.max_rewarded_video_attempts = 3;
  service.max_panel_attempts = 4;
  service.max_banner_attempts = 5;
  struct Case {
    const char* type;
    int expected;
  };
  for (auto [type, expected] : std::initializer_list<Case>{{"interstitial", 1},
                                                           {"interstitial_video", 2},
                                                           {"video", 3},
                                                           {"panel", 4},
                                                           {"banner", 5},
                                                           {"static", -1},
                                                           {"more_apps", -1},
                                                           {"playable", -1}}) {
    // A new slot for every row: a type without its own limit leaves the field alone, so a reused
    // slot would show the previous row's number instead of -1.
    AdData slot(7, "k", "", type, nullptr);
    // The slot keeps only a raw pointer; the service is declared outside the loop and so outlives
    // every slot.
    slot.ad_service = &service;
    slot.SetMaxAttempts();
    EXPECT_EQ(slot.max_attempts, expected) << type;
  }
}

// After one failure 1 is below 2 and another load is allowed; after the second, 2 is not below 2
// and loading stops.
TEST_F(AdDataServiceTest, ALimitOfTwoStopsAfterTwoFailures) {
  AdData slot(7, "k", "", "video", nullptr);
  slot.max_attempts = 2;
  slot.SetFailedToLoad();
  EXPECT_TRUE(slot.CanLoadAd());
  slot.SetFailedToLoad();
  EXPECT_FALSE(slot.CanLoadAd());
}

}  // namespace
}  // namespace Pipwick
