/*
 * Checks the tracker through the three things it leaves behind: the saved record, the Firebase
 * events and its static fields. Play time is set directly in SavedData, so hours pass without
 * waiting. Most tests call the tracker themselves, while the first lets the AnalyticsWrapper
 * component step it through the frame loop.
 */
#include "ads/ads_over_time_tracker.h"

#include "ads/testing/ad_analytics_fixture.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

class AdsOverTimeTrackerTest : public testing::AdAnalyticsFixture {
 protected:
  void SetUp() override {
    AdAnalyticsFixture::SetUp();
    StartAnalytics();
  }
  static std::string Record() { return SavedData::GetString(AdsOverTimeTracker::ADS_OVER_TIME_SAVEDATA_KEY, "<none>"); }
  static std::vector<std::string> Marks() {
    std::vector<std::string> out;
    for (auto& name : FirebaseNames())
      if (name.rfind("ads_in_", 0) == 0) out.push_back(name);
    return out;
  }
};

TEST_F(AdsOverTimeTrackerTest, ThirtyPlayedMinutesReportAdsInThirtyMinutesThroughThePlayTimeAnalytics) {
  AdsOverTimeTracker::TrackInterstitialAdWatched();
  AdsOverTimeTracker::TrackInterstitialAdWatched();
  AdsOverTimeTracker::TrackRewardAdWatched();
  EXPECT_EQ(Record(), "-1|2|1");
  LoadScene(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsWrapper"}]}]})");
  // One second short of the mark: 1799 / 60 is about 29.98 minutes, so nothing may be reported
  // yet.
  SavedData::total_play_time = 30 * 60 - 1;
  Step(3);
  EXPECT_TRUE(Marks().empty());
  SavedData::total_play_time = 30 * 60;
  Step(1);
  ASSERT_EQ(Marks(), std::vector<std::string>{"ads_in_30_mins"});
  auto* event = FirebaseEvent("ads_in_30_mins");
  EXPECT_TRUE(IsInt(event->Find("interstitial_ads")));
  EXPECT_EQ(Number(event->Find("interstitial_ads")), 2);
  EXPECT_EQ(Number(event->Find("rewarded_ads")), 1);
  EXPECT_EQ(Record(), "30|2|1");
  Step(5);
  EXPECT_EQ(Marks().size(), 1u) << "each mark once";
}

TEST_F(AdsOverTimeTrackerTest, MarksPassedMeanwhileFollowOnePerFrameLowestFirst) {
  SavedData::SetString(AdsOverTimeTracker::ADS_OVER_TIME_SAVEDATA_KEY, "30|3|1");
  SavedData::total_play_time = 130 * 60;
  AdsOverTimeTracker::Update();
  EXPECT_EQ(Marks(), std::vector<std::string>{"ads_in_60_mins"});
  AdsOverTimeTracker::Update();
  EXPECT_EQ(Marks(), (std::vector<std::string>{"ads_in_60_mins", "ads_in_120_mins"}));
  // The next mark is 300 and only 130 minutes are played, so the third call adds nothing.
  AdsOverTimeTracker::Update();
  EXPECT_EQ(Marks().size(), 2u);
  auto* event = FirebaseEvent("ads_in_120_mins");
  EXPECT_EQ(Number(event->Find("interstitial_ads")), 3);
  EXPECT_EQ(Number(event->Find("rewarded_ads")), 1);
  EXPECT_EQ(Record(), "120|3|1");
}

TEST_F(AdsOverTimeTrackerTest, TheRecordSurvivesARestartAndAMarkIsNeverReportedTwice) {
  SavedData::total_play_time = 61 * 60;
  // At 61 minutes the first call reports 30 and the second 60, which leaves 60 as the last mark.
  AdsOverTimeTracker::Update();
  AdsOverTimeTracker::Update();
  AdsOverTimeTracker::TrackRewardAdWatched();
  ASSERT_EQ(Record(), "60|0|1");
  ASSERT_TRUE(SavedData::Save());
  // The save must have finished before the restart, or there might be no record to read back.
  engine::TaskPool::WaitIdle();
  RestartProcess();
  SavedData::Init();
  StartAnalytics();
  // Past 60 but short of 120, so an event here could only be a repeat.
  SavedData::total_play_time = 65 * 60;
  AdsOverTimeTracker::Update();
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(AdsOverTimeTracker::lastMinuteTracked, 60);
  EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, 1);
}

TEST_F(AdsOverTimeTrackerTest, AMalformedRecordIsTreatedAsAbsentAndWrittenAgainAtTheNextChange) {
  // Covers an empty text, too few and too many parts, a part that is not a number, an empty part,
  // a leading space, a fraction, a value beyond int and a lone minus sign.
  for (const char* bad : {"", "garbage", "30|3", "30|3|1|2", "30|x|1", "30||1", " 30|3|1", "30|3|1.5",
                          "99999999999|0|0", "-|0|0"}) {
    // Clears the initialized flag and the counters, so each text is read from a fresh start.
    RestartProcess();
    SavedData::Init();
    SavedData::SetString(AdsOverTimeTracker::ADS_OVER_TIME_SAVEDATA_KEY, bad);
    AdsOverTimeTracker::Initialize();
    // A bad record still counts as read; otherwise it would be parsed and logged again on every
    // frame.
    EXPECT_TRUE(AdsOverTimeTracker::initialized) << bad;
    EXPECT_EQ(AdsOverTimeTracker::lastMinuteTracked, -1) << bad;
    EXPECT_EQ(AdsOverTimeTracker::interstitialsWatched, 0) << bad;
    EXPECT_TRUE(LogContains("AdsOverTimeTracker.Initialize: the saved record")) << bad;
    AdsOverTimeTracker::TrackInterstitialAdWatched();
    EXPECT_EQ(Record(), "-1|1|0") << bad;
  }
}

TEST_F(AdsOverTimeTrackerTest, NothingIsReadBeforeTheSaveStoreAndACountNeverWritesOverTheSavedOne) {
  SavedData::SetString(AdsOverTimeTracker::ADS_OVER_TIME_SAVEDATA_KEY, "30|3|1");
  SavedData::initialized = false;
  AdsOverTimeTracker::Initialize();
  EXPECT_FALSE(AdsOverTimeTracker::initialized);
  SavedData::initialized = true;
  AdsOverTimeTracker::TrackRewardAdWatched();  // the record is read first
  // The rewarded count goes from the saved 1 to 2. Counting before reading would have written
  // "-1|0|1".
  EXPECT_EQ(Record(), "30|3|2");
}

TEST_F(AdsOverTimeTrackerTest, MarksAreSortedWhenRead) {
  AdsOverTimeTracker::minutesToTrack = {300, 30, 120, 60};
  // All four marks are passed, yet one call reports only the lowest. Without sorting it would have
  // been 300, and the lower marks would never follow.
  SavedData::total_play_time = 400 * 60;
  AdsOverTimeTracker::Update();
  EXPECT_EQ(AdsOverTimeTracker::minutesToTrack, (std::vector<int>{30, 60, 120, 300}));
  EXPECT_EQ(Marks(), std::vector<std::string>{"ads_in_30_mins"});
}

}  // namespace
}  // namespace Pipwick
