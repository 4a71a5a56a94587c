/*
 * Drives the mediation service through the ad manager against a simulated SDK and checks what
 * comes out at the far end: slot states, callback answers, tracker calls and the calls the SDK
 * saw. Most tests follow one path: saved data, settings or SDK answers are prepared, the manager
 * is started, an ad plan is queued, a show is asked for, and frames are stepped until the result
 * is due. The order matters, because keys, privacy flags and first loads are settled during the
 * start, and a plan has to be queued before the show it shapes. Two tests build the service on
 * their own, without the manager.
 */
#include "ads/iron_source_wrapper.h"

#include "ads/testing/ad_analytics_fixture.h"
#include "foundation/saved_data.h"
#include "platform/full_screen_activity.h"
#include "platform/ironsource/simulated_iron_source.h"
#include "platform/simulated_ad_plan.h"

namespace Pipwick {
namespace {

using platform::AdPlan;
using platform::AdPlans;
using platform::FullScreenActivity;
using platform::ironsource::SimulatedIronSource;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The SDK root's pause forwarding, for a fixture without the root.
class PauseForwarder : public engine::Component {
 public:
  // This is how the pause around a full-screen ad gets to the service and on to the SDK; the first
  // test expects the SDK to have seen true, then false.
  void OnApplicationPause(bool paused) override { AdServices::OnApllicationPause(paused); }
};

// The ad manager with the mediation network as its only network, on the simulated SDK.
class IronSourceWrapperTest : public testing::AdAnalyticsFixture {
 protected:
  // The network comes before its placements, and both come before any start. The key for older
  // users differs from the children's key the privacy tests expect ("IronSource-key"), so those
  // tests can tell which one was picked.
  void SetUp() override {
    AdAnalyticsFixture::SetUp();
    StartAnalytics();
    engine::GameObject::Create("Pause")->AddComponent<PauseForwarder>();
    auto& network = Network(AdService::SERVICE_IRONSOURCE, "IronSource", true, true);
    network.settings->key1_no_comp = "IronSource-adult-key";
    Placement("movie_theater", AdService::SERVICE_IRONSOURCE, "DefaultRewardedVideo", "video");
    Placement("branch_start_end", AdService::SERVICE_IRONSOURCE, "DefaultInterstitial", "interstitial");
  }
  // Starts the manager and lets the first loads answer.
  void Start() {
    StartEnabled();
    // Tests that need the moment before the loads answer call StartEnabled themselves and step
    // only a few frames.
    StepSeconds(1.5);
  }
  // Searches the manager's list by dynamic type and gives null if the manager holds no such
  // service, so a test asserts the result first where that is in question.
  static IronSourceWrapper* Wrapper() {
    for (auto& s : AdServices::ad_services)
      if (auto* w = dynamic_cast<IronSourceWrapper*>(s.get())) return w;
    return nullptr;
  }
  static SimulatedIronSource& Sdk() { return SimulatedIronSource::Get(); }
  // The impression record is early unless a test says otherwise, so the one-second fallback plays
  // no part in tests that are about something else.
  static AdPlan Plan(AdPlan::Ending ending, double seconds, AdPlan::Impression impression = AdPlan::Impression::Early) {
    AdPlan plan;
    plan.ending = ending;
    plan.seconds = seconds;
    plan.impression = impression;
    return plan;
  }
  // The ad that a show started comes up at the end of the next frame and plays out under its activity;
  // the first frame after it carries the time away.
  void PlayAd() {
    Step(1);
    // A fatal assertion in a helper leaves only the helper: after a failure here the calling test
    // still runs on to its own checks.
    ASSERT_TRUE(FullScreenActivity::IsOpen());
    FullScreenActivity::RunUntilClosed();
    // The length of the ad is added to this one frame, so timers see the whole absence at once. It
    // is also the first frame after the close, which the tests that count frames have to include.
    Step(1, FRAME + FullScreenActivity::TakeTimeAway());
  }
  // Shows at `location` and records the callback's answers.
  bool Show(const AdLocationKeyword& location) {
    // Each answer is appended, so an empty list means "not answered yet" and a second entry would
    // reveal a callback that ran twice.
    return AdServices::ShowAd(location, [this](bool success) { results.push_back(success); });
  }
  // The closing "&" keeps an action from matching a longer one that starts with the same letters.
  // It also means that the action must not be the last parameter of the URL.
  std::vector<std::string> TrackerActions(const std::string& action) {
    std::vector<std::string> out;
    for (auto& url : TrackerCalls())
      if (url.find("action=" + action + "&") != std::string::npos) out.push_back(url);
    return out;
  }
  static int TotalFinished() { return SavedData::GetInt("total_ads_finished", 0); }

