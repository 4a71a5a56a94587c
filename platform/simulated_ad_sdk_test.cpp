/*
 * Checks that nested covers act on the app as one, and that time spent behind an ad moves the wall
 * clock.
 */
#include "platform/simulated_ad_sdk.h"

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

class SimulatedAdSdkTest : public engine::testing::EngineFixture {};

TEST_F(SimulatedAdSdkTest, CoversNestAndPauseTheAppOnce) {
  SimulatedAdSdk::CoverApp();
  SimulatedAdSdk::CoverApp();
  EXPECT_TRUE(engine::Engine::State().paused);
  EXPECT_FALSE(engine::Engine::State().focused);
  // The count goes from 2 to 1, so the app must stay covered and paused.
  SimulatedAdSdk::UncoverApp();
  EXPECT_TRUE(SimulatedAdSdk::AppCovered());
  EXPECT_TRUE(engine::Engine::State().paused);
  SimulatedAdSdk::UncoverApp();
  // One uncover more than there were covers: the count is already 0 and nothing may change.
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
