// Every network's full-screen ads, the whole way: the ad manager, the network's service and its simulated
// SDK, the one simulated full-screen ad, and the plans that the host's `--ads` fills.

#include <optional>
#include <string>
#include <vector>

#include "ads/testing/ads_fixture.h"
#include "engine/engine.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"

namespace Pipwick {
namespace {

using platform::AdPlan;
using platform::AdPlans;
using platform::FullScreenActivity;

// Asks for an ad from its frame step, as game code does, and records what the game sees of the show.
class ShowDriver : public engine::Component {
 public:
  void Update() override {
    if (resumed && !measured) {
      // The first frame after the ad.
      measured = true;
      first_frame_seconds = engine::Time::unscaledDeltaTime();
      device_seconds = engine::WallClock::UtcNow().SecondsSince(shown_at);
    }
    if (!keyword) return;
    const AdLocationKeyword at = *keyword;
    keyword.reset();
    show_frame = engine::Time::frameCount();
    shown_at = engine::WallClock::UtcNow();
    started = AdServices::ShowAd(at, [this](bool paid) { result = paid; });
  }
  void OnApplicationPause(bool paused) override {
    if (paused) return;
    resumed = true;
    resume_frame = engine::Time::frameCount();
  }
  void Reset(const AdLocationKeyword& at) {
    keyword = at;
    started = resumed = measured = false;
    result.reset();
    show_frame = resume_frame = -1;
    first_frame_seconds = device_seconds = 0;
  }

  std::optional<AdLocationKeyword> keyword;
  bool started = false, resumed = false, measured = false;
  std::optional<bool> result;
  long show_frame = -1, resume_frame = -1;
  double first_frame_seconds = 0, device_seconds = 0;
  engine::DateTime shown_at;
};

struct NetworkCase {
  int id;
  const char* title;
  const char* video_key;     // the rewarded video's slot at "movie_theater"
  const char* refused_type;  // a type the network does not load
};
const NetworkCase NETWORKS[] = {
    {AdService::SERVICE_IRONSOURCE, "IronSource", "DefaultRewardedVideo", "banner"},  // a banner without preferences
    {AdService::SERVICE_KIDOZ, "Kidoz", "kz-video", "panel"},
    {AdService::SERVICE_SUPER_AWESOME, "SuperAwesome", "11", "panel"},
    {AdService::SERVICE_PIPADS, "PipAds", "pip-video", "banner"},
};

class FullScreenAdsTest : public testing::AdsFixture {
 protected:
  void RegisterComponents() override {
    AdsFixture::RegisterComponents();
    engine::ComponentRegistry::Register<ShowDriver>("ShowDriver");
  }

  // One network alone, started, with its slots loaded: a rewarded video at "movie_theater", an
  // interstitial at "double_coins" and a slot of a type it does not load at "scene_banner".
  void Start(const NetworkCase& n) {
    FreshCase();
    LoadScene(R"({"objects": [{"name": "PipAds", "components": [{"type": "PipAds"}]},
                              {"name": "Driver", "components": [{"type": "ShowDriver"}]}]})");
    auto& network = Network(n.id, n.title, true, true);
    network.settings->key2 = "kz-token";  // Kidoz's token; the others read no second key
    settings().super_awesome_skipable_ads = true;  // a SuperAwesome video can be closed early
    Placement("movie_theater", n.id, n.video_key, "video");
    Placement("double_coins", n.id, n.id == AdService::SERVICE_SUPER_AWESOME ? "21" : "int-key", "interstitial");
    Placement("scene_banner", n.id, "refused-key", n.refused_type);
    StartEnabled();
    StepSeconds(3);
  }
  ShowDriver* Driver() { return engine::GameObject::Find("Driver")->GetComponent<ShowDriver>(); }
  // Plans as the host reads `--ads`.
  static void Plans(const std::string& list) {
    std::vector<AdPlan> plans;
    std::string error;
    ASSERT_TRUE(AdPlans::Parse(list, plans, error)) << error;
    for (const auto& plan : plans) AdPlans::Queue(plan);
  }
  // Shows at `keyword` from the next frame step and runs until the show has ended.
  ShowDriver* Show(const AdLocationKeyword& keyword) {
    ShowDriver* driver = Driver();
    driver->Reset(keyword);
    StepUntil([&] { return driver->result.has_value(); }, 64 * 10);
    return driver;
  }
};

