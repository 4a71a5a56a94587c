/*
 * Drives the Kidoz service through the ad manager against a simulated SDK. A test usually
 * configures the network and its two placements, starts the services and steps frames until the
 * simulated loads answer. It then shows an ad by placement keyword and checks the slot, the
 * service state and the debug lines. Fills, endings and outages are queued on the simulator before
 * the step that uses them, so the order of set-up and stepping matters. The last test builds the
 * service by hand to control its lifetime.
 */
#include "ads/kidoz/kidoz_wrapper.h"

#include <optional>
#include <string>
#include <vector>

#include "ads/testing/ads_fixture.h"
#include "engine/engine.h"
#include "foundation/sdk_debug.h"
#include "platform/kidoz/simulated_kidoz.h"
#include "platform/simulated_ad_plan.h"

namespace Pipwick {
namespace {

using platform::AdFill;
using platform::kidoz::SimulatedKidoz;

class KidozWrapperTest : public testing::AdsFixture {
 protected:
  static constexpr double LOAD = SimulatedKidoz::LOAD_SECONDS;

  /// Kidoz with a rewarded video at "movie_theater" and an interstitial at "start".
  void Configure(const std::string& token = "kz-token") {
    // The two key pairs differ, so a test can tell from the values alone which one the service
    // picked.
    auto& network = Network(AdService::SERVICE_KIDOZ, "Kidoz", true, true);
    network.settings->key1 = "kz-dev";
    network.settings->key2 = token;
    network.settings->key1_no_comp = "kz-dev-nc";
    network.settings->key2_no_comp = "kz-token-nc";
    Placement("movie_theater", AdService::SERVICE_KIDOZ, "kz-video", "video");
    Placement("start", AdService::SERVICE_KIDOZ, "kz-int", "interstitial");
    // With no delay before the first ad, a test can show as soon as the slots are loaded.
    settings().first_ad_delay = 0;
  }
  /// Configured, started and both slots loaded.
  KidozWrapper* StartLoaded() {
    Configure();
    StartEnabled();
    StepSeconds(LOAD);
    EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED);
    return Kidoz();
  }
  static KidozWrapper* Kidoz() {
    // The manager owns the services, so the pointer is only borrowed; it is null when no Kidoz
    // service was created.
    for (auto& s : AdServices::ad_services)
      if (auto* k = dynamic_cast<KidozWrapper*>(s.get())) return k;
    return nullptr;
  }
  static std::shared_ptr<AdData> VideoSlot() { return Slot(AdService::SERVICE_KIDOZ, "kz-video", "video"); }
  static std::shared_ptr<AdData> InterstitialSlot() { return Slot(AdService::SERVICE_KIDOZ, "kz-int", "interstitial"); }

  /// The Kidoz lines of the SDK debug log since the last call, oldest first.
  std::vector<std::string> DebugLines() {
    std::vector<std::string> lines;
    // Taking the logs empties them, lines of other services included. Tests also call this and
    // ignore the result, to drop the start-up lines before the part they check.
    for (auto& line : SDKDebug::TakeLogs())
      if (line.service_name == SDKDebug::ServiceName::Kidoz) lines.push_back(line.message);
    return lines;
  }

  /// Shows at `keyword` and runs the frames of the ad; the callback's result, absent when it never came.
  std::optional<bool> ShowAndRun(const AdLocationKeyword& keyword, int frames = 4) {
    // A refused show and a callback that did not come within `frames` both read as nullopt. The
    // default of four is enough for a plain rewarded video, which the test below sees closed after
    // three.
    std::optional<bool> result;
    if (!AdServices::ShowAd(keyword, [&](bool completed) { result = completed; })) return std::nullopt;
    Step(frames);
    return result;
  }
};

TEST_F(KidozWrapperTest, KeysFollowTheAgeFlag) {
  struct Case {
    bool over_limit;
    const char* dev_id;
    const char* token;
  };
  for (auto c : {Case{false, "kz-dev", "kz-token"}, Case{true, "kz-dev-nc", "kz-token-nc"}}) {
    // Each case needs a fresh state, else the service and the SDK record of the previous key pair
    // would still be there.
    FreshCase();
    Configure();
    // The flag is stored before the start, because the start picks the pair and hands it to the
    // SDK.
    SavedData::SetInt("age_over_kids_protection_limit", c.over_limit ? 1 : 0);
    StartEnabled();
    ASSERT_NE(Kidoz(), nullptr);
    EXPECT_EQ(Kidoz()->dev_id, c.dev_id);
    EXPECT_EQ(Kidoz()->token, c.token);
    EXPECT_EQ(SimulatedKidoz::Seen().developerId, c.dev_id) << "the SDK starts with the chosen pair";
    EXPECT_EQ(SimulatedKidoz::Seen().token, c.token);
  }
}

// The developer id stays set, so this also shows that one key of the pair is not enough. The
// service is still created and listed, but it is disabled and leaves the SDK alone.
TEST_F(KidozWrapperTest, WithoutATokenTheServiceStaysDisabled) {
  Configure("");
  StartEnabled();
  ASSERT_NE(Kidoz(), nullptr);
  EXPECT_EQ(Kidoz()->state, AdService::STATE_DISABLED);
  auto calls = SimulatedKidoz::Seen().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Init"), 0) << "the SDK is never started";
  StepSeconds(LOAD);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
}

TEST_F(KidozWrapperTest, InitAndLoadsWriteTheirDebugLines) {
  StartLoaded();
  // The video comes first because `Configure` places it first, and the simulated SDK answers in
  // the order of the requests.
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"Kidoz: Init", "Kidoz: Load video ad", "Kidoz: Load interstitial ad",
                                                    "Kidoz: Rewarded video loaded", "Kidoz: Interstitial ad loaded"}));
  EXPECT_EQ(Kidoz()->state, AdService::STATE_ENABLED);
  ASSERT_EQ(SDKDebug::activated_debug_services().size(), 1u);
  EXPECT_EQ(SDKDebug::activated_debug_services()[0], SDKDebug::ServiceName::Kidoz);
}

