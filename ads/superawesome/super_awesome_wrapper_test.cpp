/*
 * Tests the SuperAwesome service through the ad manager against a simulated SDK that records the
 * calls it gets. Most tests configure one video slot and one interstitial slot, start the manager,
 * step past the simulated load time and then show an ad whose course is queued beforehand as an
 * `AdPlan`. Results are read from the slots' states, the show's callback, the debug lines and the
 * simulator's record. Tests that loop over cases call `FreshCase` first, so that nothing carries
 * over from the case before.
 */
#include "ads/superawesome/super_awesome_wrapper.h"

#include <optional>
#include <string>
#include <vector>

#include "ads/testing/ads_fixture.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "foundation/sdk_debug.h"
#include "platform/simulated_ad_plan.h"
#include "platform/superawesome/simulated_super_awesome.h"

namespace Pipwick {
namespace {

using platform::AdFill;
using Sim = platform::superawesome::SimulatedSuperAwesome;

class SuperAwesomeWrapperTest : public testing::AdsFixture {
 protected:
  static constexpr double LOAD = Sim::LOAD_SECONDS;

  /// SuperAwesome with a rewarded video at "movie_theater" and an interstitial at "start".
  void Configure(const std::string& video_key = "11", const std::string& app_key = "sa-app") {
    auto& network = Network(AdService::SERVICE_SUPER_AWESOME, "SuperAwesome", true, true);
    network.settings->key1 = app_key;
    // Differs from `key1`, so a test can see which of the two the age flag picked. The video's
    // second placement key, 77, serves the same purpose.
    network.settings->key1_no_comp = app_key + "-nc";
    Placement("movie_theater", AdService::SERVICE_SUPER_AWESOME, video_key, "video").key_no_comp = "77";
    Placement("start", AdService::SERVICE_SUPER_AWESOME, "21", "interstitial");
    settings().first_ad_delay = 0;
  }
  SuperAwesomeWrapper* StartLoaded() {
    Configure();
    StartEnabled();
    StepSeconds(LOAD);
    EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED);
    return SuperAwesome();
  }
  // Null when the manager holds no such service. The manager owns the result, so it is looked up
  // again after a restart instead of being kept.
  static SuperAwesomeWrapper* SuperAwesome() {
    for (auto& s : AdServices::ad_services)
      if (auto* w = dynamic_cast<SuperAwesomeWrapper*>(s.get())) return w;
    return nullptr;
  }
  static std::shared_ptr<AdData> VideoSlot(const std::string& key = "11") {
    return Slot(AdService::SERVICE_SUPER_AWESOME, key, "video");
  }
  static std::shared_ptr<AdData> InterstitialSlot() { return Slot(AdService::SERVICE_SUPER_AWESOME, "21", "interstitial"); }

