/*
 * Drives the ad manager frame by frame against scripted networks and checks which network a show
 * picks, when forced locations open, how load retries are spaced, how an unfinished show ends and
 * when rewarded ads are offered. Tests that run the manager install their networks and fill the
 * configuration before starting it, because services and slots are built when the configuration is
 * read. Waits are counted in steps of 1/64 second, which binary floating point holds exactly, so
 * durations can be compared with plain equality. The manager's state is static, so loops that set
 * it up repeatedly call `FreshCase` before each setup.
 */
#include "ads/ad_services.h"

#include "ads/testing/ads_fixture.h"
#include "ads/testing/fake_services.h"
#include "engine/random.h"

namespace Pipwick {
namespace {

using testing::TestAdBehaviour;

class AdServicesFrameTest : public testing::AdsFixture {
 protected:
  /// Seconds of frames until the network gets one more load request (at most `limit`); -1 when none came.
  double SecondsToNextRequest(const TestAdBehaviour& network, double limit = 120) {
    // Counts from the requests already made, so consecutive calls measure consecutive gaps,
    // provided no frames are stepped in between.
    const size_t before = network.load_requests.size();
    // A result of -1 has still used up the whole limit: the default 120 runs 7680 frames, and
    // timers in the manager have moved on by that much.
    for (int frames = 1; frames <= limit * 64; ++frames) {
      Step();
      if (network.load_requests.size() > before) return frames / 64.0;
    }
    return -1;
  }
  // Appends a priority list for one ad type to the configuration. Call it before the configuration
  // is read, since shows consume the manager's `ad_priorities` and not this entry.
  static void Priorities(const std::string& type, std::vector<int> networks) {
    AppConfigAdPriorities entry;
    entry.type = type;
    entry.ad_networks = std::move(networks);
    // The list is optional in the settings and has to exist before the push; a second call keeps
    // the entries of the first.
    if (!AppConfig::settings->ad_priorities) AppConfig::settings->ad_priorities.emplace();
    AppConfig::settings->ad_priorities->push_back(entry);
  }
};

// --- Network choice -----------------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, PriorityFirstThenTheFillRateDraw) {
  for (int id : {7, 17, 4}) UseTestNetwork(id);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Network(4, "Kidoz");
  // The last two arguments are fill rate and priority. The rates 1, 1 and 2 add up to 4, which is
  // the range of the draw worked out below.
  Placement("movie_theater", 7, "a", "video", 1, 2);
  Placement("movie_theater", 17, "b", "video", 1, 1);
  Placement("movie_theater", 4, "c", "video", 2, 1);
  StartEnabled();
  // By priority: 17, 4 (equal priorities keep their order), 7. The draw r = 4 n / 65536 picks 17 up to 1,
  // 4 up to 3 and 7 above; the drawn one swaps places with the first.
  struct Case {
    int lo, hi;
    std::vector<int> expected;
  };
  // The ranges stay clear of the boundaries at n = 16384 (r = 1) and n = 49152 (r = 3). In the
  // last case 7 and 17 trade places, giving 7, 4, 17; moving 7 to the front would have given 7,
  // 17, 4.
  for (const Case& c : std::initializer_list<Case>{
           {0, 16000, {17, 4, 7}}, {17000, 48000, {4, 17, 7}}, {50000, 65535, {7, 4, 17}}}) {
    // Seeded right before each selection, because the selection itself draws from the shared
    // generator.
    engine::Random::InitState(SeedWithDraw(c.lo, c.hi));
    EXPECT_EQ(Networks(AdServices::SelectLocations(AdLocation::KEYWORD_MOVIE_THEATER)), c.expected) << c.lo;
  }
}

TEST_F(AdServicesFrameTest, ZeroFillRatesLeaveThePriorityOrder) {
  UseTestNetwork(7);
  UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Placement("movie_theater", 7, "a", "video", 0, 5);
  Placement("movie_theater", 17, "b", "video", 0, 1);
  StartEnabled();
  // With a total fill rate of 0 the draw has nothing to choose, so no seed may change the order:
  // 17 with priority 1 stays ahead of 7 with priority 5.
  for (uint64_t seed : {1, 2, 3, 99}) {
    engine::Random::InitState(seed);
    EXPECT_EQ(Networks(AdServices::SelectLocations(AdLocation::KEYWORD_MOVIE_THEATER)), (std::vector<int>{17, 7}));
  }
}

TEST_F(AdServicesFrameTest, ThePriorityListSendsOneShowToEachNetworkInTurn) {
  UseTestNetwork(7);
  UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Placement("movie_theater", 17, "own", "video", 1);
  Placement("movie_theater", 7, "rv", "video", 0);  // never drawn
  // The list outranks the draw: the draw can only favour 17, yet the first show has to go to 7,
  // the head of the list.
  Priorities("video", {7, 17});
  StartEnabled();
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 7);
  EXPECT_EQ(AdServices::ad_priorities["video"], (std::vector<int>{17}));
  // Without this reload 17 would be the only loaded candidate, and a single candidate does not
  // consume the list, so the list would not be empty after the next show.
  Step();  // the used slot loads again
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 17);
  EXPECT_TRUE(AdServices::ad_priorities["video"].empty());
  Step();
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 17);  // the draw alone
}

