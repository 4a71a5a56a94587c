/*
 * Runs the forced interstitial call against a real ad manager with a test network behind it. The
 * fixture brings the manager to a point where an ad can be shown, so in each test only the play
 * time, the network's fill or an earlier ad decides the result. Tests then read the network's list
 * of shows, the logged events, the saved flag and the watched count.
 */
#include "ads/ad_controller.h"

#include "ads/ads_over_time_tracker.h"
#include "ads/testing/ad_analytics_fixture.h"
#include "foundation/saved_data.h"
#include "shell/global_variables.h"

namespace Pipwick {
namespace {

class AdControllerTest : public testing::AdAnalyticsFixture {
 protected:
  void SetUp() override {
    AdAnalyticsFixture::SetUp();
    StartAnalytics();
    network = UseTestNetwork(17);
    Network(17, "PipAds");
    // The number 17 ties the test network, its network record and this placement together; the
    // three must agree.
    Placement("branch_start_end", 17, "inter", "interstitial");
    StartEnabled();
    Step(1);  // the forced-ad timer runs below 0
    // A fatal failure in SetUp keeps the test body from running, so a broken setup is not mistaken
    // for a refused ad.
    ASSERT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_START_END));
  }
  // The network reports the end of the current ad; the manager ends the show on its next frame.
  void CloseAd(bool completed) {
    testing::AdsFixture::Service(17)->Close(completed);
    Step(1);
  }
  std::shared_ptr<testing::TestAdBehaviour> network;
};

// The untouched show list and the manager still in its enabled state prove that the play time
// check comes first.
TEST_F(AdControllerTest, NoPlayTimeYetShowsNothingAndDoesNotAskTheManager) {
  SavedData::total_play_time = 0;
  EXPECT_FALSE(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END));
  EXPECT_TRUE(network->shows.empty());
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(AdControllerTest, TheForcedInterstitialWaitsUntilThePlayTimeExceedsTheGamesDelay) {
  ASSERT_EQ(GlobalVariables::first_forced_ad_delay(), 0);
  struct Case {
    double play_time;
    bool shown;
  };
  // The one row that starts an ad stands last, so the refused rows run while no ad is showing.
  for (auto [play_time, shown] : std::initializer_list<Case>{{-1, false}, {0, false}, {0.25, true}}) {
    SavedData::total_play_time = play_time;
    EXPECT_EQ(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END), shown) << play_time;
  }
  EXPECT_EQ(network->shows.size(), 1u);
}

TEST_F(AdControllerTest, TheFirstStartedForcedInterstitialOfTheInstallIsLoggedOnce) {
  SavedData::total_play_time = 10;
  ASSERT_TRUE(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END));
  EXPECT_TRUE(LogContains("Tracked first interstitial time"));
  auto* first = FirebaseEvent("first_forced_ad");
  ASSERT_NE(first, nullptr);
  // An exact match works only if the engine clock stands still between the show and this check.
  EXPECT_DOUBLE_EQ(Number(first->Find("time")), engine::Time::realtimeSinceStartup());
  EXPECT_EQ(SavedData::GetInt(AdController::FIRST_INTERSTITIAL_LOADED_KEY), 1);
  CloseAd(true);

  // Without a delay between ads and with a second gone by, the second show can start, which the
  // missing second event depends on.
  settings().next_ad_delay = 0;
  StepSeconds(1);
  ASSERT_TRUE(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END));
  EXPECT_EQ(Count(FirebaseNames(), "first_forced_ad"), 1) << "never again";
}

// With no fill the play time check passes but the manager refuses, so flag, event and count must
// all stay untouched.
TEST_F(AdControllerTest, AnAdThatDidNotStartIsNotTheFirst) {
  SavedData::total_play_time = 10;
  network->show_fills = false;
  EXPECT_FALSE(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END));
  EXPECT_EQ(FirebaseEvent("first_forced_ad"), nullptr);
  EXPECT_EQ(SavedData::GetInt(AdController::FIRST_INTERSTITIAL_LOADED_KEY), 0);
  EXPECT_EQ(AdsOverTimeTracker::interstitialsWatched, 0);
}

TEST_F(AdControllerTest, EveryStartedForcedInterstitialThatEndsIsCounted) {
  SavedData::total_play_time = 10;
  ASSERT_TRUE(AdController::ShowInterstitialAd(AdLocation::KEYWORD_BRANCH_START_END));
  // A start alone does not count; the callback runs when the ad ends.
  EXPECT_EQ(AdsOverTimeTracker::interstitialsWatched, 0);
  CloseAd(false);  // closed early: counted all the same
  EXPECT_EQ(AdsOverTimeTracker::interstitialsWatched, 1);
  // The count has reached the saved data by the time the ad has ended, with no save call in the
  // test.
  EXPECT_EQ(SavedData::GetString(AdsOverTimeTracker::ADS_OVER_TIME_SAVEDATA_KEY), "-1|1|0");
}

}  // namespace
}  // namespace Pipwick