  std::vector<bool> results;
};

TEST_F(IronSourceWrapperTest, AWatchedRewardedVideoPaysThroughManagerServiceAndSdk) {
  Start();
  ASSERT_NE(Wrapper(), nullptr);
  ASSERT_EQ(Slot(7, "DefaultRewardedVideo", "video")->state, AdData::STATE_LOADED);
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD);
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Show video ad"));
  PlayAd();

  // The reward came with the ad, so the answer is there on the first frame after the close,
  // without further waiting.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(AdServices::ad_completed);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  // The SDK is given the keyword of the location as its placement, not the slot's name
  // "DefaultRewardedVideo".
  EXPECT_EQ(Sdk().Seen().shownPlacements, std::vector<std::string>{"movie_theater"});
  EXPECT_EQ(Sdk().Seen().pauses, (std::vector<bool>{true, false})) << "the pause reached the SDK";
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event video ad gave reward"));
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event video ad gave reward in update: True"));
  EXPECT_EQ(TrackerActions("finished").size(), 1u);
  // Two more seconds give a second callback the chance to show up and the emptied slot the time to
  // load again.
  StepSeconds(2);
  EXPECT_EQ(results.size(), 1u) << "the callback ran once";
  EXPECT_EQ(TotalFinished(), 1);
  EXPECT_EQ(Slot(7, "DefaultRewardedVideo", "video")->state, AdData::STATE_LOADED) << "loaded again";
}

TEST_F(IronSourceWrapperTest, ARewardedVideoClosedEarlyPaysNothing) {
  Start();
  // Three seconds keep the ad short, so that its open time alone does not make it count as
  // watched.
  AdPlans::Queue(Plan(AdPlan::Ending::ClosedEarly, 3));
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  PlayAd();
  EXPECT_TRUE(results.empty()) << "the service waits for a reward";
  // PlayAd already ran the first frame after the close; these four make it five, the frame on
  // which the wait is given up.
  Step(4);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(AdServices::ad_completed);
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event video ad gave reward in update: False"));
}

TEST_F(IronSourceWrapperTest, TheRewardIsAwaitedForFourFramesAfterTheClose) {
  Start();
  // A short ad, so the reward time does not decide: the reward two frames after the close pays on that
  // frame.
  AdPlan late = Plan(AdPlan::Ending::Watched, 5);
  late.reward = AdPlan::Reward::AfterClose;
  late.reward_delay_frames = 2;
  AdPlans::Queue(late);
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  PlayAd();
  // The frame inside PlayAd and this one pass without an answer; the reward is paid on the next.
  Step(1);
  EXPECT_TRUE(results.empty());
  Step(1);
  EXPECT_EQ(results, std::vector<bool>{true});

  // A reward that never comes: the show ends on the fifth frame after the close, unpaid.
  StepSeconds(2);
  AdPlan never = Plan(AdPlan::Ending::Watched, 5);
  never.reward = AdPlan::Reward::Never;
  AdPlans::Queue(never);
  // The paid answer of the first half has to go, or the list could not be empty below.
  results.clear();
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  PlayAd();
  // With the frame inside PlayAd this is the fourth after the close, and the service still waits.
  // The single step that follows is the fifth and ends the show unpaid.
  Step(3);
  EXPECT_TRUE(results.empty());
  Step(1);
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(IronSourceWrapperTest, AnAdOpenLongerThanTheRewardTimeCountsAsCompleted) {
  Start();
  // Twelve seconds are past the reward time, while the five seconds of the test above are not.
  // Both get no reward event and wait the same five frames, yet only this one is paid.
  AdPlan long_without_reward = Plan(AdPlan::Ending::Watched, 12);
  long_without_reward.reward = AdPlan::Reward::Never;
  AdPlans::Queue(long_without_reward);
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  PlayAd();
  Step(4);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(IronSourceWrapperTest, EveryShowIsTrackedOnceWhenItsImpressionDataComesEarlyLateOrNever) {
  Start();
  // `with_record` says that the show is tracked with the SDK's record, `fallback` that it is
  // tracked without one. Exactly one of them holds in each row, which is what "tracked once" means
  // here.
  struct Case {
    AdPlan::Impression impression;
    bool with_record;
    bool fallback;
  };
  int shows = 0;
  for (auto [impression, with_record, fallback] : std::initializer_list<Case>{
           {AdPlan::Impression::Early, true, false},
           {AdPlan::Impression::Late, false, true},
           {AdPlan::Impression::Never, false, true}}) {
    // Empties the Firebase and Singular events, so their counts below are per show. The tracker
    // calls and the saved total keep growing and are compared with `shows`.
    ClearAnalytics();
    AdPlan plan = Plan(AdPlan::Ending::Watched, 15, impression);
    plan.impression_delay = 2;  // after the one-second fallback
    AdPlans::Queue(plan);
    std::string fallbackLine = "IronSource Mediation: tracking shown ad without additional impression data";
    int fallbacks = DebugCount(fallbackLine);
    ASSERT_TRUE(Show(AdLocation::KEYWORD_BRANCH_START_END)) << int(impression);
    PlayAd();
    // Four seconds cover both the fallback after one second and the late record after two, so a
    // second tracking of the same show would be seen.
    StepSeconds(4);
    ++shows;
    EXPECT_EQ(TrackerActions("show").size(), static_cast<size_t>(shows)) << int(impression);
    EXPECT_EQ(TotalFinished(), shows) << int(impression);
    EXPECT_EQ(Count(FirebaseNames(), "ad_finished"), 1) << int(impression);
    // A late record makes no impression event, because the show has already been tracked without
    // it.
    EXPECT_EQ(Count(FirebaseNames(), "ad_impression"), with_record ? 1 : 0) << int(impression);
    EXPECT_EQ(DebugCount(fallbackLine) - fallbacks, fallback ? 1 : 0) << int(impression);
    // Revenue does not depend on how the show was tracked: the early and the late record each
    // report it once, and only a show without a record reports none.
    EXPECT_EQ(Count(SingularNames(), "ad_revenue"), impression == AdPlan::Impression::Never ? 0 : 1) << int(impression);
    // Next forced ad: past the manager's delay between forced ads.
    StepSeconds(AdServices::next_ad_delay + 1);
  }
  EXPECT_EQ(AdServices::interstitials_shown, 3);
}

TEST_F(IronSourceWrapperTest, TheImpressionRecordCarriesTheRevenue) {
  Start();
  AdPlan plan = Plan(AdPlan::Ending::Watched, 15);
  // Revenue and network are set to values of the test's own, so the checks below prove that they
  // came from the record and not from a constant.
  plan.revenue = 0.03;
  plan.ad_network = "AdMob";
  AdPlans::Queue(plan);
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  PlayAd();
  auto* impression = FirebaseEvent("ad_impression");
  ASSERT_NE(impression, nullptr);
  // Firebase is given "ironSource" and Singular "IronSource". The two spellings are checked
  // separately and must not be merged.
  EXPECT_EQ(Text(impression->Find("ad_platform")), "ironSource");
  EXPECT_EQ(Text(impression->Find("ad_source")), "AdMob");
  EXPECT_EQ(Text(impression->Find("ad_format")), "rewarded_video");
  EXPECT_DOUBLE_EQ(Number(impression->Find("value")), 0.03);
  ASSERT_EQ(Count(SingularNames(), "ad_revenue"), 1);
  for (auto& e : platform::SingularSimulator::Events()) {
    if (e.name != "ad_revenue") continue;
    EXPECT_EQ(e.attributes.at("ad_platform"), "IronSource");
    EXPECT_EQ(e.attributes.at("currency"), "USD");
    // The revenue travels as text, and the exact comparison holds only if that text parses back to
    // the same double.
    EXPECT_EQ(std::stod(e.attributes.at("revenue")), 0.03);
    EXPECT_EQ(e.attributes.at("network_name"), "AdMob");
    EXPECT_EQ(e.attributes.at("placement_name"), "movie_theater");
    EXPECT_EQ(e.attributes.at("ad_type"), "rewarded_video");
  }
  bool logged = false;
  // Looks for a message that starts with this text (found at position 0); the fields after the
  // brace are left open.
  for (auto& entry : SDKDebug::LogQueue())
    logged |= entry.message.rfind("IronSource Mediation: ImpressionSuccessEvent: _impression_data=IronSourceImpressionData{", 0) == 0;
  EXPECT_TRUE(logged);
}

// The thirteen pairs in the order in which the SDK must receive them: the comparison is between
// vectors, so a changed order fails as much as a changed value. Pangle takes "1" or "0" where the
// others take "true" or "false".
const Pairs CHILD = {{"do_not_sell", "true"}, {"is_child_directed", "true"}, {"is_deviceid_optout", "true"},
                     {"AdColony_COPPA", "true"}, {"AppLovin_AgeRestrictedUser", "true"}, {"AdMob_TFCD", "true"},
                     {"AdMob_TFUA", "true"}, {"Pangle_COPPA", "1"}, {"EngineAds_coppa", "true"},
                     {"Vungle_coppa", "true"}, {"InMobi_AgeRestricted", "true"}, {"Chartboost_Coppa", "true"},
                     {"META_Mixed_Audience", "true"}};
// Eleven of the thirteen values differ from the child's. "do_not_sell" and "META_Mixed_Audience"
// stay true for every user.
const Pairs ADULT = {{"do_not_sell", "true"}, {"is_child_directed", "false"}, {"is_deviceid_optout", "false"},
                     {"AdColony_COPPA", "false"}, {"AppLovin_AgeRestrictedUser", "false"}, {"AdMob_TFCD", "false"},
                     {"AdMob_TFUA", "false"}, {"Pangle_COPPA", "0"}, {"EngineAds_coppa", "false"},
                     {"Vungle_coppa", "false"}, {"InMobi_AgeRestricted", "false"}, {"Chartboost_Coppa", "false"},
                     {"META_Mixed_Audience", "false"}};
Pairs AdultWithoutConsent() {
  Pairs pairs = ADULT;
  // The index counts into ADULT, so it has to follow if a pair is added or moved before it.
  pairs[2].second = "true";  // is_deviceid_optout
  return pairs;
}

// One kind of user and what the SDK must be told about them. A flag of -1 leaves nothing saved,
// which is a different start from a saved 0.
struct PrivacyCase {
  const char* name;
  int over;     // saved age flag, -1: none
  int consent;  // saved consent, -1: none
  bool sdk_consent;
  Pairs meta;
  const char* key;
};

class IronSourcePrivacyTest : public IronSourceWrapperTest, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(IronSourcePrivacyTest, TheConsentAndThePrivacyMetadataGoToTheSdkInOrderBeforeTheStart) {
  const PrivacyCase& c = GetParam();
  // Saved before the start, because consent, metadata and key are already with the SDK when Start
  // returns.
  if (c.over >= 0) SavedData::SetInt(AdServices::KEY_AGE_OVER_KIDS_PROTECTION_LIMIT, c.over);
  if (c.consent >= 0) SavedData::SetInt(AdServices::KEY_GAVE_CONSENT_TO_COLLECT_DATA, c.consent);
  Start();
  const auto& seen = Sdk().Seen();
  EXPECT_EQ(seen.consent, c.sdk_consent);
  EXPECT_EQ(seen.metaData, c.meta);
  EXPECT_EQ(seen.appKey, c.key);
  // Guards the indexing below: one consent, thirteen metadata pairs, one segment, the init and the
  // validation make 17 calls, at indexes 0 to 16.
  ASSERT_GE(seen.calls.size(), 17u);
  EXPECT_EQ(seen.calls[0], "SetConsent");
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(seen.calls[i], "SetMetaData") << i;
  EXPECT_EQ(seen.calls[14], "SetSegment");
  EXPECT_EQ(seen.calls[15], "Init");
  EXPECT_EQ(seen.calls[16], "ValidateIntegration");
  EXPECT_TRUE(DebugLogged(std::string("IronSource Mediation: Initialized with app key: ") + c.key));
  EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED);
}

// The first row is the telling one: consent is saved as given, but without a known age the user is
// treated as a child and the SDK is told false. The name of a row becomes part of the test's name,
// so it has to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Users, IronSourcePrivacyTest,
    ::testing::Values(PrivacyCase{"ChildWithSavedConsent", -1, 1, false, CHILD, "IronSource-key"},
                      PrivacyCase{"Child", 0, 0, false, CHILD, "IronSource-key"},
                      PrivacyCase{"ConsentingAdult", 1, 1, true, ADULT, "IronSource-adult-key"},
                      PrivacyCase{"AdultWithoutConsent", 1, 0, false, AdultWithoutConsent(), "IronSource-adult-key"}),
    [](const ::testing::TestParamInfo<PrivacyCase>& info) { return std::string(info.param.name); });

TEST_F(IronSourceWrapperTest, TheSegmentTellsWhenTheUserWasFirstSeen) {
  // The fraction shows that the time is cut to whole seconds and not rounded: .75 would otherwise
  // end in 401 instead of 400.
  SavedData::first_launch_timestamp = 1773482400.75;
  Start();
  ASSERT_TRUE(Sdk().Seen().segment.has_value());
  EXPECT_EQ(Sdk().Seen().segment->userCreationDate, 1773482400);
  EXPECT_EQ(Sdk().Seen().segment->customs, (Pairs{{"newUser", SavedData::first_run ? "1" : "0"}}));
  // Pins the value that the line above only mirrors: in this run "newUser" has to be "1".
  EXPECT_TRUE(SavedData::first_run);
  EXPECT_TRUE(DebugLogged("IronSource Mediation: user's segment is 'Default'"));
}

TEST_F(IronSourceWrapperTest, WithoutAnAppKeyTheServiceStaysDisabled) {
  // No age is saved, so the children's key is the one picked. Emptying it is enough, although the
  // key for older users is still set.
  AppConfig::ad_networks.back().settings->key1 = "";
  Start();
  ASSERT_NE(Wrapper(), nullptr);
  EXPECT_EQ(Wrapper()->state, AdService::STATE_DISABLED);
  EXPECT_EQ(Sdk().Seen().initCalls, 0);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
}

TEST_F(IronSourceWrapperTest, AVideoSlotIsLoadedAtOnceWhileTheSdkHoldsAVideo) {
  Start();
  // Counted after the start, so the first load is not mistaken for a new request.
  int loads = Sdk().Seen().rewardedVideoLoads;
  auto slot = Slot(7, "DefaultRewardedVideo", "video");
  Wrapper()->SetAdEmpty("", "video");  // dropped by the service while the SDK still holds the video
  ASSERT_EQ(slot->state, AdData::STATE_EMPTY);
  Step(1);
  EXPECT_EQ(slot->state, AdData::STATE_LOADED);
  EXPECT_EQ(Sdk().Seen().rewardedVideoLoads, loads) << "no request";
  // A real request would have started the load time-out; a slot that is filled from the SDK's
  // stock must not leave one running.
  EXPECT_LT(slot->preload_timeout, 1) << "no load time-out started";
}

TEST_F(IronSourceWrapperTest, NoFillFailsTheSlotAndBacksOff) {
  // Queued before the start, so that it answers the first interstitial load; the retry finds the
  // queue used up and is filled.
  Sdk().QueueFill(SimulatedIronSource::Format::Interstitial, false);
  Start();
  auto slot = Slot(7, "DefaultInterstitial", "interstitial");
  EXPECT_EQ(slot->state, AdData::STATE_EMPTY);
  EXPECT_EQ(slot->attempt, 1);
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event failed to load interstitial ad "));
  // Three seconds of back-off after the first failure, then the same 1.5 seconds that Start allows
  // for a load to answer.
  StepSeconds(3 + 1.5);
  EXPECT_EQ(slot->state, AdData::STATE_LOADED) << "asked again after 3 s";
}

TEST_F(IronSourceWrapperTest, AShowWithoutAReadyAdEmptiesTheSlotAndStartsNothing) {
  // With answers 30 seconds away the slot's request is still open when the test steps in, so
  // nothing but the forced state below can make it look loaded.
  Sdk().SetLoadDelay(30);
  StartEnabled();
  Step(2);
  auto slot = Slot(7, "DefaultInterstitial", "interstitial");
  Wrapper()->SetAdLoaded("", "interstitial");  // the slot says loaded, the SDK has nothing
  EXPECT_FALSE(Show(AdLocation::KEYWORD_BRANCH_START_END));
  // Emptying the slot lets the manager ask for a new ad; left as loaded, it would be offered again
  // with nothing behind it.
  EXPECT_EQ(slot->state, AdData::STATE_EMPTY);
  EXPECT_TRUE(Sdk().Seen().shownPlacements.empty());
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(IronSourceWrapperTest, AShowTheSdkCannotDisplayEndsUnpaidAndCountsAsAFailedLoad) {
  Start();
  AdPlans::Queue(Plan(AdPlan::Ending::FailedToShow, 0));
  // Taken before the show, so the difference below is only the request that follows the failed
  // show.
  int loads = Sdk().Seen().rewardedVideoLoads;
  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));
  Step(2);
  EXPECT_FALSE(FullScreenActivity::IsOpen());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event failed to show video ad"));
  EXPECT_EQ(Sdk().Seen().rewardedVideoLoads, loads + 1) << "the used slot is requested again";
}