TEST_F(AdServicesFrameTest, ASingleCandidateLeavesThePriorityListAlone) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  Priorities("video", {17, 7});
  StartEnabled();
  // The head of the list is 17, which has no placement here. The show neither waits for it nor
  // removes 7's own entry.
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 7);
  EXPECT_EQ(AdServices::ad_priorities["video"], (std::vector<int>{17, 7}));
}

TEST_F(AdServicesFrameTest, AThrowingShowFallsThroughToTheNextCandidate) {
  UseTestNetwork(7)->show_throws = true;
  auto other = UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  // Zero fill rates switch the draw off, so priority alone guarantees that the throwing network is
  // tried first.
  Placement("movie_theater", 7, "rv", "video", 0, 0);
  Placement("movie_theater", 17, "own", "video", 0, 1);
  StartEnabled();
  // The caller sees an ordinary success: the exception stays inside the manager, is logged once,
  // and 17 becomes the active service.
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(AdServices::active_service->service_id, 17);
  EXPECT_TRUE(LogContains("Failed to show ad from ad service ID: IronSource with error: show exploded"));
  EXPECT_EQ(LogEntries("ads_failed_show").size(), 1u);
  EXPECT_EQ(other->shows, (std::vector<std::string>{"own/video"}));
}

// --- The per-type switches ----------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, ASwitchedOffTypeIsNeverShown) {
  UseTestNetwork(7);
  UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Placement("movie_theater", 17, "int", "interstitial", 1, 0);  // preferred by priority and by the draw
  Placement("movie_theater", 7, "rv", "video", 0, 1);
  Placement("purchase_live", 17, "int", "interstitial");
  Placement("purchase_live", 17, "st", "static");
  Placement("tool_unlock", 7, "rv", "video");
  settings().interstitial_ads_enabled = false;
  StartEnabled();
  // Switching interstitials off has to leave this keyword without candidates, although it also has
  // a placement of type "static".
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_PURCHASE_LIVE));
  EXPECT_EQ(Networks(AdServices::SelectLocations(AdLocation::KEYWORD_PURCHASE_LIVE)), std::vector<int>{});
  ASSERT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 7);

  // The switches are changed on the live settings without reading the configuration again, so they
  // must be consulted at the time of each request.
  settings().interstitial_ads_enabled = true;
  settings().rewarded_ads_enabled = false;
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_TOOL_UNLOCK));
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 17);
}

// --- Forced-ad timers ---------------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, ForcedLocationsWaitForTheirTimers) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  for (const char* keyword : {"between_scenes", "start", "forced"}) Placement(keyword, 7, "int", "interstitial");
  Placement("movie_theater", 7, "rv", "video");
  // The first delay runs from the reading of the configuration, the second from the end of an ad,
  // and the third applies only to the "forced" keyword, which `KEYWORD_BRANCH_END` stands for.
  settings().first_ad_delay = 30;
  settings().next_ad_delay = 90;
  settings().forced_video_ad_interval = 120;
  StartManager();
  LoadConfig(1);  // read in this frame
  Step();         // loaded
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER));  // a soft location never waits
  // One frame has already passed since the reading, hence one frame less here. The timer lands on
  // exactly 0, which still blocks because it has to be below 0; the next step takes it to -1/64.
  StepSeconds(30 - 1.0 / 64);  // 30 s since the reading: the timer is at 0
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
  Step();
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END));  // also waits 120 s from the reading

  // After an ad anywhere, every forced location waits next_ad_delay from its end.
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 7);
  Step();
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_START));
  StepSeconds(89);
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_START));
  // Together with the single step after the show this makes 90 s and one frame, just enough to
  // bring a 90-second timer below 0. The 120 s since the reading have run out by now as well.
  StepSeconds(1);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END));

  // An ad at "forced" also holds "forced" back by forced_video_ad_interval from its start.
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_BRANCH_END), 7);
  Step();
  // 91 s lies between the two delays: the general 90 s are over, the 120 s of "forced" are not.
  // The further 30 s below bring the total past 121 s.
  StepSeconds(91);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END));
  StepSeconds(30);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END));
}

