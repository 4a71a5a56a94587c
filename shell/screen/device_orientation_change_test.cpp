/*
 * Drives the watcher with simulated device changes and counts the events it raises. Steps are
 * chosen around the default check interval of 0.5 s, so a test can tell a change that is still
 * waiting from one already noticed. Scene loads are used to show that watchers do not depend on
 * each other.
 */
#include "shell/screen/device_orientation_change.h"

#include "engine/time.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Device;
using engine::DeviceOrientation;
using engine::Rect;

class DeviceOrientationChangeTest : public shell::testing::ShellFixture {
 protected:
  DeviceOrientationChange* Watcher(const char* name) {
    auto* go = engine::GameObject::Create(name);
    return go->AddComponent<DeviceOrientationChange>();
  }
};

TEST_F(DeviceOrientationChangeTest, UprightTurnsAreReportedAndFlatOnesIgnored) {
  auto* w = Watcher("Watcher");
  int turns = 0;
  w->OnOrientationChange.Add([&] { ++turns; });
  // Already set without a step: the watch routine runs up to its first wait as soon as the
  // component is added.
  EXPECT_EQ(w->orientation, DeviceOrientation::LandscapeLeft);
  engine::Time::SetTimeScale(0);  // real time: checks go on in a paused game
  Device::Turn(DeviceOrientation::FaceUp);
  StepSeconds(1);
  EXPECT_EQ(turns, 0);
  Device::Turn(DeviceOrientation::LandscapeRight);
  // The last check fell at the end of the previous second, so the next is 0.5 s away. A quarter
  // second is too early, and two quarters reach it.
  StepSeconds(0.25);
  EXPECT_EQ(turns, 0) << "noticed at the next check";
  StepSeconds(0.25);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(w->orientation, DeviceOrientation::LandscapeRight);
  // An ignored orientation is not stored either; LandscapeRight remains the value that later
  // readings are compared with.
  Device::Turn(DeviceOrientation::Unknown);
  StepSeconds(1);
  EXPECT_EQ(turns, 1);
}

TEST_F(DeviceOrientationChangeTest, CutoutsAreReportedWhenFirstReadWhenTheyMoveAndWhenTheyAppear) {
  Device::SetScreenSize(2048, 1536);
  auto* w = Watcher("Watcher");
  int changes = 0;
  // Subscribing after creation still catches the first reading, because the first check comes only
  // after a full delay.
  w->OnCutoutsPositionChange.Add([&] { ++changes; });
  StepSeconds(0.5);
  EXPECT_EQ(changes, 1) << "the first reading (no cut-outs)";
  StepSeconds(1);
  EXPECT_EQ(changes, 1);
  Device::SetCutouts({Rect{0, 700, 80, 120}});
  StepSeconds(0.5);
  EXPECT_EQ(changes, 2) << "a notch that appears later is reported";
  // The turn carries the notch to the other side: its left edge goes from 0 to 2048 - 80 = 1968.
  Device::Turn(DeviceOrientation::LandscapeRight);
  StepSeconds(0.5);
  EXPECT_EQ(changes, 3) << "moved";
  ASSERT_TRUE(w->cutouts.has_value());
  EXPECT_EQ((*w->cutouts)[0].x, 1968);
  // The number of cut-outs and the first one's y both change here, yet one check raises a single
  // event.
  Device::SetCutouts({Rect{1968, 716, 80, 120}, Rect{10, 10, 5, 5}});
  StepSeconds(0.5);
  EXPECT_EQ(changes, 4) << "another cut-out";
  // Setting equal values again must not count as a change.
  Device::SetCutouts({Rect{1968, 716, 80, 120}, Rect{10, 10, 5, 5}});
  StepSeconds(1);
  EXPECT_EQ(changes, 4);
}

TEST_F(DeviceOrientationChangeTest, DestroyingOneWatcherLeavesTheOthersRunningAcrossASceneLoad) {
  LoadScene(R"({"objects": [
    {"name": "Keeper", "tag": "Keeper", "components": [{"type": "DontDestroy"}, {"type": "DeviceOrientationChange"}]},
    {"name": "SceneWatcher", "components": [{"type": "DeviceOrientationChange"}]}]})",
            "Start");
  // The pointer stays usable after the second load because the keeper's object survives it.
  auto* kept = engine::GameObject::Find("Keeper")->GetComponent<DeviceOrientationChange>();
  int turns = 0;
  kept->OnOrientationChange.Add([&] { ++turns; });
  Step();
  LoadScene(R"({"objects": [{"name": "Other"}]})", "Game");  // the scene's watcher goes with its scene
  EXPECT_EQ(engine::GameObject::Find("SceneWatcher"), nullptr);
  ASSERT_NE(engine::GameObject::Find("Keeper"), nullptr);
  EXPECT_TRUE(kept->isAlive);
  Device::Turn(DeviceOrientation::Portrait);
  // Long enough for two checks, but one turn must be reported once.
  StepSeconds(1);
  EXPECT_EQ(turns, 1);
}

}  // namespace
