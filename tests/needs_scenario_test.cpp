#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/files.h"
#include "engine/process_state.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class NeedsScenarioTest : public engine::testing::EngineFixture {};

std::map<std::string, double> SavedMeters(const std::string& files) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(files + "/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  std::map<std::string, double> out;
  auto pairs = record.ToDictionary();
  for (const char* key : {"catHungerValue", "catSleepValue"})
    if (auto* v = pairs.Find(key)) out[key] = Pipwick::MathUtils::ParseDouble(*v, -100);
  return out;
}

// Whole live ticks of 1/720 in `fall`, or −1 when it is no whole number of ticks.
int Ticks(double fall) {
  double ticks = fall * 720;
  return std::abs(ticks - std::round(ticks)) < 0.02 ? static_cast<int>(std::round(ticks)) : -1;
}

// `pawlings --clock 2026-03-14T08:00+01:00` and, 25 hours after its pause, a second run, each tapping Play and
// pausing at the end, on a data folder seeded with one adult cat whose meters are full: the second run's
// save holds both meters 0.5 lower than the first run's, less its own live ticks.
TEST_F(NeedsScenarioTest, TwentyFiveHoursAwayTakeHalfOfEachMeter) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("9.5 pause\n");
  ASSERT_FALSE(script.empty());
  std::string error;

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 10);
  std::string files = o.dataFolder + "/files";
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set("cat", "3");
    seed.Set("catNumber", "0");
    seed.Set("AnimalId", "1");
    seed.Set("animalId 0_first_time_appear", "1");
    seed.Set("catHungerValue", "1");
    seed.Set("catSleepValue", "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  engine::ProcessState::ResetAll();
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T08:00+01:00"}, o, error)) << error;
  ASSERT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  engine::ProcessState::EndProcess();
  auto first = SavedMeters(files);
  ASSERT_EQ(first.size(), 2u) << "the pause wrote both meters";
  int firstTicks = Ticks(1 - first["catHungerValue"]);
  EXPECT_GE(firstTicks, 0) << first["catHungerValue"];
  EXPECT_LE(firstTicks, 2);
  EXPECT_DOUBLE_EQ(first["catHungerValue"], first["catSleepValue"]);

  // The first run paused 9.5 s after its start; the second starts 25 hours after that.
  engine::ProcessState::ResetAll();
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-15T09:00:09+01:00"}, o, error)) << error;
  ASSERT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  engine::ProcessState::EndProcess();
  auto second = SavedMeters(files);
  ASSERT_EQ(second.size(), 2u);
  for (const char* key : {"catHungerValue", "catSleepValue"}) {
    // 25 hours away at 3000 minutes a meter, and the seconds before the house loaded (under 0.0001).
    double fall = first[key] - second[key] - 0.5;
    int ticks = static_cast<int>(std::round(fall * 720));
    EXPECT_GE(ticks, 0) << key << " fell by " << first[key] - second[key];
    EXPECT_LE(ticks, 2) << key;
    EXPECT_NEAR(fall, ticks / 720.0, 0.0001) << key;
  }
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
