#include <filesystem>
#include <fstream>

#include "app/host.h"
#include "engine/content.h"
#include "engine/testing/engine_fixture.h"
#include "platform/ironsource/simulated_iron_source.h"

namespace app {
namespace {

using platform::ironsource::IronSource;

// Starts the mediation SDK, shows a rewarded video as soon as one is available, and records what the game
// sees of it: frames, pauses and the SDK's events.
class AdWatcher : public engine::Component {
 public:
  void Start() override {
    auto& events = IronSource::Events();
    events.onRewardedVideoAvailabilityChanged.Add([this](bool available) {
      if (available && !shown) {
        shown = true;
        IronSource::Agent().ShowRewardedVideo("DefaultRewardedVideo");
      }
    });
    events.onRewardedVideoAdRewarded.Add([this](const auto&) { got.push_back("rewarded"); });
    events.onRewardedVideoAdClosed.Add([this] {
      got.push_back("closed");
      closeFrameTime = engine::Time::unscaledDeltaTime();
    });
    IronSource::Agent().Init("host-key");
    IronSource::Agent().LoadRewardedVideo();
  }
  void Update() override { frames++; }
  void OnApplicationPause(bool paused) override { got.push_back(paused ? "paused" : "resumed"); }

  bool shown = false;
  int frames = 0;
  double closeFrameTime = 0;
  std::vector<std::string> got;
};

class HostAdsTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<AdWatcher>("AdWatcher");
  }
};

TEST_F(HostAdsTest, AFullScreenAdStopsTheFramesAndEndsTheWayTheAdsOptionSays) {
  std::string content = DataFolder() + "-content";
  std::filesystem::create_directories(content + "/scenes");
  std::ofstream(content + "/scenes/PipwickIntro.json") << R"({"objects": [{"name": "Watcher", "components": [{"type": "AdWatcher"}]}]})";
  std::string saved = engine::Content::Root();

  HostOptions o;
  o.dataFolder = DataFolder() + "-host";
  o.contentFolder = content;
  o.seconds = 10;
  o.quiet = true;
  o.adPlans = "closed:never:4";
  ASSERT_EQ(app::Run(o, {}), 0);

  auto* watcher = engine::GameObject::Find("Watcher")->GetComponent<AdWatcher>();
  ASSERT_TRUE(watcher->shown);
  EXPECT_EQ(watcher->got, (std::vector<std::string>{"paused", "resumed", "closed"}));  // closed early: no reward
  // 600 frames of time, of which the ad took 4 s (240 frames) while the game ran none; the first frame
  // after it carried those 4 s.
  EXPECT_NEAR(watcher->frames, 600 - 240, 2);
  EXPECT_NEAR(watcher->closeFrameTime, 4 + 1.0 / 60, 1.0 / 60 + 1e-6);  // the device counts in frame steps too

  engine::Content::SetRoot(saved);
  std::filesystem::remove_all(content);
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
}  // namespace app