// Sets the timers directly and never starts the manager. "start" and "branch_start_end" depend on
// the general timer alone, while "forced" needs both timers below 0.
TEST_F(AdServicesFrameTest, TheForcedTimerChecks) {
  AdServices::forced_ads_timeout = -1;
  AdServices::forced_location_branch_end_timeout = 5;
  EXPECT_TRUE(AdServices::CanShowForcedAd("start"));
  EXPECT_TRUE(AdServices::CanShowForcedAd("branch_start_end"));
  EXPECT_FALSE(AdServices::CanShowForcedAd("forced"));
  EXPECT_FALSE(AdServices::CanShowForcedAd("movie_theater"));  // not forced at all
  AdServices::forced_location_branch_end_timeout = -1;
  EXPECT_TRUE(AdServices::CanShowForcedAd("forced"));
  AdServices::next_ad_delay = 90;
  AdServices::ResetForcedAdTimeout();
  EXPECT_EQ(AdServices::forced_ads_timeout, 90);
  // The remaining 200 s exceed the delay of 90 s, so a reset must not shorten the wait.
  AdServices::forced_ads_timeout = 200;
  AdServices::ResetForcedAdTimeout();  // only ever raises
  EXPECT_EQ(AdServices::forced_ads_timeout, 200);
  AdServices::forced_location_delay = 600;
  AdServices::ResetForcedLocationBranchEndTimeout();
  EXPECT_EQ(AdServices::forced_location_branch_end_timeout, 600);
}

// --- Preloading ---------------------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, LoadsBackOffPerAttemptAndAUsedSlotLoadsAtOnce) {
  auto network = UseTestNetwork(7);
  // The network never answers by itself, so the test decides when each load fails or succeeds.
  network->load = TestAdBehaviour::Load::Pending;
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartManager();
  LoadConfig(1);
  EXPECT_EQ(SecondsToNextRequest(*network), 1.0 / 64);  // the first preloading frame
  EXPECT_EQ(SecondsToNextRequest(*network), 13);        // no answer: failed after 10 s, then 3 s
  // Failing the load right after its request leaves out the 10 s without an answer, so only the
  // back-off remains: 6 s here and 12 s next, double the previous wait each time.
  Service(7)->SetAdFailedToLoad("rv", "video");
  EXPECT_EQ(SecondsToNextRequest(*network), 6);
  Service(7)->SetAdFailedToLoad("rv", "video");
  EXPECT_EQ(SecondsToNextRequest(*network), 12);
  Service(7)->SetAdLoaded("rv", "video");
  EXPECT_EQ(SecondsToNextRequest(*network, 30), -1);  // a loaded slot is not asked for again
  EXPECT_EQ(ShowAndClose(AdLocation::KEYWORD_MOVIE_THEATER), 7);
  Step();
  // Four requests were measured above; the fifth comes in the first frame after the show, so using
  // a slot clears the back-off its earlier failures built up.
  EXPECT_EQ(network->load_requests.size(), 5u);  // at once after the use
}

TEST_F(AdServicesFrameTest, TheAttemptLimitStopsASlot) {
  // A limit of 2 allows two requests in total, while -1 means no limit.
  for (int limit : {2, -1}) {
    FreshCase();
    auto network = UseTestNetwork(7);
    network->load = TestAdBehaviour::Load::Pending;
    Network(7, "IronSource").settings->max_rewarded_video_attempts = limit;
    Placement("movie_theater", 7, "rv", "video");
    StartManager();
    // The second frame already sends the first request, so the loop starts with one load pending.
    LoadConfig(2);
    for (int i = 0; i < 4; ++i) {
      Service(7)->SetAdFailedToLoad("rv", "video");
      // The result is ignored on purpose: once the limit is reached this just runs out its 60 s.
      // Without a limit each of the four rounds adds a request, 1 + 4 = 5.
      SecondsToNextRequest(*network, 60);
    }
    EXPECT_EQ(network->load_requests.size(), limit == 2 ? 2u : 5u) << limit;
  }
}

TEST_F(AdServicesFrameTest, AThrowingOrRefusedLoadIsRetriedUnderTheBackOff) {
  // Both kinds of failure follow the same retry schedule; only an exception leaves a log line and
  // an event entry.
  for (auto mode : {TestAdBehaviour::Load::Throw, TestAdBehaviour::Load::Refuse}) {
    FreshCase();
    auto network = UseTestNetwork(7);
    network->load = mode;
    Network(7, "IronSource");
    Placement("movie_theater", 7, "rv", "video");
    StartManager();
    LoadConfig(1);
    StepSeconds(10);
    // Requests at 0, 3 and 9 s; the next one is due at 21 s.
    EXPECT_EQ(network->load_requests.size(), 3u);
    // The attempt counter includes the first request, so it equals the number of requests made.
    EXPECT_EQ(Slot(7, "rv", "video")->attempt, 3);
    const bool threw = mode == TestAdBehaviour::Load::Throw;
    EXPECT_EQ(LogEntries("ads_failed_load").size(), threw ? 3u : 0u);
    EXPECT_EQ(LogContains("Failed to load ad from ad service ID: IronSource with error: load exploded"), threw);
  }
}