TEST_F(FullScreenAdsTest, EveryNetworksAdCoversTheGameForItsLengthAndEndsAsThePlanSays) {
  struct Row {
    const char* ads;  // the host's `--ads`
    double seconds;   // the ad's time on screen
    bool paid;
  };
  const Row rows[] = {
      {"watched:30", 30, true},
      {"closed:3", 3, false},   // closed early: no reward
      {"closed:12", 12, true},  // closed early, but open past the reward time (10 s) on the device clock
  };
  for (const NetworkCase& n : NETWORKS) {
    for (const Row& row : rows) {
      Start(n);
      ASSERT_EQ(Slot(n.id, n.video_key, "video")->state, AdData::STATE_LOADED) << n.title;
      Plans(row.ads);
      ShowDriver* show = Show(AdLocation::KEYWORD_MOVIE_THEATER);
      const std::string what = std::string(n.title) + " " + row.ads;
      ASSERT_TRUE(show->started) << what;
      ASSERT_TRUE(show->result.has_value()) << what;
      EXPECT_EQ(*show->result, row.paid) << what;
      ASSERT_TRUE(show->resumed) << what << ": the ad covered the game";
      EXPECT_EQ(show->resume_frame - show->show_frame, 0) << what << ": frames run under the ad";
      EXPECT_DOUBLE_EQ(show->first_frame_seconds, row.seconds + FRAME) << what << ": the next frame carries the ad's time";
      EXPECT_DOUBLE_EQ(show->device_seconds, row.seconds + FRAME) << what << ": the device clock moved by the ad";
      EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED) << what;
      EXPECT_FALSE(engine::Engine::State().paused) << what;
    }
  }
}

TEST_F(FullScreenAdsTest, ARewardedVideoThatNeverStartedIsNotPaidAfterAnInterstitialThatOpened) {
  for (const NetworkCase& n : NETWORKS) {
    Start(n);
    Plans("watched:5");
    ShowDriver* interstitial = Show(AdLocationKeyword("double_coins"));
    ASSERT_TRUE(interstitial->started) << n.title;
    EXPECT_TRUE(interstitial->result.value_or(false)) << n.title << ": an interstitial that opened counts";
    StepSeconds(3);
    ASSERT_EQ(Slot(n.id, n.video_key, "video")->state, AdData::STATE_LOADED) << n.title;
    AdPlan unopened;
    unopened.ending = AdPlan::Ending::ClosedUnopened;
    AdPlans::Queue(unopened);
    ShowDriver* video = Show(AdLocation::KEYWORD_MOVIE_THEATER);
    ASSERT_TRUE(video->started) << n.title;
    ASSERT_TRUE(video->result.has_value()) << n.title;
    EXPECT_FALSE(*video->result) << n.title << ": closed without a start, nothing was watched";
  }
}

TEST_F(FullScreenAdsTest, ALoadTheNetworkRefusesCountsOneFailedAttempt) {
  for (const NetworkCase& n : NETWORKS) {
    FreshCase();
    LoadScene(R"({"objects": [{"name": "PipAds", "components": [{"type": "PipAds"}]}]})");
    auto& network = Network(n.id, n.title, true, true);
    network.settings->key2 = "kz-token";
    Placement("scene_banner", n.id, "refused-key", n.refused_type);
    StartEnabled();  // its last frame is the first preloading one
    auto slot = Slot(n.id, "refused-key", n.refused_type);
    ASSERT_NE(slot, nullptr) << n.title;
    EXPECT_EQ(slot->state, AdData::STATE_EMPTY) << n.title;
    EXPECT_EQ(slot->attempt, 1) << n.title;
    EXPECT_DOUBLE_EQ(slot->preload_timeout, 3) << n.title;
    StepSeconds(3);
    EXPECT_EQ(slot->attempt, 2) << n.title;
    EXPECT_DOUBLE_EQ(slot->preload_timeout, 6) << n.title;
    StepSeconds(6);
    EXPECT_EQ(slot->attempt, 3) << n.title;
    EXPECT_DOUBLE_EQ(slot->preload_timeout, 12) << n.title;
  }
}

}  // namespace
}  // namespace Pipwick
