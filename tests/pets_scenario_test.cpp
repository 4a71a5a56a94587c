#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class PetsScenarioTest : public engine::testing::EngineFixture {};

AnimalBehaviour* PetOfKind(AnimalTypes kind) {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == kind) return pet;
  return nullptr;
}

/// What the scenario saw of the thrown pet, frame by frame.
struct Watch {
  enum Step { Loading, Waiting, Carrying, Thrown, Done } step = Loading;
  double loadedAt = 0;
  engine::Vector3 start;
  std::vector<AnimalState> states;  // the cat's states, each change once
  std::map<AnimalTypes, AnimalState> firstStates;
  int carryFrames = 0;
  engine::Vector2 finger;
};

// `pawlings --seconds 120` with Play tapped, on a data folder seeded with three grown pets of which the
// cow was never shown: a finger picks the cat up while it waits where it was placed, carries it up and to
// the left and lets go; at 119.5 s the game is paused (which writes the pets' positions).
TEST_F(PetsScenarioTest, GrownPetsGreetWalkAndAThrownOneGetsBackUp) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("119.5 pause\n");
  ASSERT_FALSE(script.empty());

  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 120);
  std::string files = o.dataFolder + "/files";
  struct Seed {
    AnimalTypes kind;
    int number;
    const char* x;
    const char* z;
    bool greeted;
  };
  const std::vector<Seed> seeds{{AnimalTypes::cat, 0, "2.00", "1.00", true},
                                {AnimalTypes::puppy, 1, "-4.00", "2.00", true},
                                {AnimalTypes::cow, 2, "6.00", "1.50", false}};
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    for (auto& s : seeds) {
      seed.Set(PetKeys::LifeStage(s.kind), "3");
      seed.Set(PetKeys::Number(s.kind), std::to_string(s.number));
      seed.Set(PetKeys::X(s.kind), s.x);
      seed.Set(PetKeys::Z(s.kind), s.z);
      if (s.greeted) seed.Set(PetKeys::FirstTimeAppear(s.number), "1");
    }
    seed.Set(PetKeys::ANIMAL_ID, "3");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  // The finger follows the cat on screen: down on it a quarter second after the room loaded, then 20 frames
  // up and to the left, then up, flinging it.
  auto watch = std::make_shared<Watch>();
  auto drive = [watch] {
    return engine::Engine::postFrame().Subscribe([watch] {
      World* world = World::Instance();
      AnimalBehaviour* cat = PetOfKind(AnimalTypes::cat);
      if (!world || !world->loadingCompleted || !cat) return;
      for (auto kind : {AnimalTypes::cat, AnimalTypes::puppy, AnimalTypes::cow})
        if (AnimalBehaviour* pet = PetOfKind(kind); pet && !watch->firstStates.count(kind))
          watch->firstStates[kind] = pet->State;
      if (watch->states.empty() || watch->states.back() != cat->State) watch->states.push_back(cat->State);
      engine::Camera* camera = engine::Camera::main();
      double now = engine::Time::time();
      switch (watch->step) {
        case Watch::Loading:
          watch->loadedAt = now;
          watch->start = cat->transform()->position();
          watch->step = Watch::Waiting;
          break;
        case Watch::Waiting:
          if (now - watch->loadedAt < 0.25 || !camera) break;
          {
            engine::Vector3 p = cat->transform()->position();
            engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
            watch->finger = {s.x, s.y};
            engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 3, watch->finger});
            watch->step = Watch::Carrying;
          }
          break;
        case Watch::Carrying:
          watch->finger = {watch->finger.x - 12, watch->finger.y + 9};
          if (++watch->carryFrames < 20) {
            engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 3, watch->finger});
          } else {
            engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 3, watch->finger});
            watch->step = Watch::Thrown;
          }
          break;
        default:
          break;
      }
    });
  }();

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  // The greeted pets began by waiting, the cat at the place it was given; the cow greeted.
  EXPECT_EQ(watch->firstStates[AnimalTypes::cat], AnimalState::Waiting);
  EXPECT_EQ(watch->firstStates[AnimalTypes::puppy], AnimalState::Waiting);
  EXPECT_EQ(watch->firstStates[AnimalTypes::cow], AnimalState::ShowAffection);
  EXPECT_FLOAT_EQ(watch->start.x, 2);

  // The cat was carried, thrown, got back up and walked again.
  auto seen = [&](AnimalState s) { return std::find(watch->states.begin(), watch->states.end(), s); };
  ASSERT_NE(seen(AnimalState::Dragging), watch->states.end());
  auto thrown = seen(AnimalState::GetBackUp);
  ASSERT_NE(thrown, watch->states.end());
  EXPECT_LT(seen(AnimalState::Dragging), thrown);
  EXPECT_NE(std::find(thrown, watch->states.end(), AnimalState::Walking), watch->states.end());
  AnimalBehaviour* cat = PetOfKind(AnimalTypes::cat);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->interact_type, InteractionTypes::None) << "it started walking after the drop";
  EXPECT_NE(cat->State, AnimalState::Dragging);
  EXPECT_NE(cat->State, AnimalState::GetBackUp);

  // Every greeting is saved, and the pause wrote where the pets went.
  std::string saved, perror;
  ASSERT_TRUE(engine::Files::ReadText(files + "/saved_data.json", saved));
  Pipwick::SavedDataParserPairs record;
  ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(saved, record, perror)) << perror;
  auto pairs = record.ToDictionary();
  for (auto& s : seeds) {
    const std::string* greeted = pairs.Find(PetKeys::FirstTimeAppear(s.number));
    ASSERT_NE(greeted, nullptr) << AnimalKindName(s.kind);
    EXPECT_EQ(*greeted, "1") << AnimalKindName(s.kind);
    const std::string* x = pairs.Find(PetKeys::X(s.kind));
    ASSERT_NE(x, nullptr) << AnimalKindName(s.kind);
    EXPECT_NE(*x, s.x) << AnimalKindName(s.kind);
  }
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
