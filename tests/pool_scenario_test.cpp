/*
 * Plays one complete visit to the pool through app::Run and checks it from the sounds it made. A
 * postFrame subscriber pans the camera to the diving board, has a FingerCarry drop the cat on it,
 * and from then on only observes. It gathers the pool's clips with their position and time, and
 * notes where the cat was taken and where it landed. After the run, the order, places and spacing
 * of those clips stand for the phases of the ride, from launch to landing.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/room_items/room_item.h"
#include "house/world.h"
#include "shell/input/camera_movement.h"
#include "tests/scenario_support.h"
#include "toys/pool/toy_pool.h"
#include "toys/pool/toy_pool_trampoline.h"

namespace {

class PoolScenarioTest : public engine::testing::EngineFixture {};

// One sound of the pool set, with the clip's name cut before its last underscore.
struct Heard {
  std::string clip;
  float x;
  double time;
};

/// What the scenario saw, frame by frame.
struct Watch {
  enum Step { Loading, Panning, Carrying, Released } step = Loading;
  // When the pan was asked for; the carry waits on it.
  double since = 0;
  scenario::FingerCarry carry;
  size_t heardUpTo = 0;
  std::vector<Heard> heard;  // the pool set's sounds
  bool swimLooped = false;
  bool taken = false;
  engine::Vector3 returnPoint;  // the pool's return point when it took the pet
  bool landed = false;
  engine::Vector3 landedAt;
  AnimalState landedState = AnimalState::None;
  // Refreshed on each frame once the house is loaded, and used after the run to tell which object
  // a sound came from.
  float boardX = 0, poolX = 0;
};

AnimalBehaviour* TheCat() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) return pet;
  return nullptr;
}

// Points into the heard list, so the result holds only until another sound is added. The
// comparisons after the run rely on the list no longer growing.
const Heard* First(const Watch& w, const std::string& clip) {
  for (const Heard& h : w.heard)
    if (h.clip == clip) return &h;
  return nullptr;
}

// `pawlings --seconds 40` with Play tapped, on the packaged content and a save with one grown cat and the
// pool set claimed: the view pans to the pool set and a finger carries the cat onto the diving board.
TEST_F(PoolScenarioTest, APetDroppedOnTheDivingBoardIsLaunchedIntoThePoolSwimsAndWalksOnFromItsReturnPoint) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 40);
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    seed.Set(PetKeys::X(AnimalTypes::cat), "17.00");
    seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    seed.Set(RoomItemKeys::Claimed("ToyPool"), "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    const auto& history = engine::Audio::History();
    if (history.size() < watch->heardUpTo) watch->heardUpTo = 0;
    for (; watch->heardUpTo < history.size(); ++watch->heardUpTo) {
      const auto& p = history[watch->heardUpTo];
      // Takes clips whose name starts with Pool and drops the suffix, so PoolJumpIn_2 would be
      // kept as PoolJumpIn. With no underscore rfind gives npos and the whole name stays.
      if (p.clip.rfind("Pool", 0) == 0) watch->heard.push_back({p.clip.substr(0, p.clip.rfind('_')), p.position.x, p.time});
    }
    World* world = World::Instance();
    AnimalBehaviour* cat = TheCat();
    engine::GameObject* poolObject = engine::GameObject::Find("Pool");
    engine::GameObject* boardObject = engine::GameObject::Find("PoolDivingBoard");
    ToyPool* pool = poolObject ? poolObject->GetComponent<ToyPool>() : nullptr;
    ToyPoolTrampoline* board = boardObject ? boardObject->GetComponent<ToyPoolTrampoline>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!world || !world->loadingCompleted || !cat || !pool || !board || !camera) return;
    watch->poolX = poolObject->transform()->position().x;
    watch->boardX = boardObject->transform()->position().x;
    // Noted once, on the first frame the pool holds the cat, so a later ride cannot replace the
    // return point that the landing is compared with.
    if (!watch->taken && pool->swimmingAnimal.get() == cat) {
      watch->taken = true;
      watch->returnPoint = pool->beginPos;
    }
    if (pool->isSwimming && pool->swimmingAS && pool->swimmingAS->loop()) watch->swimLooped = true;
    // The sounds were read earlier in this same frame, so the position and state are those of the
    // frame in which the landing was first heard, before the cat walks away.
    if (!watch->landed && First(*watch, "PoolGroundLand")) {
      watch->landed = true;
      watch->landedAt = cat->transform()->position();
      watch->landedState = cat->State;
    }
    double now = engine::Time::time();
    switch (watch->step) {
      case Watch::Loading:
        // The view pans over to the pool set (as far as the room lets it).
        if (auto* pan = camera->gameObject()->GetComponent<CameraMovement>())
          pan->MovePosition(watch->boardX - camera->transform()->position().x);
        watch->since = now;
        watch->step = Watch::Panning;
        break;
      case Watch::Panning:
        // The screen points must be worked out after the pan: taken earlier, they would belong to
        // the old view and the finger would miss both cat and board.
        if (now - watch->since < 0.25) break;
        {
          engine::Vector3 p = cat->transform()->position();
          engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
          engine::Vector3 b = boardObject->transform()->position();
          engine::Vector3 t = camera->WorldToScreenPoint({b.x, b.y + 0.8f, b.z});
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

  // Stops here if the cat never reached the pool, since the checks below would have no ride to
  // look at.
  ASSERT_TRUE(watch->taken) << "the pool took the cat from the board";
  const char* order[] = {"PoolTrampolineLaunch", "PoolJumpIn", "PoolSwimming", "PoolJumpOut", "PoolGroundLand"};
  const Heard* last = nullptr;
  for (const char* clip : order) {
    const Heard* h = First(*watch, clip);
    ASSERT_NE(h, nullptr) << clip;
    // Both pointers lead into the same vector, so the greater one was heard later. This also
    // orders clips with equal times, such as the splash and the swim.
    if (last) EXPECT_GT(h, last) << clip << " is heard after the one before";
    last = h;
    // The launch sounds at the board, the other four at the pool.
    EXPECT_FLOAT_EQ(h->x, std::string(clip) == "PoolTrampolineLaunch" ? watch->boardX : watch->poolX) << clip;
  }
  // Each jump lasts 1 s: from the board into the water, and out of it back to the floor.
  EXPECT_NEAR(First(*watch, "PoolJumpIn")->time - First(*watch, "PoolTrampolineLaunch")->time, 1, 1e-6);
  EXPECT_NEAR(First(*watch, "PoolGroundLand")->time - First(*watch, "PoolJumpOut")->time, 1, 1e-6);
  // Equal times mean that both clips started on the same frame.
  EXPECT_DOUBLE_EQ(First(*watch, "PoolSwimming")->time, First(*watch, "PoolJumpIn")->time) << "the swim starts with the splash";
  EXPECT_TRUE(watch->swimLooped) << "the swim's sound loops while the cat swims";
  ASSERT_TRUE(watch->landed);
  EXPECT_EQ(watch->landedState, AnimalState::Walking);
  EXPECT_FLOAT_EQ(watch->landedAt.x, watch->returnPoint.x);
  EXPECT_FLOAT_EQ(watch->landedAt.z, watch->returnPoint.z);
  // A pet's height on the floor follows from its depth: y is z divided by FLOOR_SLOPE.
  EXPECT_FLOAT_EQ(watch->landedAt.y, watch->returnPoint.z / World::FLOOR_SLOPE) << "on the floor of its depth";
  // With the pool at depth 1, that is 1 - 1.5 = -0.5. The cat was seeded at depth 1.00, so landing
  // here shows it did not simply return to where it started.
  EXPECT_FLOAT_EQ(watch->returnPoint.z, -0.5f) << "taken from the board at the pool's depth: 1.5 in front of it";
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