  std::vector<std::string> DebugLines() {
    std::vector<std::string> lines;
    // `TakeLogs` hands the lines over and removes them, those of other services included. A bare
    // `DebugLines()` call therefore throws away what was logged so far, and the next call sees
    // just the newer lines.
    for (auto& line : SDKDebug::TakeLogs())
      if (line.service_name == SDKDebug::ServiceName::SuperAwesome) lines.push_back(line.message);
    return lines;
  }
  // No value means that the show was refused or that its callback did not come within `frames`;
  // otherwise the value is what the callback reported. The callback writes to a local variable, so
  // `frames` must cover the whole ad.
  std::optional<bool> ShowAndRun(const AdLocationKeyword& keyword, int frames = 4) {
    std::optional<bool> result;
    if (!AdServices::ShowAd(keyword, [&](bool completed) { result = completed; })) return std::nullopt;
    Step(frames);
    return result;
  }
};

TEST_F(SuperAwesomeWrapperTest, InitConfiguresBothFormats) {
  struct Case {
    bool skippable;
    Sim::CloseButton button;
  };
  for (auto c : {Case{false, Sim::CloseButton::Disabled}, Case{true, Sim::CloseButton::EnabledWithWarning}}) {
    FreshCase();
    Configure();
    settings().super_awesome_skipable_ads = c.skippable;
    StartEnabled();
    ASSERT_NE(SuperAwesome(), nullptr);
    EXPECT_EQ(SuperAwesome()->state, AdService::STATE_ENABLED);
    auto seen = Sim::Seen();
    EXPECT_TRUE(seen.initialized && seen.loggingEnabled);
    for (const auto* format : {&seen.interstitials, &seen.videos}) {
      EXPECT_TRUE(format->production);
      EXPECT_FALSE(format->testMode);
      EXPECT_EQ(format->orientation, Sim::Orientation::Landscape);
      EXPECT_TRUE(format->hasCallback);
    }
    // The flag in the settings decides the video's close button; the checks in the loop above are
    // the same for both cases.
    EXPECT_EQ(seen.videoCloseButton, c.button) << c.skippable;
  }
}

TEST_F(SuperAwesomeWrapperTest, TheAppKeyFollowsTheAgeFlagAndOnlySwitchesTheServiceOn) {
  struct Case {
    bool over_limit;
    const char* app_key;
    int loaded_id;
  };
  for (auto c : {Case{false, "sa-app", 11}, Case{true, "sa-app-nc", 77}}) {
    FreshCase();
    Configure();
    // Saved before the start, because the flag picks the app key while the service is being given
    // its data.
    SavedData::SetInt("age_over_kids_protection_limit", c.over_limit ? 1 : 0);
    StartEnabled();
    EXPECT_EQ(SuperAwesome()->app_key, c.app_key);
    StepSeconds(LOAD);
    // With the flag set, the slot's other key is used: 77 in place of 11.
    EXPECT_EQ(Sim::Seen().videos.loads, std::vector<int>{c.loaded_id}) << "the slot's key for this user";
  }
  FreshCase();
  // Makes `key1` empty while `key1_no_comp` becomes "-nc". The flag is off in a fresh case, so the
  // empty one is read and the service stays off.
  Configure("11", "");
  StartEnabled();
  EXPECT_EQ(SuperAwesome()->state, AdService::STATE_DISABLED);
  EXPECT_FALSE(Sim::Seen().initialized);
  EXPECT_EQ(DebugLines().front(), "SuperAwesome: Init") << "logged before the key is checked";
}

TEST_F(SuperAwesomeWrapperTest, KeyPartsThatAreNotNumbersArePlacementZero) {
  // " 7 " loses its blanks and "+4" its sign. "1.5" and "8x" are refused for what follows their
  // first digits, and 99999999999 for not fitting an int.
  EXPECT_EQ(SuperAwesomeWrapper::ParseStringArrToIntArr({"12", " 7 ", "-3", "+4", "abc", "", "1.5", "99999999999", "8x"}),
            (std::vector<int>{12, 7, -3, 4, 0, 0, 0, 0, 0}));
}

TEST_F(SuperAwesomeWrapperTest, ALoadAsksForARandomIdAndAShowPlaysTheFirstWithAnAd) {
  Configure("31;32;33");
  StartManager();
  // Each seed's first draw of three decides the id of the slot's first load.
  std::vector<int> drawn;
  // Looks for a seed whose first draw is 0, then one giving 1, then one giving 2; other seeds are
  // skipped. The limit of 1000 ends the search if the draws never fit.
  for (uint64_t seed = 1; drawn.size() < 3 && seed < 1000; ++seed) {
    engine::Random::InitState(seed);
    const int index = engine::Random::Range(0, 3);
    if (index != static_cast<int>(drawn.size())) continue;
    // The draw above moved the generator on, so it is seeded again and `SelectKeyForLoad` repeats
    // the same first draw.
    engine::Random::InitState(seed);
    SuperAwesomeWrapper probe;
    drawn.push_back(probe.SelectKeyForLoad(AdData(3, "31;32;33", "", "video", nullptr)));
  }
  EXPECT_EQ(drawn, (std::vector<int>{31, 32, 33}));

  engine::Random::InitState(7);
  const int expected = std::vector<int>{31, 32, 33}[engine::Random::Range(0, 3)];
  // The same seed again: the slot's load must be the first draw after this line to match
  // `expected`, so nothing that draws may come between.
  engine::Random::InitState(7);
  LoadConfig(2);
  ASSERT_EQ(Sim::Seen().videos.loads.size(), 1u);
  EXPECT_EQ(Sim::Seen().videos.loads[0], expected);
  auto lines = DebugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SuperAwesome: Load Video ad with key: " + std::to_string(expected)),
            lines.end());

  // The SDK holds ads for 33 and 32: the show takes 32, the first of the list that has one.
  platform::superawesome::Sdk().Videos().Load(33);
  platform::superawesome::Sdk().Videos().Load(32);
  StepSeconds(LOAD);
  auto slot = VideoSlot("31;32;33");
  ASSERT_EQ(slot->state, AdData::STATE_LOADED);
  // The slot's own load may have been for 31. Expiring that ad leaves 32 and 33 whichever id was
  // drawn, and 32 comes first in the list.
  Sim::ExpireAd(Sim::Format::Video, 31);
  EXPECT_EQ(SuperAwesome()->SelectKeyForShow(*slot), 32);
  // Drops the load lines, so that the first line read below is the one for the show.
  DebugLines();
  EXPECT_EQ(ShowAndRun(AdLocation::KEYWORD_MOVIE_THEATER), true);
  EXPECT_EQ(Sim::Seen().videos.plays, std::vector<int>{32});
  EXPECT_EQ(DebugLines().front(), "SuperAwesome: Show Video ad with key: 32");
}

