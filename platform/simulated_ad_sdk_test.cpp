#include "platform/simulated_ad_sdk.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

class SimulatedAdSdkTest : public engine::testing::EngineFixture {};

TEST_F(SimulatedAdSdkTest, WorkRunsAtTheStartOfTheFrameWhenItIsDue) {
  std::vector<std::string> ran;
  SimulatedAdSdk::After(0.5, [&] { ran.push_back("half"); });
  SimulatedAdSdk::After(0, [&] {
    ran.push_back("next");
    SimulatedAdSdk::After(0, [&] { ran.push_back("chained"); });
  });
  SimulatedAdSdk::After(0.25, [&] { ran.push_back("quarter"); });
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"next"}) << "work scheduled by work waits for the next frame";
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"next", "chained"}));
  Step(1, 0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"next", "chained", "quarter", "half"})) << "earliest due first";
}

TEST_F(SimulatedAdSdkTest, CoversNestAndPauseTheAppOnce) {
  SimulatedAdSdk::CoverApp();
  SimulatedAdSdk::CoverApp();
  EXPECT_TRUE(engine::Engine::State().paused);
  EXPECT_FALSE(engine::Engine::State().focused);
  SimulatedAdSdk::UncoverApp();
  EXPECT_TRUE(SimulatedAdSdk::AppCovered());
  EXPECT_TRUE(engine::Engine::State().paused);
  SimulatedAdSdk::UncoverApp();
  SimulatedAdSdk::UncoverApp();
  EXPECT_FALSE(SimulatedAdSdk::AppCovered());
  EXPECT_FALSE(engine::Engine::State().paused);
  EXPECT_TRUE(engine::Engine::State().focused);
}

TEST_F(SimulatedAdSdkTest, TimeBehindAnAdMovesTheDeviceClock) {
  auto before = engine::WallClock::UtcNow();
  SimulatedAdSdk::PassTimeBehindAd(12);
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(before), 12);
}

}  // namespace
}  // namespace platform
