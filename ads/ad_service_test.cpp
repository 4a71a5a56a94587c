/*
 * Exercises the base service's bookkeeping through one enabled test service: slot reports, event
 * tracking, run counters, the reward time and the show lock. No manager takes part, so slots are
 * bound by hand and the service is stepped by hand after each engine frame. Time moves in two
 * ways: engine frames, which run the show lock down, and jumps of the wall clock, which decide the
 * reward time without running any frame. Tracker calls, log entries and settings are read and
 * changed through the fixture.
 */
#include "ads/ad_service.h"

#include "ads/testing/ads_fixture.h"
#include "ads/testing/fake_services.h"
#include "engine/time.h"

namespace Pipwick {
namespace {

using testing::TestAdBehaviour;
using testing::TestAdService;

class AdServiceTest : public testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    service = std::make_unique<TestAdService>(7, behaviour);
    AppConfigAdNetwork record;
    record.ad_network_id = 7;
    record.title = "IronSource";
    service->SetData(record);
    // Set by hand because `Init` is not called here; a show that ends must bring the service back
    // to this state.
    service->state = AdService::STATE_ENABLED;
  }
  // Links both ways as the manager's `BindSlots` does: the slot points to the service, and the
  // service lists the slot. The slot reports search `ads`, so a slot missing from that list would
  // not hear of them. The placement stays null.
  std::shared_ptr<AdData> Bind(const std::string& key, const std::string& type) {
    auto slot = std::make_shared<AdData>(7, key, "", type, nullptr);
    slot->ad_service = service.get();
    service->ads.push_back(slot);
    return slot;
  }
  /// One engine frame followed by the service's own frame step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The engine frame goes first, so that `Update` finds the time of the new frame.
      Step();
      service->Update();
    }
  }
  std::shared_ptr<TestAdBehaviour> behaviour = std::make_shared<TestAdBehaviour>();
  std::unique_ptr<TestAdService> service;
};

TEST_F(AdServiceTest, ANewServiceIsDisabledWithTheFullShowLock) {
  // A plain base object, so that the base's own virtual operations answer; its `LoadAd` does
  // nothing and therefore accepts null for both arguments.
  AdService plain;
  EXPECT_EQ(plain.state, AdService::STATE_DISABLED);
  EXPECT_TRUE(plain.ads.empty());
  EXPECT_EQ(plain.ad_failed_timeout, 5.0f);
  EXPECT_TRUE(plain.GetVersions().empty());
  EXPECT_EQ(plain.LoadAd(nullptr, nullptr), AdService::LoadResult::REQUESTED);
}

TEST_F(AdServiceTest, SetDataCopiesTitleLimitsAndTestMode) {
  AppConfigAdNetwork record;
  record.title = "Kidoz";
  // The record's settings are optional and must exist before a limit is written. The five limits
  // differ, so two swapped fields would show.
  record.settings.emplace();
  record.settings->max_interstitial_attempts = 1;
  record.settings->max_interstitial_video_attempts = 2;
  record.settings->max_rewarded_video_attempts = 3;
  record.settings->max_panel_attempts = 4;
  record.settings->max_banner_attempts = 5;
  record.settings->test_mode = 1;
  service->SetData(record);
  EXPECT_EQ(service->title, "Kidoz");
  EXPECT_EQ(service->max_interstitial_attempts, 1);
  EXPECT_EQ(service->max_interstitial_video_attempts, 2);
  EXPECT_EQ(service->max_rewarded_video_attempts, 3);
  EXPECT_EQ(service->max_panel_attempts, 4);
  EXPECT_EQ(service->max_banner_attempts, 5);
  EXPECT_TRUE(service->test_mode);
}

TEST_F(AdServiceTest, SlotReportsAddressSlotsByKeyAndType) {
  // The slots overlap on purpose: two share a type and two share a key, so a report that compared
  // just one of them would reach a wrong slot.
  auto a = Bind("a", "video");
  auto b = Bind("b", "video");
  auto panel = Bind("a", "panel");
  service->SetAdLoaded("", "video");  // no key: every slot of the type
  EXPECT_EQ(a->state, AdData::STATE_LOADED);
  EXPECT_EQ(b->state, AdData::STATE_LOADED);
  EXPECT_EQ(panel->state, AdData::STATE_EMPTY);

  // An empty report leaves the attempt count at 0, while a failed load counts one attempt and
  // starts a back-off of 3 seconds.
  service->SetAdEmpty("b", "video");
  EXPECT_EQ(a->state, AdData::STATE_LOADED);
  EXPECT_EQ(b->state, AdData::STATE_EMPTY);
  EXPECT_EQ(b->attempt, 0);
  service->SetAdFailedToLoad("b", "video");
  EXPECT_EQ(b->attempt, 1);
  EXPECT_EQ(b->preload_timeout, 3);

  EXPECT_EQ(service->GetAdState("", "video"), AdData::STATE_LOADED);  // the first match
  EXPECT_EQ(service->GetAdState("b", "video"), AdData::STATE_EMPTY);
  EXPECT_EQ(service->GetAdState("", "interstitial"), -1);
  EXPECT_EQ(service->GetAdState("c", "video"), -1);
}

