/*
 * Lets the house run for ten simulated minutes without touching the pet and checks one full toilet
 * visit. A post-frame hook turns what happens into ordered lists: new entries of the audio history
 * become sound names, and the toilet's status is kept only when it changes. After the run the
 * start of each list is compared with the expected visit, and the save file is read back to see
 * what was stored.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"
#include "toys/toilet/toy_toilet.h"

namespace {

class ToiletScenarioTest : public engine::testing::EngineFixture {};

/// What the run heard and saw of the toilet, frame by frame.
struct Watch {
  // Index of the first audio history entry not yet looked at.
  size_t heardUpTo = 0;
  /// The toilet's sounds and the jumps at its x, in order.
  std::vector<std::string> heard;
  std::vector<ToiletStatus> statuses;
  /// The cat's state on the frame the toilet was free again after its first visit.
  AnimalState afterVisit = AnimalState::None;
  bool walkedAway = false;
  float xAfterVisit = 0;
};

// `pawlings --seconds 600` with Play tapped, on a save whose house shows the toilet and holds one grown cat:
// the house's toilet countdown sends the cat, which visits the toilet and walks on.
TEST_F(ToiletScenarioTest, TheHouseSendsAGrownPetToTheToiletWhichOpensLocksAndLetsItOutAgain) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 600);
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set("Item_ToyToilet_claimed", "1");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    // The cat starts at x -1, depth 1.
    seed.Set(PetKeys::X(AnimalTypes::cat), "-1.00");
    seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    engine::GameObject* toiletObject = engine::GameObject::Find("ToyToilet");
    ToyToilet* toilet = toiletObject ? toiletObject->GetComponent<ToyToilet>() : nullptr;
    const auto& history = engine::Audio::History();
    // A history shorter than the mark was emptied meanwhile, so reading starts over: with the mark
    // at 12 and 3 entries left, entries 0 to 2 are read as new.
    if (history.size() < watch->heardUpTo) watch->heardUpTo = 0;
    for (; watch->heardUpTo < history.size(); ++watch->heardUpTo) {
      const auto& p = history[watch->heardUpTo];
      // Exact equality is meant: a jump counts only when its sound was placed at the toilet's own
      // x, which leaves out jumps elsewhere in the house.
      bool atToilet = toilet && p.position.x == toilet->transform()->position().x;
      // The packaged clips are the sound's name with a take number ("ToiletDoorOpen_01").
      std::string sound = p.clip.substr(0, p.clip.rfind('_') == std::string::npos ? p.clip.size() : p.clip.rfind('_'));
      if (sound.rfind("Toilet", 0) == 0 || (atToilet && sound == "AnimalJump")) watch->heard.push_back(sound);
    }
    World* world = World::Instance();
    // Comes after the sound loop, so history entries are used up even on frames without a toilet
    // or a world.
    if (!toilet || !world) return;
    AnimalBehaviour* cat = nullptr;
    // The last matching pet wins, which is enough because the seeded save holds a single cat.
    for (auto& c : world->animals)
      if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get())) cat = pet;
    if (watch->statuses.empty() || watch->statuses.back() != toilet->status()) {
      watch->statuses.push_back(toilet->status());
      // The toilet also starts out Ready. That first entry makes the size 1 and is passed over;
      // the Ready that ends the first visit is the fifth. Once afterVisit is set, later visits
      // leave it alone.
      if (toilet->status() == ToiletStatus::Ready && watch->statuses.size() > 1 && cat &&
          watch->afterVisit == AnimalState::None) {
        watch->afterVisit = cat->State;
        watch->xAfterVisit = cat->transform()->position().x;
      }
    }
    // Latches once the cat is more than 1 unit from where the visit left it, so coming back later
    // does not undo it.
    if (cat && watch->afterVisit != AnimalState::None && !watch->walkedAway &&
        std::abs(cat->transform()->position().x - watch->xAfterVisit) > 1)
      watch->walkedAway = true;
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();

  // Further visits may follow within the 600 s, so only the first five statuses are compared.
  ASSERT_GE(watch->statuses.size(), 5u);
  EXPECT_EQ(std::vector<ToiletStatus>(watch->statuses.begin(), watch->statuses.begin() + 5),
            (std::vector<ToiletStatus>{ToiletStatus::Ready, ToiletStatus::HasActiveAnimal, ToiletStatus::UseStart,
                                       ToiletStatus::InUse, ToiletStatus::Ready}));
  ASSERT_GE(watch->heard.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(watch->heard.begin(), watch->heard.begin() + 4),
            (std::vector<std::string>{"ToiletDoorOpen", "AnimalJump", "ToiletDoorClose", "ToiletDoorLock"}));
  // The sound of the visit itself may be any of three, so it is checked apart from the fixed
  // sequence around it.
  EXPECT_TRUE(watch->heard[4] == "ToiletPee" || watch->heard[4] == "ToiletPoop1" || watch->heard[4] == "ToiletPoop2")
      << watch->heard[4];
  EXPECT_EQ(watch->heard[5], "ToiletDoorOpen");
  EXPECT_EQ(watch->afterVisit, AnimalState::Walking);
  EXPECT_TRUE(watch->walkedAway);

  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(o.dataFolder + "/files/saved_data.json", saved));
  // The padding that follows the JSON is cut off after the last brace. Without any brace npos + 1
  // wraps to 0, the text is empty, and the parser, told not to throw, returns a discarded value
  // for the next check to catch.
  auto json = nlohmann::json::parse(saved.substr(0, saved.rfind('}') + 1), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  std::map<std::string, std::string> pairs;
  for (auto& p : json["pairs"]) pairs[p["k"]] = p["v"];
  // count leaves the map as it is, whereas the brackets would add the key.
  EXPECT_EQ(pairs.count("ToiletDoor"), 0u) << "only the player's taps save the door";
  EXPECT_EQ(pairs["Item_ToyToilet_claimed"], "1");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
