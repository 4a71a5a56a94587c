/*
 * Launches the game twice in one test process on the same data folder, with clocks ten hours
 * apart, to see what the closed hours change. ProcessState is reset before each run and ended
 * after it, so the second run has to learn about the first from the save file. SavedPairs reads
 * that file after each run, and a frame hook notes where the pets first stand, so the saved places
 * can be compared with the restored ones.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/math_utils.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/catalogue/animal_data.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class HouseRestartScenarioTest : public engine::testing::EngineFixture {};

// Returns just the listed keys that the save holds, so a missing one shows as a count of 0. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::map<std::string, std::string> SavedPairs(const std::string& files) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(files + "/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  std::map<std::string, std::string> out;
  auto pairs = record.ToDictionary();
  for (const char* key : {"catx", "bunnyx", "cowx", "deerx", "LastTime", "TrashList"})
    if (auto* v = pairs.Find(key)) out[key] = *v;
  return out;
}

// `pawlings --clock 2026-03-14T08:00+01:00` and, ten hours later, `--clock 2026-03-14T18:00+01:00`, each
// tapping Play and pausing at the end, on a data folder seeded with four grown pets: the second run finds
// the trash that piled up while the game was closed, and the pets where the first run's pause left them.
TEST_F(HouseRestartScenarioTest, TenHoursAwayLeaveTrashAndThePetsWhereTheyWere) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("9.5 pause\n");
  ASSERT_FALSE(script.empty());
  std::string error;

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 10);
  std::string files = o.dataFolder + "/files";
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    // The kinds get the numbers 0 to 3 in list order, so AnimalId, the next one to give out, is
    // seeded as 4.
    int number = 0;
    for (const char* kind : {"cat", "bunny", "cow", "deer"}) {
      seed.Set(kind, "3");
      seed.Set(std::string(kind) + "Number", std::to_string(number++));
    }
    seed.Set("AnimalId", "4");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  // Where the pets stand on the first frame after the room loaded, by kind name.
  auto firstPlaces = std::make_shared<std::map<std::string, float>>();
  // Makes a new subscription for each run; it lasts as long as the caller keeps the returned
  // object.
  auto watch = [firstPlaces] {
    return engine::Engine::postFrame().Subscribe([firstPlaces] {
      World* world = World::Instance();
      // Once the map holds places it is left alone, so later frames, when the pets have walked on,
      // do not overwrite the first ones.
      if (!firstPlaces->empty() || !world || !world->loadingCompleted) return;
      for (auto& pet : world->animals)
        if (auto* p = dynamic_cast<IPetIdentity*>(pet.get()); p && p->identity())
          (*firstPlaces)[AnimalKindName(p->identity()->type)] = pet->transform()->position().x;
    });
  };

  engine::ProcessState::ResetAll();
  // Only the clock options are parsed into o; the data folder and the run length set above carry
  // over to both runs.
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T08:00+01:00"}, o, error)) << error;
  {
    auto subscription = watch();
    ASSERT_EQ(app::Run(o, script), 0);
  }
  engine::TaskPool::WaitIdle();
  EXPECT_TRUE(engine::Log::Contains("World: room loaded: 4 grown pets, 0 eggs and newborns, 0 trash"));
  engine::ProcessState::EndProcess();
  // Copied now, because the second run's pause writes to the same file.
  auto first = SavedPairs(files);
  ASSERT_EQ(first.count("catx"), 1u) << "the pause wrote the positions";
  // The first 16 characters reach down to the minute; the seconds depend on how far the run had
  // got.
  EXPECT_EQ(first["LastTime"].substr(0, 16), "2026-03-14T08:00");

  // Without this the hook would find the map filled and keep the first run's places.
  firstPlaces->clear();
  engine::ProcessState::ResetAll();
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T18:00+01:00"}, o, error)) << error;
  {
    auto subscription = watch();
    ASSERT_EQ(app::Run(o, script), 0);
  }
  engine::TaskPool::WaitIdle();
  EXPECT_TRUE(engine::Log::Contains("World: room loaded: 4 grown pets, 0 eggs and newborns, 4 trash"));
  ASSERT_EQ(firstPlaces->size(), 4u);
  for (const char* kind : {"cat", "bunny", "cow", "deer"}) {
    // A missing or unreadable x becomes -100, which then fails the comparison unless a pet really
    // stands there.
    float written = Pipwick::MathUtils::ParseFloat(first[std::string(kind) + "x"], -100);
    EXPECT_NEAR((*firstPlaces)[kind], written, 0.05f) << kind;
  }
  engine::ProcessState::EndProcess();
  auto second = SavedPairs(files);
  EXPECT_EQ(second["LastTime"].substr(0, 16), "2026-03-14T18:00");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