TEST_F(AdServiceTest, AShowCountsAndCallsTheTrackerWithEscapedValues) {
  auto placement = std::make_shared<AdLocation>();
  // The keyword and the key hold characters that would split the query: "movie theater&x=1" has to
  // arrive as one value, movie%20theater%26x%3D1.
  placement->keyword = AdLocationKeyword("movie theater&x=1");
  placement->ad_id = 12;
  placement->campaign_id = 34;
  placement->ad = Bind("key/1?", "video");
  service->title = "Iron Source";

  service->TrackEvent(AdService::EVENT_SHOW, placement.get(), "video");
  EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
  EXPECT_EQ(AdServices::total_shown, 1);
  // Neither a panel's show nor a click is counted, so the total stays at 1; the panel's own
  // address carries ad_count=0.
  service->TrackEvent(AdService::EVENT_SHOW, nullptr, "panel");
  service->TrackEvent(AdService::EVENT_CLICK, nullptr, "video");
  EXPECT_EQ(AdServices::total_shown, 1);

  auto calls = TrackerCalls();
  ASSERT_EQ(calls.size(), 3u);
  const std::string base = std::string(TRACKER_URL) + "?action=";
  // `rfind` with position 0 returning 0 is a prefix test; what follows "platform=" is left
  // uncompared.
  EXPECT_EQ(calls[0].rfind(base + "show&ad_network=Iron%20Source&ad_type=video&ad_count=1&ad_id=12"
                                  "&ad_key=key%2F1%3F&ad_location=movie%20theater%26x%3D1&ad_campaign_id=34&platform=",
                           0),
            0u)
      << calls[0];
  // Without a placement the id, key, location and campaign parameters are left out rather than
  // sent empty.
  EXPECT_EQ(calls[1].rfind(base + "show&ad_network=Iron%20Source&ad_type=panel&ad_count=0&platform=", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2].rfind(base + "click&ad_network=Iron%20Source&ad_type=video&platform=", 0), 0u) << calls[2];
}

TEST_F(AdServiceTest, RunCountersByType) {
  // Four of the seven shows count: one interstitial, one interstitial video and two rewarded
  // videos. Panel, banner and static shows do not, nor does the load event after them.
  for (const char* type : {"interstitial", "interstitial_video", "video", "video", "panel", "banner", "static"})
    service->UpdateSessionAdStats(AdService::EVENT_SHOW, type);
  service->UpdateSessionAdStats(AdService::EVENT_LOADED, "video");
  EXPECT_EQ(AdServices::interstitials_shown, 1);
  EXPECT_EQ(AdServices::interstitial_videos_shown, 1);
  EXPECT_EQ(AdServices::rewarded_videos_shown, 2);
  EXPECT_EQ(AdServices::total_shown, 4);
}

TEST_F(AdServiceTest, NothingIsTrackedWithoutEventTypeOrTitleNorRequestsUnlessSwitchedOn) {
  int impressions = 0;
  testing::ProvideFake<IAdImpressionTracker, testing::FakeAdImpressionTracker>()->track = [&](auto&&...) {
    ++impressions;
  };
  // Each of the four calls lacks one condition: the event, the type, the switch for requests, and
  // last the title.
  service->TrackEvent("", nullptr, "video");
  service->TrackEvent(AdService::EVENT_SHOW, nullptr, "");
  service->TrackEvent(AdService::EVENT_REQUEST, nullptr, "video");
  service->title.clear();
  service->TrackEvent(AdService::EVENT_SHOW, nullptr, "video");
  EXPECT_TRUE(TrackerCalls().empty());
  EXPECT_EQ(impressions, 0);
  EXPECT_EQ(AdServices::total_shown, 0);

  service->title = "IronSource";
  settings().ad_requests_tracker_enabled = true;
  service->TrackEvent(AdService::EVENT_REQUEST, nullptr, "video");
  EXPECT_EQ(TrackerCalls().size(), 1u);
  EXPECT_EQ(impressions, 1);

  settings().ad_tracker_link.reset();  // no tracker named: analytics only
  service->TrackEvent(AdService::EVENT_LOADED, nullptr, "video");
  EXPECT_EQ(TrackerCalls().size(), 1u);
  EXPECT_EQ(impressions, 2);
}