TEST_F(IronSourceWrapperTest, AWatchedInterstitialEndsAtItsCloseAndIsLoadedAgain) {
  Start();
  AdPlan plan = Plan(AdPlan::Ending::Watched, 6);
  plan.click = true;
  AdPlans::Queue(plan);
  ASSERT_TRUE(Show(AdLocation::KEYWORD_BRANCH_START_END));
  PlayAd();
  // An interstitial has no reward to wait for: the answer is there on the first frame after the
  // close, where an unrewarded video needs four more.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event interstitial ad opened"));
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event interstitial ad shown successfully"));
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event interstitial ad clicked"));
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Event interstitial ad closed"));
  EXPECT_EQ(TrackerActions("click").size(), 1u);
  EXPECT_EQ(TrackerActions("finished").size(), 1u);
  StepSeconds(1.5);
  EXPECT_EQ(Slot(7, "DefaultInterstitial", "interstitial")->state, AdData::STATE_LOADED);
}

TEST_F(IronSourceWrapperTest, AServiceThatIsGoneHearsNoSdkEventAndItsShowTrackingEnds) {
  // Built outside the manager, which is never started here, so this is the only subscriber and the
  // count of 1 below is exact.
  auto service = std::make_unique<IronSourceWrapper>();
  service->APP_KEY = "key";
  service->Init();
  // Leaves a routine asleep that outlives the service, which is the case the test is about.
  service->TrackAdShow(AdData::TYPE_VIDEO);  // waits a second for an impression record
  auto& events = platform::ironsource::IronSource::Events();
  ASSERT_EQ(events.onRewardedVideoAdClosed.Count(), 1u);
  service.reset();
  EXPECT_EQ(events.onRewardedVideoAdClosed.Count(), 0u);
  events.onRewardedVideoAdClosed.Invoke();  // under the sanitizer a call into the freed service would be caught
  StepSeconds(2);  // the routine wakes and finds its service gone
  EXPECT_FALSE(DebugLogged("IronSource Mediation: tracking shown ad without additional impression data"));
  EXPECT_FALSE(DebugLogged("IronSource Mediation: Event video ad closed"));
}