TEST_F(SuperAwesomeWrapperTest, AWatchedVideoPaysAndItsSlotEmptiesWhenItCloses) {
  StartLoaded();
  DebugLines();
  // Calls the manager directly instead of `ShowAndRun`, so that the slot and the pause can be
  // looked at between the frames of the show.
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [](bool) {}));
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED) << "kept until the ad closes";
  Step();
  EXPECT_TRUE(engine::Engine::State().paused);
  Step(2);
  EXPECT_TRUE(AdServices::ad_completed);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  // The order matters here: the slot is emptied on the closed event, and so its next load is
  // logged after it.
  EXPECT_EQ(DebugLines(), (std::vector<std::string>{"SuperAwesome: Show Video ad with key: 11",
                                                    "SuperAwesome: Event Video ad shown with placement id: 11",
                                                    "SuperAwesome: Event Video ad ended with placement id: 11",
                                                    "SuperAwesome: Event Video ad closed with placement id: 11",
                                                    "SuperAwesome: Load Video ad with key: 11"}));
  StepSeconds(LOAD);
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_LOADED);
}

TEST_F(SuperAwesomeWrapperTest, AnAdClosedEarlyPaysOnlyWhenItWasCompleted) {
  struct Case {
    const char* name;
    AdLocationKeyword keyword;
    double seconds;
    bool click;
    bool paid;
  };
  for (auto c : std::initializer_list<Case>{
           {"video closed early", AdLocation::KEYWORD_MOVIE_THEATER, 3, false, false},
           {"video tapped and closed past the reward time", AdLocation::KEYWORD_MOVIE_THEATER, 12, true, true},
           {"interstitial closed early", AdLocation::KEYWORD_START, 1, true, true}}) {
    FreshCase();
    Configure();
    // Gives the video a close button; without one the simulator plays it to its end, and closing
    // early could not be tried.
    settings().super_awesome_skipable_ads = true;
    StartEnabled();
    StepSeconds(LOAD);
    platform::AdPlan plan;
    plan.ending = platform::AdPlan::Ending::ClosedEarly;
    plan.seconds = c.seconds;
    plan.click = c.click;
    platform::AdPlans::Queue(plan);
    // Compares an optional with a bool, so a show that was refused or never reported fails too.
    EXPECT_EQ(ShowAndRun(c.keyword), c.paid) << c.name;
    auto calls = TrackerCalls();
    const bool clicked = std::any_of(calls.begin(), calls.end(),
                                     [](const std::string& u) { return u.find("action=click") != std::string::npos; });
    EXPECT_EQ(clicked, c.click) << c.name;
  }
}

TEST_F(SuperAwesomeWrapperTest, WithoutItsCloseButtonAVideoPlaysToItsEnd) {
  StartLoaded();
  platform::AdPlan plan;
  // The same plan as the first case of the test above, but with the flag left off: the video has
  // no close button, runs to its end and is paid.
  plan.ending = platform::AdPlan::Ending::ClosedEarly;
  plan.seconds = 3;
  platform::AdPlans::Queue(plan);
  EXPECT_EQ(ShowAndRun(AdLocation::KEYWORD_MOVIE_THEATER), true);
}

TEST_F(SuperAwesomeWrapperTest, EmptyAnswersBackOff) {
  struct Case {
    AdFill fill;
    const char* line;
  };
  // The two answers arrive as different events but are handled alike: the slot is emptied and
  // counts an attempt.
  for (auto c : {Case{AdFill::NoFill, "SuperAwesome: Event Video ad empty with placement id: 11"},
                 Case{AdFill::Error, "SuperAwesome: Event Video ad failed to load with placement id: 11"}}) {
    FreshCase();
    Configure();
    Sim::SetPlacementFill(11, c.fill);
    StartEnabled();
    StepSeconds(LOAD);
    auto lines = DebugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    EXPECT_EQ(VideoSlot()->state, AdData::STATE_EMPTY);
    EXPECT_EQ(VideoSlot()->attempt, 1);
    // Brackets the 3 s wait: two frames before it there is still one load, and three frames later,
    // one frame past it, there are two.
    StepSeconds(3 - 2 * FRAME);
    EXPECT_EQ(Sim::Seen().videos.loads.size(), 1u) << "waits 3 s";
    StepSeconds(3 * FRAME);
    EXPECT_EQ(Sim::Seen().videos.loads.size(), 2u);
  }
}

