#include "foundation/fps_tracker.h"

#include "foundation/google_analytics.h"
#include "foundation/testing/analytics_fixture.h"

namespace Pipwick {
namespace {

class FPSTrackerTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    config.settings.ga_id = "UA-1-1";
    config.loaded = true;
    SavedData::Init();
    SavedData::SetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, 0.5);
    SavedData::SetInt(GoogleAnalytics::GA_TRACK_ENABLED, 1);
    GoogleAnalytics::Init();
    Step();
    GoogleAnalytics::Update();
    ASSERT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
    tracker.Init();
  }
  /// Runs `seconds` of frames of `dt`, as the SDK root steps both.
  void Run(double seconds, double dt) {
    for (double t = 0; t < seconds; t += dt) {
      Step(1, dt);
      GoogleAnalytics::Update();
      tracker.Update(dt);
    }
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (auto& r : Web().requests()) {
      auto at = r.url.find("&ec=FPS&ea=");
      if (at == std::string::npos) continue;
      auto end = r.url.find("&ua=");
      out.push_back(r.url.substr(at + 11, end - at - 11));
    }
    return out;
  }
  FPSTracker tracker;
};

TEST_F(FPSTrackerTest, AQuietRunReportsMinutesOneAndFiveThenEveryMinuteAfterFiveQuietMinutes) {
  Run(8 * 60, 0.03125);  // 32 frames per second
  EXPECT_EQ(Events(), (std::vector<std::string>{"After%201%20min&ev=32", "After%205%20min&ev=32"}))
      << "before 300 s without hits no minute event";
  Run(7 * 60, 0.03125);
  // Minute 10 is the first after 300 quiet seconds (the hit of minute 5 restarted the count); each minute
  // event is a hit itself, so a quiet run sends one every five minutes.
  EXPECT_EQ(Events(), (std::vector<std::string>{"After%201%20min&ev=32", "After%205%20min&ev=32",
                                                "Minute%2010&ev=32", "Minute%2015&ev=32"}));
}

TEST_F(FPSTrackerTest, ARunWhoseHitsGoOutRegularlySendsOnlyTheFirstAndFifthMinute) {
  for (int minute = 0; minute < 12; ++minute) {
    Run(60, 0.015625);
    GoogleAnalytics::TrackPageview("Game");  // some hit every minute
  }
  EXPECT_EQ(Events(), (std::vector<std::string>{"After%201%20min&ev=64", "After%205%20min&ev=64"}));
}

TEST_F(FPSTrackerTest, TheLastMinuteAverageIsItsOwn) {
  GoogleAnalytics::time_from_last_call = -1e9;  // keep the minute events quiet until we want them
  Run(5 * 60, 0.015625);
  GoogleAnalytics::time_from_last_call = 300;
  Run(60, 0.03125);
  ASSERT_EQ(Events().size(), 3u);
  EXPECT_EQ(Events().back(), "Minute%206&ev=32") << "the last minute ran at 32 frames per second";
  EXPECT_EQ(tracker.minutes_passed, 6);
  EXPECT_EQ(tracker.total_frames, 5 * 60 * 64 + 60 * 32);
}

TEST_F(FPSTrackerTest, AveragesRoundHalvesToEven) {
  struct Case {
    double x;
    int64_t rounded;
  };
  for (auto [x, rounded] : std::initializer_list<Case>{{59.5, 60}, {60.5, 60}, {61.5, 62}, {30.49, 30}, {30.51, 31}, {0.5, 0}})
    EXPECT_EQ(FPSTracker::RoundHalfEven(x), rounded) << x;
}

}  // namespace
}  // namespace Pipwick