// Adds the banner slot in a fixture of its own, so the tests above run without one and its refused
// loads do not disturb them.
class IronSourceBannerTest : public IronSourceWrapperTest {
 protected:
  void SetUp() override {
    IronSourceWrapperTest::SetUp();
    Placement("scene_banner", AdService::SERVICE_IRONSOURCE, "DefaultBanner", "banner");
  }
};

TEST_F(IronSourceBannerTest, ABannerRequestWithoutPreferencesCountsOneFailedAttemptPerRefusal) {
  StartEnabled();  // its last frame is the first preloading one: the banner is refused
  auto slot = Slot(7, "DefaultBanner", "banner");
  EXPECT_EQ(slot->state, AdData::STATE_EMPTY);
  EXPECT_EQ(slot->attempt, 1) << "one refusal, one failed attempt";
  // The back-off doubles with each refusal: 3 seconds after the first, 6 after the second, 12
  // after the third. Stepping exactly the current time-out brings the next attempt, and a refusal
  // counted twice would show in both numbers.
  EXPECT_DOUBLE_EQ(slot->preload_timeout, 3);
  StepSeconds(3);
  EXPECT_EQ(slot->attempt, 2);
  EXPECT_DOUBLE_EQ(slot->preload_timeout, 6);
  StepSeconds(6);
  EXPECT_EQ(slot->attempt, 3);
  EXPECT_DOUBLE_EQ(slot->preload_timeout, 12);
  EXPECT_EQ(Sdk().Seen().bannerLoads, 0);
}

