/*
 * Plays the whole game twice over one data folder and checks that a merge of two pets, cut short
 * by a quit, is finished by the next start. The evidence comes from two places: the log gives the
 * order of house loads and machine sounds, and the save file gives the key-value pairs. ResetAll
 * and EndProcess bracket each run, so that it stands for a process of its own. In both runs the
 * order is the same: run, wait for the background tasks, read the log, end the process, read the
 * save.
 */
#include <filesystem>
#include <map>
#include <memory>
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
#include "engine/time.h"
#include "engine/camera/camera.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

class MachineMergeScenarioTest : public engine::testing::EngineFixture {};

// Keys missing from the save are left out of the map, so count() can tell a key that was not
// written from one with a value. An unreadable or malformed file fails the test here but still
// returns, and the comparisons that follow then see empty strings.
std::map<std::string, std::string> Saved(const std::string& files) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(files + "/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  std::map<std::string, std::string> out;
  auto pairs = record.ToDictionary();
  for (const char* key : {"MatchingMachineActive", "MatchingAnimal1", "MatchingAnimal2", "MatchingCount", "unicat",
                          "unicatNumber", "AnimalId", "tracked UsedMatchingMachine"})
    if (auto* v = pairs.Find(key)) out[key] = *v;
  return out;
}

/// The house loads and the machine's sounds, in order, from the log.
std::vector<std::string> HouseAndMachine() {
  std::vector<std::string> out;
  for (const auto& line : engine::Log::History()) {
    const std::string& t = line.text;
    if (t.rfind("Host: loaded scene Game", 0) == 0) out.push_back("house");
    // A clip name counts only directly after " plays ", and whatever follows its underscore is
    // ignored. A line with " plays AnimalDrop_2" therefore adds "AnimalDrop", the underscore being
    // cut off.
    for (const char* clip : {"AnimalDrop_", "MachineApprove_", "MachineNegative_", "MachineClick_", "MachineWorking_"})
      if (t.rfind("Audio: ", 0) == 0 && t.find(std::string(" plays ") + clip) != std::string::npos)
        out.push_back(std::string(clip).substr(0, std::string(clip).size() - 1));
  }
  return out;
}

/// The camera and the pets every 0.1 s of the first run, for a failure message.
struct Places {
  double last = 0;
  std::string text;
};

// tests/scripts/machine_merge.txt on a save with a grown cat and a grown unicorn (they make a unicat) and the
// merging machine: both carried into the pods, the start tapped, the game quit in the 2-s run; the next
// start puts them back into the pods and lays the unicat's egg 2 s after the house loads.
TEST_F(MachineMergeScenarioTest, TwoPetsDraggedIntoThePodsMakeAnEggAlsoAcrossAQuit) {
  std::string merge;
  ASSERT_TRUE(engine::Files::ReadText(std::string(PAWLINGS_TESTS_DIR) + "/scripts/machine_merge.txt", merge));
  std::vector<app::ScriptCommand> first = scenario::TapPlayScript(merge);
  // This script does nothing with the pets or the machine, so whatever the machine does in the
  // second run comes from the save.
  std::vector<app::ScriptCommand> second = scenario::TapPlayScript("11.0 quit\n");
  ASSERT_FALSE(first.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-machine", 20);
  // HouseAndMachine finds the sounds in the log's "Audio: " lines.
  o.audioLog = true;
  o.seed = 7;
  std::string files = o.dataFolder + "/files";
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set("MatchingMachine", "1");
    // The cat has number 0 and the unicorn number 1; these are the values expected later in
    // MatchingAnimal1 and MatchingAnimal2.
    seed.Set("cat", "3");
    seed.Set("catNumber", "0");
    seed.Set("catx", "-1.00");
    seed.Set("catz", "1.00");
    seed.Set("unicorn", "3");
    seed.Set("unicornNumber", "1");
    seed.Set("unicornx", "1.50");
    seed.Set("unicornz", "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::FirstTimeAppear(1), "1");
    seed.Set("AnimalId", "2");
    seed.Set("FootballWins", "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }
  auto places = std::make_shared<Places>();
  // The caller must hold on to the returned subscription for as long as the frames are to be
  // watched. The callback shares ownership of the places, so they stay valid for it.
  auto watch = [places] {
    return engine::Engine::postFrame().Subscribe([places] {
      World* world = World::Instance();
      double now = engine::Time::time();
      if (!world || !world->loadingCompleted || now - places->last < 0.1) return;
      places->last = now;
      std::string line = std::to_string(now) + " s: camera x " +
                         std::to_string(engine::Camera::main() ? engine::Camera::main()->transform()->position().x : 0);
      for (auto& pet : world->animals)
        if (auto* p = dynamic_cast<AnimalBehaviour*>(pet.get()))
          line += " " + p->animalKey + " (" + std::to_string(p->transform()->position().x) + ", " +
                  std::to_string(p->transform()->position().y) + ") " + AnimalStateName(p->State);
      places->text += line + "\n";
    });
  };

  engine::ProcessState::ResetAll();
  {
    auto subscription = watch();
    ASSERT_EQ(app::Run(o, first), 0);
  }
  // Work still in the task pool could add to the log or the save, so it has to end before either
  // is read.
  engine::TaskPool::WaitIdle();
  std::vector<std::string> firstRun = HouseAndMachine();
  engine::ProcessState::EndProcess();
  auto quit = Saved(files);
  // The lists must match exactly, so an extra, missing or swapped sound fails as well. The verdict
  // sounds between the two drops, and the click and the working sound follow the second.
  EXPECT_EQ(firstRun, (std::vector<std::string>{"house", "AnimalDrop", "MachineApprove", "AnimalDrop", "MachineClick",
                                                "MachineWorking"}))
      << places->text;
  EXPECT_EQ(quit["MatchingMachineActive"], "1");
  EXPECT_EQ(quit["MatchingAnimal1"], "0");
  EXPECT_EQ(quit["MatchingAnimal2"], "1");
  // count() is used because reading with [] would insert the missing key.
  EXPECT_EQ(quit.count("MatchingCount"), 0u) << "quit before the run ended";

  engine::ProcessState::ResetAll();
  // The limit lies past the script's quit at 11.0 s, which leaves the quit to end the run.
  o.seconds = 12;
  ASSERT_EQ(app::Run(o, second), 0);
  engine::TaskPool::WaitIdle();
  // Neither MachineClick nor MachineWorking may appear this time, since nobody taps the start.
  std::vector<std::string> secondRun = HouseAndMachine();
  engine::ProcessState::EndProcess();
  // Back in the pods at the start: the drop sounds and the verdict again, then the run ends on its own.
  EXPECT_EQ(secondRun, (std::vector<std::string>{"house", "AnimalDrop", "MachineApprove", "AnimalDrop"}));
  auto done = Saved(files);
  // AnimalId holds the next free number: it was seeded as 2, so the unicat takes 2 and the counter
  // moves on to 3.
  EXPECT_EQ(done["MatchingCount"], "1");
  EXPECT_EQ(done["MatchingMachineActive"], "0");
  EXPECT_EQ(done["unicat"], "0") << "an egg";
  EXPECT_EQ(done["unicatNumber"], "2");
  EXPECT_EQ(done["AnimalId"], "3");
  EXPECT_EQ(done["tracked UsedMatchingMachine"], "1");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