TEST_F(SuperAwesomeWrapperTest, AShowThatFindsNoAdEmptiesTheSlot) {
  StartLoaded();
  // The slot still says loaded although the SDK's ad is gone. The id chosen for the show is then
  // 0, the SDK has no ad for it, and the slot is emptied.
  Sim::ExpireAd(Sim::Format::Video, 11);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_EQ(VideoSlot()->state, AdData::STATE_EMPTY);
  // The service never got as far as playing, so its state did not change to showing.
  EXPECT_EQ(SuperAwesome()->state, AdService::STATE_ENABLED);
  EXPECT_TRUE(Sim::Seen().videos.plays.empty());
}

TEST_F(SuperAwesomeWrapperTest, EndEventsCountOnlyWhileShowing) {
  StartLoaded();
  platform::AdPlan plan;
  // The SDK never reports that the ad closed, so something other than its event has to end the
  // show.
  plan.ending = platform::AdPlan::Ending::NoCloseEvent;
  plan.seconds = 1;
  platform::AdPlans::Queue(plan);
  std::optional<bool> result;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool completed) { result = completed; }));
  StepSeconds(6);
  EXPECT_EQ(result, false) << "the show lock ended it";
  auto slot = VideoSlot();
  const int state = slot->state;
  DebugLines();
  // Sent by hand to the handler after the show has ended. If they were let through, the ended
  // event would mark the ad as watched and the closed event would empty the slot.
  SuperAwesome()->OnVideoEvent(11, platform::superawesome::SAEvent::AdEnded);
  SuperAwesome()->OnVideoEvent(11, platform::superawesome::SAEvent::AdClosed);
  EXPECT_TRUE(DebugLines().empty()) << "ended and closed arrive while not showing: ignored, not even logged";
  EXPECT_EQ(slot->state, state);
  EXPECT_EQ(AdServices::ad_completed, false);
}

TEST_F(SuperAwesomeWrapperTest, AFailedShowEndsItUncompleted) {
  StartLoaded();
  platform::AdPlan plan;
  plan.ending = platform::AdPlan::Ending::FailedToShow;
  platform::AdPlans::Queue(plan);
  // An interstitial becomes watched by being shown; here it never was, and the failure reports
  // false.
  EXPECT_EQ(ShowAndRun(AdLocation::KEYWORD_START, 2), false);
  auto lines = DebugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SuperAwesome: Event Interstitial ad failed to show with placement id: 21"),
            lines.end());
}

TEST_F(SuperAwesomeWrapperTest, SdkExceptionsAreLoggedAndAnsweredFalse) {
  StartLoaded();
  Sim::SetUnavailable(true);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  EXPECT_TRUE(LogContains(std::string("SuperAwesome: ShowAd exception: ") + Sim::UNAVAILABLE_MESSAGE));
  // A slot of its own, empty and unknown to the manager, so `LoadAd` gets past its check of the
  // state and reaches the SDK call that throws.
  auto empty = std::make_shared<AdData>(3, "5", "5", "video", nullptr);
  EXPECT_EQ(SuperAwesome()->LoadAd(empty, nullptr), AdService::LoadResult::FAILED);
  EXPECT_TRUE(LogContains(std::string("SuperAwesome: LoadAd exception: ") + Sim::UNAVAILABLE_MESSAGE));
  // The slot is marked as loading only after the SDK call returns, so the exception leaves it
  // empty.
  EXPECT_EQ(empty->state, AdData::STATE_EMPTY);
}

TEST_F(SuperAwesomeWrapperTest, AServiceThatIsGoneHearsNoSdkEvent) {
  // Made outside the manager, so the test alone owns it and can destroy it. The key is set
  // directly, since no configuration is handed over here.
  auto service = std::make_unique<SuperAwesomeWrapper>();
  service->app_key = "sa-app";
  service->Init();
  ASSERT_TRUE(Sim::Seen().interstitials.hasCallback && Sim::Seen().videos.hasCallback);
  DebugLines();
  service.reset();
  EXPECT_FALSE(Sim::Seen().interstitials.hasCallback) << "the callbacks are taken back";
  EXPECT_FALSE(Sim::Seen().videos.hasCallback);
  // The SDK outlives the service and still answers this load; the absence of debug lines shows
  // that the answer reached no handler.
  platform::superawesome::Sdk().Videos().Load(11);  // its answer reaches no one
  StepSeconds(LOAD);
  EXPECT_TRUE(DebugLines().empty()) << "no handler ran";
}

}  // namespace
}  // namespace Pipwick