TEST_F(IronSourceBannerTest, ABannerLoadsHiddenAndItsShowNeverReportsThePreviousResult) {
  AdPreferences preferences;
  // Set before the start, because a banner request without preferences is refused, as the test
  // above shows.
  preferences.set_banner_size(AdPreferences::BannerSize::SMART);
  preferences.set_banner_position(AdPreferences::BannerPosition::BOTTOM);
  AdServices::SetAdLoadPreferences(preferences);
  Start();
  EXPECT_EQ(Sdk().Seen().bannerSize, platform::ironsource::BannerSize::SMART);
  EXPECT_EQ(Sdk().Seen().bannerPosition, platform::ironsource::BannerPosition::BOTTOM);
  EXPECT_FALSE(Sdk().IsBannerVisible()) << "hidden until shown";
  ASSERT_EQ(Slot(7, "DefaultBanner", "banner")->state, AdData::STATE_LOADED);

  ASSERT_TRUE(Show(AdLocation::KEYWORD_MOVIE_THEATER));  // a paid rewarded video first
  PlayAd();
  ASSERT_EQ(results, std::vector<bool>{true});
  results.clear();
  ASSERT_TRUE(Show(AdLocation::KEYWORD_SCENE_BANNER));
  EXPECT_TRUE(Sdk().IsBannerVisible());
  Step(1);
  // The video before it left a paid result behind. The banner has to answer false on its own and
  // clear `ad_completed`, or it would hand out a second reward.
  EXPECT_EQ(results, std::vector<bool>{false}) << "a banner is not a paid ad";
  EXPECT_FALSE(AdServices::ad_completed);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  // Read after the banner came up; the two seconds that follow are longer than the one-second
  // fallback, so a banner tracked as a full-screen show by either path would raise the total.
  int shows = TotalFinished();
  StepSeconds(2);
  EXPECT_EQ(TotalFinished(), shows) << "the banner's impression record is not a full-screen show";

  AdServices::HideBannerAd();
  EXPECT_FALSE(Sdk().IsBannerVisible());
  EXPECT_TRUE(DebugLogged("IronSource Mediation: Hide banner ad"));
}

