#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "app/host.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "tests/scenario_support.h"

namespace {

class RewardedAdTest : public engine::testing::EngineFixture {};

// A run as `pawlings --seconds 50 --input tests/scripts/tap_play.txt --ads watched:30` makes it, on the
// packaged configuration (the own network first in the rewarded videos' priority list). The landed scenes
// offer no rewarded ad yet, so the run asks the ad manager for one at the soft location "movie_theater"
// once the house is up, the way the house's watch-ad button will.
TEST_F(RewardedAdTest, ARewardedAdOfTheOwnNetworkStopsTheGameForItsThirtySecondsAndTheGameRunsOn) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());

  struct Show {
    bool asked = false;
    bool started = false;
    long frame = -1;
    engine::DateTime at;
    std::optional<bool> paid;
    long end_frame = -1;
    double end_frame_seconds = 0;
    double device_seconds = 0;
  } show;
  engine::Engine::preFrame().Add([&] {
    if (show.asked || engine::Time::time() < 10) return;
    if (engine::SceneManager::GetActiveScene().name() != "Game") return;
    if (!Pipwick::AdServices::CanShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER)) return;
    show.asked = true;
    show.frame = engine::Time::frameCount();
    show.at = engine::WallClock::UtcNow();
    show.started = Pipwick::AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER, [&](bool paid) {
      show.paid = paid;
      show.end_frame = engine::Time::frameCount();
      show.end_frame_seconds = engine::Time::unscaledDeltaTime();
      show.device_seconds = engine::WallClock::UtcNow().SecondsSince(show.at);
    });
  });

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 50);
  o.adPlans = "watched:30";
  EXPECT_EQ(app::Run(o, script), 0);
  std::filesystem::remove_all(o.dataFolder);

  // The packaged configuration starts every simulated network, in test mode.
  std::vector<int> started;
  for (const auto& service : Pipwick::AdServices::ad_services)
    if (service->state != Pipwick::AdService::STATE_DISABLED && service->test_mode) started.push_back(service->service_id);
  EXPECT_EQ(started, (std::vector<int>{17, 7, 4, 3}));

  ASSERT_TRUE(show.asked) << "the house came up and the manager could show a rewarded video";
  ASSERT_TRUE(show.started);
  EXPECT_TRUE(engine::Log::Contains("AdServices.ShowAd, service: 17")) << "the own network comes first";
  EXPECT_TRUE(engine::Log::Contains("SimulatedFullScreenAd: PipAds video ad watched after 30.00 s"))
      << "the show logs its ending";
  ASSERT_TRUE(show.paid.has_value());
  EXPECT_TRUE(*show.paid) << "watched to its end: the reward is paid";
  EXPECT_EQ(show.end_frame, show.frame + 1) << "no frame ran under the ad; it ended on the first frame after it";
  EXPECT_NEAR(show.end_frame_seconds, 30 + 1.0 / 60, 1e-9) << "that frame carried the ad's 30 s";
  EXPECT_NEAR(show.device_seconds, 30 + 1.0 / 60, 1e-6) << "the device clock moved by the ad";
  // The game ran on: 50 s of which the ad took 30 s are 20 s of frames.
  EXPECT_NEAR(engine::Time::frameCount(), 20 * 60, 2);
  EXPECT_GT(engine::Time::frameCount(), show.end_frame + 60 * 5) << "frames after the ad";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
}

}  // namespace
