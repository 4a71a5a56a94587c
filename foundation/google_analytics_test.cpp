/*
 * Drives the analytics client through whole runs: a saved store, Init, frames, then a
 * configuration that becomes loaded, and checks the addresses that went out. StartRun and Frames
 * set the order the tests rely on, and Restart between runs shows what survives in the saved
 * store. Some tests send to a loopback server; the others read the recorded requests.
 */
#include "foundation/google_analytics.h"

#include "engine/device.h"
#include "foundation/testing/analytics_fixture.h"

namespace Pipwick {
namespace {

class GoogleAnalyticsTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // With an id present, a test reaches the enabled state unless its country, its sampling or a
    // cleared id prevents it.
    config.settings.ga_id = "UA-1-1";
  }
  /// A run: the save store, then the client, with this installation's number when given.
  void StartRun(std::optional<double> number = std::nullopt) {
    // The store has to be ready first, since both the saved number and first_run are read from it
    // below.
    SavedData::Init();
    // Saving the number before Init makes Init find the key and skip the random draw.
    if (number) SavedData::SetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, *number);
    // Init writes this flag only when it draws a number, so a chosen number needs it set here. On
    // later runs it is left alone, so a saved 0 survives.
    if (number && SavedData::first_run) SavedData::SetInt(GoogleAnalytics::GA_TRACK_ENABLED, 1);
    GoogleAnalytics::Init();
  }
  /// Frames with the client's frame step, as the SDK root runs it.
  void Frames(int n, double dt = FRAME) {
    // One engine step per client update, so each frame's time is added once to the clocks and
    // queue ages.
    for (int i = 0; i < n; ++i) {
      Step(1, dt);
      GoogleAnalytics::Update();
    }
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> urls;
    for (auto& r : Web().requests()) urls.push_back(r.url);
    return urls;
  }
  static std::string Tail(const std::string& url) { return url.substr(url.find("&t=")); }
  // The escaped form of "Pipwick/1 (Android; Headless Device)", followed by the same screen size
  // for both "sr" and "vp".
  std::string Agent() const { return "&ua=Pipwick%2F1%20%28Android%3B%20Headless%20Device%29&sr=1920x1080&vp=1920x1080"; }
};

TEST_F(GoogleAnalyticsTest, TheSamplingNumberIsDrawnOnceAndKeptAcrossRestarts) {
  StartRun();
  const double number = GoogleAnalytics::device_track_amount;
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 1);
  EXPECT_EQ(SavedData::GetInt(GoogleAnalytics::GA_TRACK_ENABLED), 1);
  EXPECT_TRUE(LogContains("Initializing google analytics with track amount "));
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_INITIALIZING);
  SavedData::Save();
  Restart();
  // Clears the first run's message, so the check below can only see what the second run logs.
  engine::Log::ClearHistory();
  StartRun();
  EXPECT_NEAR(GoogleAnalytics::device_track_amount, number, 1e-12);
  EXPECT_FALSE(LogContains("Initializing google analytics"));
}

TEST_F(GoogleAnalyticsTest, AnEarlyPageViewIsSentLaterWithTheRealIdVersionAndQueueTime) {
  UseLoopback();
  GoogleAnalytics::SetCollectEndpoint(server.BaseUrl() + "/collect");
  StartRun(0.5);
  GoogleAnalytics::TrackPageview("Loader");
  ASSERT_TRUE(GoogleAnalytics::url_stack);
  // The placeholders stay unescaped in the queue, because the later replacement searches for their
  // literal text.
  EXPECT_NE(GoogleAnalytics::url_stack->front().url.find("tid=*ga_id*"), std::string::npos);
  EXPECT_NE(GoogleAnalytics::url_stack->front().url.find("&av=*app_version*"), std::string::npos);
  Frames(32, 0.015625);  // 500 ms
  config.loaded = true;
  Frames(1, 0.015625);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
  EXPECT_FALSE(GoogleAnalytics::url_stack);
  EXPECT_TRUE(LogContains("Google analytics enabled"));
  // Requests are not awaited by the client, so the test has to wait for the server to receive
  // them.
  ASSERT_TRUE(WaitForHits(1));
  EXPECT_EQ(hits.targets()[0], "/collect?v=1&ds=app&tid=UA-1-1&t=screenview&cid=" + SavedData::player_id +
                                   "&cd=Loader&an=app&av=1.0.0" + Agent() + "&qt=515");
}

