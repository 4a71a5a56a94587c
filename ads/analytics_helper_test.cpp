/*
 * Checks the impression analytics by calling the helper directly and reading back the saved total
 * and the events that the simulated Singular and Firebase back ends recorded. The cases cover
 * which events count, what the wrappers and the revenue event receive, how the day is derived and
 * the first-day milestone. The last test goes through the ad services instead, to prove that the
 * registered tracker leads to the same code.
 */
#include "ads/analytics_helper.h"

#include "ads/testing/ad_analytics_fixture.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

using platform::SingularSimulator;

class AnalyticsHelperTest : public testing::AdAnalyticsFixture {
 protected:
  void SetUp() override {
    AdAnalyticsFixture::SetUp();
    StartAnalytics();
    // Set after the base fixture and the analytics have started, so the tests that compare
    // complete event lists see no day events among them.
    SavedData::first_launch_timestamp = 0;  // no day events unless a test sets a first launch
  }
  static int Total() { return SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_FINISHED_KEY, 0); }
  // Same clock and same epoch as the helper's own calculation, so an offset subtracted from this
  // value is the age the helper will compute.
  static double Now() { return engine::WallClock::UtcNow().SecondsSince(engine::DateTime::FromUnixSeconds(0)); }
};

TEST_F(AnalyticsHelperTest, OnlyTheShowOfAnAdOtherThanAPanelIsCounted) {
  struct Case {
    const char* event;
    const char* type;
    int total;
  };
  // The total is not reset between rows, so the last column is a running total. The ignored events
  // come first and must leave it at 0; the three counted shows then take it to 1, 2 and 3.
  for (auto [event, type, total] : std::initializer_list<Case>{{"show", "panel", 0},
                                                               {"click", "video", 0},
                                                               {"finished", "video", 0},
                                                               {"load", "interstitial", 0},
                                                               {"", "video", 0},
                                                               {"show", "video", 1},
                                                               {"show", "interstitial", 2},
                                                               {"show", "banner", 3}}) {
    AnalyticsHelper::TrackAdImpressions("IronSource", event, nullptr, type, nullptr);
    EXPECT_EQ(Total(), total) << event << " " << type;
  }
  EXPECT_EQ(Count(SingularNames(), "ad_finished"), 3);
  EXPECT_EQ(Count(FirebaseNames(), "ad_finished"), 3);
}

TEST_F(AnalyticsHelperTest, TheWrappersGetTheNewTotalAndTheRecordFollowsAsAdImpression) {
  // Starting from 9 makes the next show the tenth, which also produces the milestone event
  // "ad_finished_10".
  SavedData::SetInt(AnalyticsHelper::TOTAL_ADS_FINISHED_KEY, 9);
  AnalyticsHelper::TrackAdImpressions("IronSource", "show", nullptr, "video", nullptr);
  EXPECT_EQ(Total(), 10);
  ASSERT_EQ(SingularSimulator::Events().size(), 2u);
  EXPECT_EQ(SingularSimulator::Events()[0].attributes.at("finished_count"), "10");
  EXPECT_EQ(SingularNames(), (std::vector<std::string>{"ad_finished", "ad_finished_10"}));
  EXPECT_EQ(FirebaseNames(), (std::vector<std::string>{"ad_finished", "ad_finished_10"})) << "no record: no ad_impression";

  // The second show raises the total to 11, which has no milestone, so the list expected below
  // holds just the plain event and the revenue event.
  ClearAnalytics();
  ImpressionData data;
  data.ad_platform = "ironSource";
  data.ad_source = "AdMob";
  data.ad_unit_name = "Bidding";
  data.ad_format = "rewarded_video";
  // Deliberately different from the "USD" expected below: the event's currency is a constant and
  // is not copied from the record.
  data.currency = "EUR";
  data.value = 0.25;
  AnalyticsHelper::TrackAdImpressions("IronSource", "show", nullptr, "video", &data);
  EXPECT_EQ(FirebaseNames(), (std::vector<std::string>{"ad_finished", "ad_impression"}));
  auto* impression = FirebaseEvent("ad_impression");
  ASSERT_NE(impression, nullptr);
  EXPECT_EQ(Text(impression->Find("ad_platform")), "ironSource");
  EXPECT_EQ(Text(impression->Find("ad_source")), "AdMob");
  EXPECT_EQ(Text(impression->Find("ad_unit_name")), "Bidding");
  EXPECT_EQ(Text(impression->Find("ad_format")), "rewarded_video");
  EXPECT_EQ(Text(impression->Find("currency")), "USD");
  EXPECT_DOUBLE_EQ(Number(impression->Find("value")), 0.25);
}

TEST_F(AnalyticsHelperTest, DayEventsCountWholeDaysFromTheFirstLaunch) {
  struct Case {
    double first_launch_offset;  // seconds before now (negative: in the future)
    const char* day;            // nullptr: no day event
  };
  // The rows sit around the day boundaries: 86399 seconds is still day 0, an hour in the future
  // truncates to day 0, and exactly one day in the future is day -1, which sends nothing.
  for (auto [offset, day] : std::initializer_list<Case>{{-1e12, nullptr},  // first launch 0: unknown
                                                        {3 * 86400 + 5, "3"},
                                                        {86399, "0"},
                                                        {-3600, "0"},  // part of a day in the future
                                                        {-86400, nullptr},
                                                        {-2 * 86400 - 1, nullptr}}) {
    // The offset -1e12 is a marker for an unknown first launch. Comparing it exactly works because
    // both sides are the same literal and no arithmetic is done on it.
    SavedData::first_launch_timestamp = offset == -1e12 ? 0 : Now() - offset;
    // Without this, the lookup below could find the day event left by an earlier row.
    ClearAnalytics();
    AnalyticsHelper::TrackAdImpressions("IronSource", "show", nullptr, "interstitial", nullptr);
    auto* event = FirebaseEvent("ad_impression_day");
    if (!day) {
      EXPECT_EQ(event, nullptr) << offset;
    } else {
      ASSERT_NE(event, nullptr) << offset;
      EXPECT_EQ(Text(event->Find("day")), day) << offset;
    }
  }
}

TEST_F(AnalyticsHelperTest, TheFirstDayMilestonesFollowTheCount) {
  // Ten minutes after the first launch is day 0. The stored total of 1 becomes 2 with this show,
  // which gives the suffix of the expected milestone.
  SavedData::first_launch_timestamp = Now() - 600;
  SavedData::SetInt(AnalyticsHelper::TOTAL_ADS_FINISHED_KEY, 1);
  AnalyticsHelper::TrackAdImpressions("IronSource", "show", nullptr, "video", nullptr);
  EXPECT_EQ(Count(FirebaseNames(), "ad_finished_24h_2"), 1);
  EXPECT_EQ(Count(SingularNames(), "ad_finished_24h_2"), 1);
}

// Nothing here calls the helper. The total can reach 1 only if the show travels from the ad
// service through the tracker provided at registration.
TEST_F(AnalyticsHelperTest, TheAdServicesTrackingReachesIt) {
  auto network = UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "k", "video");
  StartEnabled();
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(Total(), 1);
}

}  // namespace
}  // namespace Pipwick