TEST_F(IronSourceBannerTest, BannerPreferencesMapToTheSdkSizes) {
  struct Case {
    AdPreferences::BannerSize size;
    platform::ironsource::BannerSize sdk;
  };
  for (auto [size, sdk] : std::initializer_list<Case>{{AdPreferences::BannerSize::SMALL, platform::ironsource::BannerSize::BANNER},
                                                      {AdPreferences::BannerSize::LARGE, platform::ironsource::BannerSize::LARGE}}) {
    // A new service for each size, with neither SetData nor Init: mapping the preferences and
    // marking the slot as loading need no started SDK. The SMART size is covered by the test
    // above.
    IronSourceWrapper wrapper;
    auto slot = std::make_shared<AdData>(7, "b", "", "banner", nullptr);
    AdPreferences preferences;
    preferences.set_banner_size(size);
    preferences.set_banner_position(AdPreferences::BannerPosition::TOP);
    EXPECT_EQ(wrapper.LoadAd(slot, &preferences), AdService::LoadResult::REQUESTED);
    EXPECT_EQ(slot->state, AdData::STATE_LOADING);
    EXPECT_EQ(Sdk().Seen().bannerSize, sdk);
    EXPECT_EQ(Sdk().Seen().bannerPosition, platform::ironsource::BannerPosition::TOP);
  }
}

}  // namespace
}  // namespace Pipwick