TEST_F(GoogleAnalyticsTest, EventsOverTheNetworkCarryTheirParametersInOrder) {
  UseLoopback();
  GoogleAnalytics::SetCollectEndpoint(server.BaseUrl() + "/collect");
  StartRun(0.5);
  // Loaded before the first frame with nothing queued, so the four hits below are sent directly
  // and carry no "&qt=".
  config.loaded = true;
  Frames(1);
  ASSERT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
  GoogleAnalytics::TrackEvent("Config Loaded", "cached");
  GoogleAnalytics::TrackEvent("FPS", "Minute 7", std::nullopt, 0);
  // The label tries to smuggle in a second "cid". Escaped, it arrives as "a%3Db%26cid%3Dx" and
  // stays a single value.
  GoogleAnalytics::TrackEvent("First Time", "Open & play", "a=b&cid=x", 3);
  GoogleAnalytics::TrackPageview("House/Room 1?x");
  ASSERT_TRUE(WaitForHits(4));
  auto t = hits.targets();
  std::sort(t.begin(), t.end());  // the server may see them in any order
  const std::string base = "/collect?v=1&ds=app&tid=UA-1-1";
  const std::string cid = "&cid=" + SavedData::player_id;
  std::vector<std::string> expected{
      base + "&t=event" + cid + "&ec=Config%20Loaded&ea=cached" + Agent(),
      base + "&t=event" + cid + "&ec=FPS&ea=Minute%207&ev=0" + Agent(),
      base + "&t=event" + cid + "&ec=First%20Time&ea=Open%20%26%20play&el=a%3Db%26cid%3Dx&ev=3" + Agent(),
      base + "&t=screenview" + cid + "&cd=House%2FRoom%201%3Fx&an=app&av=1.0.0" + Agent(),
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(t, expected);
}

TEST_F(GoogleAnalyticsTest, SampledOutInstallationsNeverSendAndStayOut) {
  config.settings.ga_track_amount = 0.25;
  // 0.3 is above the share of 0.25, so the first loaded frame skips this installation and saves
  // the flag as 0.
  StartRun(0.3);
  GoogleAnalytics::TrackPageview("Loader");
  config.loaded = true;
  Frames(1);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_SKIPPED);
  EXPECT_FALSE(GoogleAnalytics::url_stack) << "the queue is dropped";
  EXPECT_EQ(SavedData::GetInt(GoogleAnalytics::GA_TRACK_ENABLED, -1), 0);
  GoogleAnalytics::TrackEvent("x");
  EXPECT_TRUE(Sent().empty());

  // A later run with a larger share keeps this installation out.
  SavedData::Save();
  Restart();
  config.settings.ga_track_amount = 1.0;
  config.loaded = true;
  // No number is passed, so the saved 0.3 and flag 0 are used. The number would pass a share of
  // 1.0, but the flag is checked before the share.
  StartRun();
  GoogleAnalytics::TrackPageview("Start");
  Frames(1);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_SKIPPED);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoogleAnalyticsTest, SampledInInstallationsSendAndAreDecidedAgainEachRun) {
  config.settings.ga_track_amount = 0.25;
  // 0.2 is within 0.25, so the flag stays 1 and the next run compares the same number again, this
  // time with 0.1.
  StartRun(0.2);
  GoogleAnalytics::TrackPageview("Loader");
  config.loaded = true;
  Frames(1);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
  ASSERT_EQ(Sent().size(), 1u);
  SavedData::Save();
  Restart();
  config.settings.ga_track_amount = 0.1;
  config.loaded = true;
  StartRun();
  Frames(1);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_SKIPPED) << "0.2 is now above the share";
}

TEST_F(GoogleAnalyticsTest, ExcludedCountriesNeverSendWhateverTheSampling) {
  for (const char* country : {"FR", "AT", "IT"}) {
    config.country = country;
    // 0.0 passes any share that isn't negative, so only the country can cause the skip.
    StartRun(0.0);
    GoogleAnalytics::TrackPageview("Loader");
    config.loaded = true;
    Frames(1);
    EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_SKIPPED) << country;
    GoogleAnalytics::TrackEvent("x");
    Frames(5);
    EXPECT_TRUE(Sent().empty()) << country;
    EXPECT_EQ(SavedData::GetInt(GoogleAnalytics::GA_TRACK_ENABLED), 1) << "not sampled out, only skipped";
    Restart();
    config.loaded = false;
  }
}

