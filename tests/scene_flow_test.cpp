/*
 * Runs the whole host once inside the test and checks which scenes arrive, when, and behind what
 * cover. A sceneLoaded listener notes the facts at each arrival; once the run has ended, the order
 * is checked a second time through the log history. The listener must be in place before the run
 * starts, or the first scene would go unrecorded.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "shell/scenes/scene_transition_manager.h"
#include "tests/scenario_support.h"

namespace {

class SceneFlowTest : public engine::testing::EngineFixture {};

// A whole run as `pawlings --seconds 20 --input tests/scripts/tap_play.txt` makes it: intro, title, a tap on
// Play, the house.
TEST_F(SceneFlowTest, APlayTapTakesTheRunFromTheIntroThroughTheTitleToTheHouseBehindTheCover) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());

  struct Load {
    std::string scene;
    double at;
    float cover;  // the cover's alpha when the scene arrived; -1 without a cover
  };
  std::vector<Load> loads;
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene scene, engine::LoadSceneMode) {
    // The alpha is read inside the callback because the cover fades as the run goes on.
    auto* cover = SceneTransitionManager::instance();
    loads.push_back({scene.name(), engine::Time::time(), cover ? cover->alpha() : -1});
  });

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 20);
  EXPECT_EQ(app::Run(o, script), 0);
  std::filesystem::remove_all(o.dataFolder);

  // The checks below index loads 0 to 2, so a wrong count has to stop the test here.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].scene, "PipwickIntro");
  EXPECT_EQ(loads[0].cover, -1) << "the intro shows its logo uncovered";
  EXPECT_EQ(loads[1].scene, "Start");
  EXPECT_NEAR(loads[1].at, 2.8, 0.1) << "once the logo reached its loop";
  EXPECT_FLOAT_EQ(loads[1].cover, 1) << "the title arrives behind the opaque cover";
  EXPECT_EQ(loads[2].scene, "Game");
  EXPECT_NEAR(loads[2].at, 5 + 1, 0.2) << "a second after the tap";
  EXPECT_FLOAT_EQ(loads[2].cover, 1) << "the house arrives behind the black cover";

  // The log tells the same story in order.
  std::vector<std::string> expected = {"Host: loaded scene PipwickIntro", "Host: loaded scene Start",
                                       "SceneTransitionManager: faded in", "SceneTransitionManager: faded out",
                                       "Host: loaded scene Game"};
  // Moves on only when a line starts with the awaited entry, so other lines in between do no harm.
  // If the fade in never shows up, next stays at 2 and the message names that entry.
  size_t next = 0;
  for (auto& line : engine::Log::History())
    if (next < expected.size() && line.text.rfind(expected[next], 0) == 0) next++;
  EXPECT_EQ(next, expected.size()) << "missing or out of order: " << (next < expected.size() ? expected[next] : "");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
}

}  // namespace
