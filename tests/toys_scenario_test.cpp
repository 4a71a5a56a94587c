#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"
#include "toys/framework/toy_base.h"

namespace {

class ToysScenarioTest : public engine::testing::EngineFixture {};

// One plain seat toy (a car) standing at x 4, depth 1, with its seat 1 above its foot and a touch area.
const char* SEAT_TOY = R"({"id": "seatToy", "name": "SeatToy", "tag": "Toy", "position": [4, 0.36396724, 1],
  "components": [{"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
                 {"type": "ToyBase", "toy_type": "Car", "toySnapPosition": {"ref": "seatToySeat"},
                  "hoverFeedback": {"ref": "seatToyHover"}, "myCollider": {"ref": "seatToy"}}],
  "children": [{"id": "seatToySeat", "name": "Seat", "position": [0, 1, 0]},
               {"id": "seatToyHover", "name": "Hover", "position": [0, 1, 0],
                "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "ScaleByZ"}, {"type": "HoverFeedback"},
                               {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "seatToy"}}]}]})";

struct Heard {
  std::string clip;
  float x;
  double time;
};

/// What the scenario saw, frame by frame.
struct Watch {
  enum Step { Loading, Waiting, Carrying, Released } step = Loading;
  double loadedAt = 0;
  scenario::FingerCarry carry;
  size_t heardUpTo = 0;
  std::vector<Heard> heard;  // jumps and drops
  std::vector<ToyState> toyStates;
  bool taken = false;
  engine::Vector3 takenAt;   // the toy's return point when it took the pet
  engine::Vector3 landedAt;  // where the pet stood when the toy let it go
  AnimalState landedState = AnimalState::None;
};

AnimalBehaviour* TheCat() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) return pet;
  return nullptr;
}

// `pawlings --seconds 30` with Play tapped, on a copy of the packaged content whose house holds one seat toy
// and a save with one grown cat: a finger picks the cat up, carries it over the toy and lets go.
TEST_F(ToysScenarioTest, APetDroppedOnASeatToyRidesItAndWalksOnFromWhereItWasTaken) {
  std::string content = DataFolder() + "-content";
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content);
  std::filesystem::copy(engine::Content::Root(), content, std::filesystem::copy_options::recursive);
  {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(content + "/scenes/Game.json", text));
    nlohmann::json scene = nlohmann::json::parse(text);
    scene["objects"].push_back(nlohmann::json::parse(SEAT_TOY));
    ASSERT_TRUE(engine::Files::WriteText(content + "/scenes/Game.json", scene.dump(1)));
  }
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 30);
  o.contentFolder = content;
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    seed.Set(PetKeys::X(AnimalTypes::cat), "-1.00");
    seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    const auto& history = engine::Audio::History();
    if (history.size() < watch->heardUpTo) watch->heardUpTo = 0;
    for (; watch->heardUpTo < history.size(); ++watch->heardUpTo) {
      const auto& p = history[watch->heardUpTo];
      if (p.clip.rfind("AnimalJump", 0) == 0 || p.clip.rfind("AnimalDrop", 0) == 0)
        watch->heard.push_back({p.clip.substr(0, 10), p.position.x, p.time});
    }
    World* world = World::Instance();
    AnimalBehaviour* cat = TheCat();
    engine::GameObject* toyObject = engine::GameObject::Find("SeatToy");
    ToyBase* toy = toyObject ? toyObject->GetComponent<ToyBase>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!world || !world->loadingCompleted || !cat || !toy || !camera) return;
    if (watch->toyStates.empty() || watch->toyStates.back() != toy->state) {
      watch->toyStates.push_back(toy->state);
      if (toy->state == ToyState::Equipping && !watch->taken) {
        watch->taken = true;
        watch->takenAt = toy->beginPos;
      }
      if (toy->state == ToyState::Removed && watch->landedState == AnimalState::None) {
        watch->landedAt = cat->transform()->position();
        watch->landedState = cat->State;
      }
    }
    double now = engine::Time::time();
    switch (watch->step) {
      case Watch::Loading:
        watch->loadedAt = now;
        watch->step = Watch::Waiting;
        break;
      case Watch::Waiting:
        if (now - watch->loadedAt < 0.25) break;
        {
          engine::Vector3 p = cat->transform()->position();
          engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
          engine::Vector3 t = camera->WorldToScreenPoint({4, 1.36396724f, 1});
          watch->carry.Start({s.x, s.y}, {t.x, t.y});
          watch->step = Watch::Carrying;
        }
        break;
      case Watch::Carrying:
        if (watch->carry.Step()) watch->step = Watch::Released;
        break;
      default:
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();

  ASSERT_TRUE(watch->taken) << "the toy took the dropped cat";
  // The first ride; once its cooldown is over the walking cat may bump into the toy again later in the run.
  ASSERT_GE(watch->toyStates.size(), 6u);
  EXPECT_EQ(std::vector<ToyState>(watch->toyStates.begin(), watch->toyStates.begin() + 6),
            (std::vector<ToyState>{ToyState::Empty, ToyState::Equipping, ToyState::Equipped, ToyState::Removing,
                                   ToyState::Removed, ToyState::Empty}));
  ASSERT_EQ(watch->heard.size(), 4 * (watch->toyStates.size() / 5)) << "a jump and a drop each way per ride";
  const char* order[] = {"AnimalJump", "AnimalDrop", "AnimalJump", "AnimalDrop"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(watch->heard[i].clip, order[i]) << i;
    EXPECT_FLOAT_EQ(watch->heard[i].x, 4) << "at the toy's x";
  }
  // Each arc lasts 2/3 s (40 frames of 1/60 s). The landing squat (1 s at double speed) begins at 0.85 of the
  // arc and ends 0.5 s later, the pet rides 5 s, and the jump out begins on the next frame: 6.1 s.
  EXPECT_NEAR(watch->heard[1].time - watch->heard[0].time, 2.0 / 3, 1e-6);
  EXPECT_NEAR(watch->heard[3].time - watch->heard[2].time, 2.0 / 3, 1e-6);
  EXPECT_NEAR(watch->heard[2].time - watch->heard[0].time, 6.1, 1e-6);
  EXPECT_EQ(watch->landedState, AnimalState::Walking);
  EXPECT_FLOAT_EQ(watch->landedAt.x, watch->takenAt.x);
  EXPECT_FLOAT_EQ(watch->landedAt.z, watch->takenAt.z);
  EXPECT_FLOAT_EQ(watch->landedAt.y, watch->takenAt.z / World::FLOOR_SLOPE) << "on the floor of its depth";
  std::filesystem::remove_all(o.dataFolder);
  std::filesystem::remove_all(content);
}

}  // namespace