TEST_F(AdServiceTest, AnAdOpenLongerThanTheRewardTimeCountsAsCompleted) {
  settings().ad_reward_time = 10;
  struct Case {
    double open_seconds;
    bool reported, expected;
  };
  // The limit is strict: with a reward time of 10, an ad open for 10 seconds is not paid and one
  // open for 10.5 is. A reported completion pays after 3 seconds already.
  for (auto [open_seconds, reported, expected] : std::initializer_list<Case>{
           {3, false, false}, {3, true, true}, {10, false, false}, {10.5, false, true}, {30, true, true}}) {
    auto slot = Bind("k", "video");
    service->ShowAd(slot);
    service->state = AdService::STATE_SHOWING_AD;
    engine::WallClock::Advance(open_seconds);
    service->AdCompleted(reported);
    EXPECT_EQ(service->state, AdService::STATE_ENABLED);
    EXPECT_EQ(service->ad_completed, expected) << open_seconds << " " << reported;
  }
}

TEST_F(AdServiceTest, AShowStartClearsTheLastResultAndArmsTheLock) {
  auto slot = Bind("k", "video");
  service->ad_completed = true;
  service->ad_failed_timeout = 0.5f;
  // The qualified name bypasses the test service's override, so the base's bookkeeping is tested
  // alone.
  EXPECT_TRUE(service->AdService::ShowAd(slot));
  EXPECT_FALSE(service->ad_completed);
  EXPECT_EQ(service->ad_failed_timeout, AdService::AD_FAILED_TIMEOUT_ANDROID);
  EXPECT_EQ(service->ad_showing, slot);
  EXPECT_EQ(service->ad_show_start, engine::WallClock::UtcNow());
}

TEST_F(AdServiceTest, TheShowLockEndsAStuckShowAsNotCompleted) {
  std::vector<bool> last_ad;
  auto console = testing::ProvideFake<IAdsConsole, testing::FakeAdsConsole>();
  console->last_ad_info = [&](const std::string& title, const std::string& type, bool completed) {
    EXPECT_EQ(title, "IronSource");
    EXPECT_EQ(type, "video");
    last_ad.push_back(completed);
  };
  auto slot = Bind("k", "video");
  ASSERT_TRUE(service->ShowAd(slot));
  // A frame lasts 1/64 second, so the 5 second lock needs 320 frames. After 319 the show still
  // runs, and the next frame ends it.
  Frames(5 * 64 - 1);
  EXPECT_EQ(service->state, AdService::STATE_SHOWING_AD);
  EXPECT_TRUE(LogEntries("ads_removed_show_lock").empty());
  Frames(1);
  EXPECT_EQ(service->state, AdService::STATE_ENABLED);
  EXPECT_FALSE(service->ad_completed);
  EXPECT_EQ(LogEntries("ads_removed_show_lock").size(), 1u);
  EXPECT_EQ(last_ad, (std::vector<bool>{false}));

  // The reward time still pays an ad that was open long enough.
  settings().ad_reward_time = 4;
  // The lock ends this show after 5 seconds as well, but that is longer than the reward time of 4,
  // so it counts as completed.
  ASSERT_TRUE(service->ShowAd(slot));
  Frames(5 * 64);
  EXPECT_EQ(service->state, AdService::STATE_ENABLED);
  EXPECT_TRUE(service->ad_completed);
}

TEST_F(AdServiceTest, TheShowLockCountsOnlyFramesInWhichTheServiceRuns) {
  auto slot = Bind("k", "video");
  ASSERT_TRUE(service->ShowAd(slot));
  // These 640 frames would outlast the lock twice if it followed the engine's clock. It runs down
  // in the service's own steps: 256 leave one second, and 64 more end the show.
  Step(10 * 64);  // frames without the service's step
  EXPECT_EQ(service->state, AdService::STATE_SHOWING_AD);
  Frames(4 * 64);
  EXPECT_EQ(service->state, AdService::STATE_SHOWING_AD);
  Frames(64);
  EXPECT_EQ(service->state, AdService::STATE_ENABLED);
}

}  // namespace
}  // namespace Pipwick