TEST_F(GoogleAnalyticsTest, WithoutAPropertyIdTheClientIsDisabled) {
  // An empty id counts the same as none. The installation passes sampling and then ends up
  // disabled, with its queued page view dropped.
  config.settings.ga_id = "";
  StartRun(0.5);
  GoogleAnalytics::TrackPageview("Loader");
  config.loaded = true;
  Frames(1);
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_DISABLED);
  GoogleAnalytics::TrackEvent("x");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoogleAnalyticsTest, TheQueueBeforeTheConfigurationKeepsTheNewestThousandHits) {
  StartRun(0.5);
  // 1005 hits, p0 to p1004, go into a queue of 1000, so p0 to p4 fall out and p5 becomes the
  // oldest.
  for (size_t i = 0; i < GoogleAnalytics::MAX_QUEUED_HITS + 5; ++i) GoogleAnalytics::TrackPageview("p" + std::to_string(i));
  ASSERT_EQ(GoogleAnalytics::url_stack->size(), GoogleAnalytics::MAX_QUEUED_HITS);
  config.loaded = true;
  Frames(1);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), GoogleAnalytics::MAX_QUEUED_HITS);
  // The closing "&" keeps "p5" from also matching "p50" or "p500".
  EXPECT_NE(sent.front().find("&cd=p5&"), std::string::npos);
  EXPECT_NE(sent.back().find("&cd=p1004&"), std::string::npos);
}

TEST_F(GoogleAnalyticsTest, ExperimentFieldsEndEveryHitButNotTheGlobalSession) {
  config.settings.global_ga_id = "UA-GLOBAL";
  config.ab_enabled = true;
  config.test_id = 12;
  config.variant_id = 3;
  StartRun(0.5);
  ASSERT_TRUE(SavedData::first_run);
  GoogleAnalytics::TrackPageview("Loader");
  config.loaded = true;
  Frames(1);
  GoogleAnalytics::TrackEvent("FPS", "After 1 min", std::nullopt, 60);
  // Expected order: the global hit, sent before the sampling decision; the queued page view,
  // released in the same frame; then the event, sent directly.
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], GoogleAnalytics::URL_BASE() + "UA-GLOBAL&ds=app&t=event&cid=" + SavedData::player_id +
                         "&ec=App&ea=Version&el=Engine_2021-02-25&an=com.pipwick.app.pawlingshome.free&sr=1920x1080");
  // One frame of 15.625 ms passed before release, hence 15. The event after it was never queued,
  // so it has no "&qt=".
  EXPECT_TRUE(sent[1].ends_with("&qt=15&xid=12&xvar=3")) << sent[1];
  EXPECT_TRUE(sent[2].ends_with("&ev=60" + Agent() + "&xid=12&xvar=3")) << sent[2];
}

TEST_F(GoogleAnalyticsTest, TheGlobalSessionHitIsOnlyForTheFirstLaunch) {
  config.settings.global_ga_id = "UA-GLOBAL";
  // No frame runs in this first launch, so its global hit is never sent. The second launch then
  // has to stay silent although the id is configured.
  StartRun(0.5);
  SavedData::Save();
  Restart();
  config.loaded = true;
  StartRun();
  ASSERT_FALSE(SavedData::first_run);
  Frames(1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GoogleAnalyticsTest, NothingIsBuiltBeforeInit) {
  // The state is still disabled before Init, so the hit is dropped and no queue is created.
  GoogleAnalytics::TrackPageview("Loader");
  EXPECT_FALSE(GoogleAnalytics::url_stack);
}

TEST_F(GoogleAnalyticsTest, TimeSinceTheLastHitGrowsWithFramesAndRestartsWithEachHit) {
  StartRun(0.5);
  config.loaded = true;
  Frames(1);
  Frames(64);
  // 65 frames of 1/64 s make 1 + 1/64 s. The first frame enables the client but has no queue to
  // send, so it doesn't restart the clock.
  EXPECT_NEAR(GoogleAnalytics::time_from_last_call, 1 + FRAME, 1e-9);
  GoogleAnalytics::TrackEvent("x");
  EXPECT_EQ(GoogleAnalytics::time_from_last_call, 0);
}

}  // namespace
}  // namespace Pipwick