TEST_F(AdServicesFrameTest, AdsLogMarksEachSlot) {
  // The three networks cover the three marks: a pending load shows "?", a loaded slot "+" and a
  // refused load "-".
  UseTestNetwork(7)->load = TestAdBehaviour::Load::Pending;
  UseTestNetwork(17);
  UseTestNetwork(4)->load = TestAdBehaviour::Load::Refuse;
  Network(7, "IronSource");
  Network(17, "PipAds");
  Network(4, "Kidoz");
  Placement("between_scenes", 7, "int", "interstitial");
  Placement("between_scenes", 17, "own", "interstitial");
  Placement("movie_theater", 4, "kz", "video");
  Placement("movie_theater", 3, "sa", "video");  // no service: not listed
  EXPECT_EQ(AdServices::GetAdsLog(), "");
  StartEnabled();
  EXPECT_EQ(AdServices::GetAdsLog(),
            "between_scenes: IronSource interstitial (<b>?</b>)\n"
            "between_scenes: PipAds interstitial (<b><color=green>+</color></b>)\n"
            "movie_theater: Kidoz video (<b><color=red>-</color></b>)\n");
}

// --- Ending a show ------------------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, AShowEndedByTheShowLockIsNotCompleted) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartEnabled();
  std::vector<bool> results;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  // The test never closes the ad. The lock runs out after 5 s, and the two extra frames leave room
  // for the manager to notice and end the show.
  StepSeconds(5 + 2.0 / 64);
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_EQ(LogEntries("ads_removed_show_lock").size(), 1u);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(AdServicesFrameTest, TheWatchdogEndsAShowThatNeverEndsAndCallsBackOnce) {
  auto network = UseTestNetwork(7);
  network->show_lock = false;  // a network that never ends its shows
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartEnabled();
  std::vector<bool> results;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  // Half a second short of `SHOWING_STATE_TIMEOUT` the show must still be running; one more second
  // crosses the 60 s.
  StepSeconds(59.5);
  EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD);
  EXPECT_TRUE(results.empty());
  StepSeconds(1);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_EQ(AdServices::active_service, nullptr);
  EXPECT_EQ(LogEntries("ads_shown").size(), 1u);
  // Further frames must not run the callback again, since a show reports its end exactly once.
  StepSeconds(10);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServicesFrameTest, TurningAdsOffDuringAShowStillCallsBack) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartEnabled();
  int calls = 0;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) {
    EXPECT_FALSE(ok);
    ++calls;
  }));
  // Changes the state behind the running show's back. The callback is still pending and has to be
  // delivered with false, or the caller would wait forever.
  AdServices::state = AdServices::STATE_DISABLED;  // the hub's switches
  Step(3);
  EXPECT_EQ(calls, 1);
}

// --- The rewarded-ads switch --------------------------------------------------------------------------

TEST_F(AdServicesFrameTest, RewardedAdsAreOfferedOnlyWhenTheyCanBeShown) {
  struct Case {
    const char* name;
    bool sdk_starts, rewarded_on, hub_off, read;
    bool expected;
  };
  // The first row meets every condition, and each later row breaks a single one, so a failure
  // names the condition that was ignored.
  for (const Case& c : std::initializer_list<Case>{{"started", true, true, false, true, true},
                                                   {"no network started", false, true, false, true, false},
                                                   {"switched off", true, false, false, true, false},
                                                   {"switched off by the hub", true, true, true, true, false},
                                                   {"configuration not read yet", true, true, false, false, false}}) {
    FreshCase();
    UseTestNetwork(7)->start = c.sdk_starts;
    Network(7, "IronSource");
    Placement("movie_theater", 7, "rv", "video");
    settings().rewarded_ads_enabled = c.rewarded_on;
    testing::ProvideFake<IGamesHub, testing::FakeGamesHub>()->rewarded_ads_off = c.hub_off;
    StartManager();
    // Without this call the manager has been started but has read no configuration, so no service
    // exists that could have started.
    if (c.read) LoadConfig(2);
    EXPECT_EQ(AdServices::RewardedAdsEnabled(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace Pipwick