TEST_F(KidozWrapperTest, AWatchedRewardedVideoPaysAndItsSlotLoadsAgain) {
  StartLoaded();
  // Drops the five start-up lines, so the comparison below sees only the show.
  DebugLines();
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool) {}));
  EXPECT_EQ(Kidoz()->state, AdService::STATE_SHOWING_AD);
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_EMPTY) << "emptied when its show starts";
  Step();
  EXPECT_TRUE(engine::Engine::State().paused) << "the ad covers the game";
  // The first frame opened the ad; these two bring its start, its reward and its close, after
  // which the manager is free again.
  Step(2);
  EXPECT_TRUE(Kidoz()->ad_started);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_TRUE(AdServices::ad_completed);
  EXPECT_FALSE(engine::Engine::State().paused);
  // The closing "Load video ad" line shows that the emptied slot is requested again within the
  // same three frames, without a back-off.
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"Kidoz: Show video ad", "Kidoz: Rewarded video ad opened",
                                                    "Kidoz: Rewarded video ad started", "Kidoz: Rewarded video ad completed",
                                                    "Kidoz: Rewarded video ad closed", "Kidoz: Load video ad"}));
  StepSeconds(LOAD);
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED);
  auto calls = TrackerCalls();
  auto has = [&](const std::string& part) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("action=show&ad_network=Kidoz&ad_type=video&ad_count=1"));
  EXPECT_TRUE(has("action=finished&ad_network=Kidoz&ad_type=video"));
}

TEST_F(KidozWrapperTest, AnAdClosedEarlyPaysOnlyWhenItWasCompleted) {
  struct Case {
    const char* name;
    AdLocationKeyword keyword;
    double seconds;
    bool paid;
  };
  // A rewarded video pays by its "done" event: closed after 3 s it has not come, after 12 s it
  // has. An interstitial counts from its opening, so closing it after 1 s still pays.
  for (auto c : std::initializer_list<Case>{
           {"rewarded video closed early", AdLocation::KEYWORD_MOVIE_THEATER, 3, false},
           {"rewarded video open past the reward time", AdLocation::KEYWORD_MOVIE_THEATER, 12, true},
           {"interstitial closed early", AdLocation::KEYWORD_START, 1, true}}) {
    FreshCase();
    StartLoaded();
    platform::AdPlan plan;
    plan.ending = platform::AdPlan::Ending::ClosedEarly;
    plan.seconds = c.seconds;
    platform::AdPlans::Queue(plan);
    // Comparing the optional with a bool also proves that the callback came, since nullopt equals
    // neither true nor false. The plan's seconds need no matching frames: even the 12 s case
    // answers within four.
    EXPECT_EQ(ShowAndRun(c.keyword), c.paid) << c.name;
  }
}

TEST_F(KidozWrapperTest, NoFillAndFailedLoadsBackOff) {
  struct Case {
    AdFill fill;
    const char* line;
  };
  for (auto c : {Case{AdFill::NoFill, "Kidoz: Rewarded video no fill"}, Case{AdFill::Error, "Kidoz: Rewarded video failed to loa3"}}) {
    FreshCase();
    Configure();
    // Two bad answers are queued before the start, because the start already sends the first
    // request. The third request finds the queue empty and fills.
    SimulatedKidoz::QueueFill(SimulatedKidoz::Format::Rewarded, c.fill);
    SimulatedKidoz::QueueFill(SimulatedKidoz::Format::Rewarded, c.fill);
    StartEnabled();
    StepSeconds(LOAD);
    auto lines = DebugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    EXPECT_EQ(VideoSlot()->state, AdData::STATE_EMPTY);
    EXPECT_EQ(VideoSlot()->attempt, 1);
    const int loads = SimulatedKidoz::Seen().rewardedLoads;
    // The two steps bracket the 3 s wait: the first stops two frames short of it and must see no
    // request, the second ends one frame past it and must see exactly one.
    StepSeconds(3 - 2 * FRAME);
    EXPECT_EQ(SimulatedKidoz::Seen().rewardedLoads, loads) << "waits 3 s";
    StepSeconds(3 * FRAME);
    EXPECT_EQ(SimulatedKidoz::Seen().rewardedLoads, loads + 1);
    StepSeconds(LOAD);
    EXPECT_EQ(VideoSlot()->attempt, 2) << "the second failure";
    // The wait after the second failure is longer: this allows 6 s for it, and then the load time
    // of the third request.
    StepSeconds(6 + LOAD);
    EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED) << "then the network fills";
  }
}

TEST_F(KidozWrapperTest, AShowThatFindsNoAdEmptiesTheSlotSoItLoadsAgain) {
  StartLoaded();
  // The SDK loses its ad while the slot still reads as loaded, so only the show itself can find
  // out.
  SimulatedKidoz::ExpireAd(SimulatedKidoz::Format::Rewarded);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_EMPTY);
  EXPECT_EQ(Kidoz()->state, AdService::STATE_ENABLED);
  const int loads = SimulatedKidoz::Seen().rewardedLoads;
  // One frame is enough here: a show without an ad does not count as a failed load and so brings
  // no 3 s wait.
  Step();
  EXPECT_EQ(SimulatedKidoz::Seen().rewardedLoads, loads + 1) << "requested again at once";
  StepSeconds(LOAD);
  EXPECT_EQ(ShowAndRun(AdLocation::KEYWORD_MOVIE_THEATER), true);
}

TEST_F(KidozWrapperTest, AShowWithoutAnEndIsEndedByTheShowLock) {
  StartLoaded();
  platform::AdPlan plan;
  // The ad ends after 3 s without a close event. At 4 s there is still no answer, and by 6 s the
  // lock has given one; only its arrival is checked, not its value.
  plan.ending = platform::AdPlan::Ending::NoCloseEvent;
  plan.seconds = 3;
  platform::AdPlans::Queue(plan);
  std::optional<bool> result;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_START, [&](bool completed) { result = completed; }));
  StepSeconds(4);
  EXPECT_FALSE(result.has_value());
  StepSeconds(2);
  EXPECT_TRUE(result.has_value());
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

TEST_F(KidozWrapperTest, SdkExceptionsAreLoggedAndAnsweredFalse) {
  StartLoaded();
  SimulatedKidoz::SetUnavailable(true);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_TRUE(LogContains(std::string("Kidoz ShowAd exception: ") + SimulatedKidoz::UNAVAILABLE_MESSAGE));
  // A new, empty slot is needed to reach the SDK: a loaded one would be answered NOT_EMPTY first.
  auto empty = std::make_shared<AdData>(4, "k", "k", "video", nullptr);
  EXPECT_EQ(Kidoz()->LoadAd(empty, nullptr), AdService::LoadResult::FAILED);
  EXPECT_TRUE(LogContains(std::string("Kidoz LoadAd exception: ") + SimulatedKidoz::UNAVAILABLE_MESSAGE));
}

TEST_F(KidozWrapperTest, OnlyInterstitialsAndRewardedVideos) {
  StartLoaded();
  for (const char* type : {"panel", "banner", "interstitial_video"}) {
    auto slot = std::make_shared<AdData>(4, "k", "k", type, nullptr);
    // REFUSED differs from FAILED: the type is turned down and the slot stays empty, with no load
    // under way.
    EXPECT_EQ(Kidoz()->LoadAd(slot, nullptr), AdService::LoadResult::REFUSED) << type;
    EXPECT_EQ(slot->state, AdData::STATE_EMPTY) << type;
    EXPECT_FALSE(Kidoz()->ShowAd(slot)) << type;
  }
  EXPECT_EQ(Kidoz()->LoadAd(VideoSlot(), nullptr), AdService::LoadResult::NOT_EMPTY) << "a loaded slot is left alone";
}

TEST_F(KidozWrapperTest, AServiceThatIsGoneHearsNoSdkEvent) {
  // Built outside the manager, so that the test decides when it dies. The keys are set directly in
  // place of `SetData`, and `Init` then subscribes to the SDK.
  auto service = std::make_unique<KidozWrapper>();
  service->dev_id = "kz-dev";
  service->token = "kz-token";
  service->Init();
  auto& sdk = platform::kidoz::Sdk();
  // Proves that the handler was connected, without which the zero counts below would mean nothing.
  ASSERT_EQ(sdk.On(platform::kidoz::KidozEvent::RewardedClosed).Count(), 1u);
  DebugLines();
  service.reset();
  // Walks the events by number, which relies on the enum running from 0 to KIDOZ_EVENT_COUNT - 1
  // without gaps.
  for (int i = 0; i < platform::kidoz::KIDOZ_EVENT_COUNT; ++i) {
    auto& event = sdk.On(static_cast<platform::kidoz::KidozEvent>(i));
    EXPECT_EQ(event.Count(), 0u) << "unsubscribed: event " << i;
    event.Invoke("");  // under the sanitizer a call into the freed service would be caught
  }
  EXPECT_TRUE(DebugLines().empty()) << "no handler ran";
}

}  // namespace
}  // namespace Pipwick
