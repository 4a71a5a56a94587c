/*
 * Plays the whole game through app::Run on a seeded save and watches it from a postFrame
 * subscriber, which is the one place where these tests touch the running game. In the first test
 * that subscriber also steers: it walks a Watch through its steps, pushes finger events by way of
 * Carry and records each hop of the seesaw. In the second it only collects log lines, visible toys
 * and ball counts. The save has to be seeded before the run starts, and the expectations are
 * checked after it has returned, on state shared between the test and the subscriber.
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
#include "tests/scenario_support.h"
#include "engine/log.h"
#include "toys/playground/toy_ball_pit.h"
#include "toys/playground/toy_seesaw.h"

namespace {

class PlaygroundScenarioTest : public engine::testing::EngineFixture {};

// Gives the first animal of that kind, or null while there is no world or no such pet. Entries
// that are not an AnimalBehaviour fail the cast and are skipped. The hook asks again each frame,
// so no pet pointer is kept from one frame to the next.
AnimalBehaviour* Pet(AnimalTypes kind) {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == kind) return pet;
  return nullptr;
}

/// What the scenario saw, frame by frame: a finger carries the cat to seat 0, the seesaw is left with one
/// seat taken for three seconds, then the bunny is carried to seat 1.
struct Watch {
  // Steps run in this order and move on by at most one per frame. BothSit is the last one and
  // stays until the run ends.
  enum Step { Loading, CarryCat, CatSits, OneSeat, CarryBunny, BothSit } step = Loading;
  // In Loading, zero means the clock has not been started; from CatSits on it holds the moment the
  // cat was seated.
  double since = 0;
  // -1 means no carry is under way. Carry puts it back when it lets go, so the same counter serves
  // the cat and then the bunny.
  int carryFrames = -1;
  engine::Vector2 from, to;
  // Index of the first entry of the audio history not yet read.
  size_t heardUpTo = 0;
  bool wasMidair = false;
  // Counts hops that start in any step before BothSit, so the carries are covered as well as the
  // three seconds of waiting.
  int hopsWithOneSeat = 0;
  struct Hop {
    int seat;             // the seat whose pet hopped
    AnimalTypes hopper;   // that pet's kind
    bool jumpSound = false, swingSound = false;
  };
  std::vector<Hop> hops;
};

/// Moves the finger from the pet to the seat's touch area over 30 frames and lets go 10 frames later; true
/// on the frame it lets go.
bool Carry(Watch& w, AnimalBehaviour* pet, ToySeesawBase* seat, engine::Camera* camera) {
  // The first call fixes both ends of the path in screen space. They are not updated later, so the
  // path holds only while the camera and the seat stay where they are.
  if (w.carryFrames < 0) {
    engine::Vector3 p = pet->transform()->position();
    engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
    engine::Vector3 t = camera->WorldToScreenPoint(seat->hoverFeedback->transform()->position());
    w.from = {s.x, s.y};
    w.to = {t.x, t.y};
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 3, w.from});
    w.carryFrames = 0;
    return false;
  }
  // The counter goes up before the test, so moves are sent on counts 1 to 30: count 15 gives k =
  // 0.5, halfway, and count 30 gives k = 1, exactly on the target.
  if (++w.carryFrames <= 30) {
    float k = w.carryFrames / 30.0f;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 3, {w.from.x + (w.to.x - w.from.x) * k, w.from.y + (w.to.y - w.from.y) * k}});
    return false;
  }
  // Counts 31 to 39 send nothing and the finger rests on the seat; count 40 lifts it.
  if (w.carryFrames < 40) return false;
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 3, w.to});
  w.carryFrames = -1;
  return true;
}

// `pawlings --seconds 40` with Play tapped, on the packaged house with the seesaw claimed and a save with a
// grown cat and a grown bunny.
TEST_F(PlaygroundScenarioTest, TwoPetsOnTheSeesawTakeTurnsHoppingAndOneAloneNeverHops) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 40);
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set(RoomItemKeys::Claimed("ToySeesaw"), "1");
    struct Seeded {
      AnimalTypes kind;
      const char* x;
    };
    // The numbers 0 and 1 given here are the ones the FirstTimeAppear keys below use, and
    // ANIMAL_ID is one past the highest of them.
    for (auto [kind, x] : {Seeded{AnimalTypes::cat, "-5.00"}, Seeded{AnimalTypes::bunny, "6.00"}}) {
      seed.Set(PetKeys::LifeStage(kind), "3");
      seed.Set(PetKeys::Number(kind), kind == AnimalTypes::cat ? "0" : "1");
      seed.Set(PetKeys::X(kind), x);
      seed.Set(PetKeys::Z(kind), "1.00");
    }
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::FirstTimeAppear(1), "1");
    seed.Set(PetKeys::ANIMAL_ID, "2");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  // Shared with the hook by value, so the record lives as long as either the test or the
  // subscription holds it.
  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    Watch& w = *watch;
    World* world = World::Instance();
    engine::GameObject* object = engine::GameObject::Find("ToySeesaw");
    ToySeesaw* seesaw = object ? object->GetComponent<ToySeesaw>() : nullptr;
    AnimalBehaviour* cat = Pet(AnimalTypes::cat);
    AnimalBehaviour* bunny = Pet(AnimalTypes::bunny);
    engine::Camera* camera = engine::Camera::main();
    // The size check protects the two seat lookups below. Sounds played before this point stay
    // unread and are taken in one go on the first frame that gets past it.
    if (!world || !world->loadingCompleted || !seesaw || !cat || !bunny || !camera || seesaw->seats.size() != 2) return;

    // This frame's sounds, and a hop starting.
    bool jump = false, swing = false;
    const auto& history = engine::Audio::History();
    // A history shorter than the index has been restarted. Without going back to 0, new sounds
    // would be skipped until it outgrew the old index.
    if (history.size() < w.heardUpTo) w.heardUpTo = 0;
    for (; w.heardUpTo < history.size(); ++w.heardUpTo) {
      const auto& p = history[w.heardUpTo];
      jump = jump || p.clip.rfind("AnimalJump", 0) == 0;
      swing = swing || p.clip.rfind("SeesawSwings", 0) == 0;
    }
    // Only the change from grounded to midair counts, so a hop that lasts many frames is recorded
    // once.
    if (seesaw->midair && !w.wasMidair) {
      if (w.step == Watch::BothSit) {
        int seat = seesaw->JumpingSeat() == seesaw->seats[1].get() ? 1 : 0;
        AnimalBehaviour* hopper = seesaw->JumpingSeat()->seatRider();
        // Both flags cover just the sounds read this frame, so a hop passes later only if its
        // clips started together with it.
        w.hops.push_back({seat, hopper ? hopper->animalData.type : AnimalTypes::None, jump, swing});
      } else {
        ++w.hopsWithOneSeat;
      }
    }
    w.wasMidair = seesaw->midair;

    double now = engine::Time::time();
    ToySeesawBase* seat0 = seesaw->seats[0].get();
    ToySeesawBase* seat1 = seesaw->seats[1].get();
    switch (w.step) {
      case Watch::Loading:
        if (w.since == 0) w.since = now;
        if (now - w.since >= 0.25) w.step = Watch::CarryCat;
        break;
      case Watch::CarryCat:
        if (Carry(w, cat, seat0, camera)) w.step = Watch::CatSits;
        break;
      case Watch::CatSits:
        // If the drop misses the seat, the step stays here and the check on the final step fails
        // after the run.
        if (seat0->state == ToyState::Equipped) {
          w.since = now;
          w.step = Watch::OneSeat;
        }
        break;
      case Watch::OneSeat:
        if (now - w.since >= 3) w.step = Watch::CarryBunny;
        break;
      case Watch::CarryBunny:
        // BothSit begins when the finger lets go, not when the bunny is seated. The hop check
        // above has already run this frame, so the new step applies to hops from the next frame
        // on.
        if (Carry(w, bunny, seat1, camera)) w.step = Watch::BothSit;
        break;
      default:
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();

  ASSERT_EQ(watch->step, Watch::BothSit) << "both pets were carried to the seesaw";
  EXPECT_EQ(watch->hopsWithOneSeat, 0) << "with one seat taken nothing hops";
  // Three hops are the fewest that show a seat getting its turn again: seat 1, seat 0, seat 1.
  ASSERT_GE(watch->hops.size(), 3u);
  for (size_t i = 0; i < watch->hops.size(); ++i) {
    const Watch::Hop& h = watch->hops[i];
    int seat = i % 2 == 0 ? 1 : 0;  // the beam starts tilted towards seat 0: seat 1 rises first
    EXPECT_EQ(h.seat, seat) << "hop " << i;
    EXPECT_EQ(h.hopper, seat == 1 ? AnimalTypes::bunny : AnimalTypes::cat) << "hop " << i;
    EXPECT_TRUE(h.jumpSound) << "hop " << i;
    EXPECT_TRUE(h.swingSound) << "hop " << i;
  }
  std::filesystem::remove_all(o.dataFolder);
}

// `pawlings --seconds 8` with Play tapped and all six playground toys claimed: they stand in the house,
// the ball pit fills and its balls settle, and nothing of theirs is missing from the content.
TEST_F(PlaygroundScenarioTest, AllSixToysStandInTheHouseWithTheirContentComplete) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 8);
  // The order matters: the toys found are compared with this list element by element.
  const std::vector<std::string> toys{"ToySwing", "ToyRockingHorse", "ToyPlane", "ToyGymLadder", "ToySeesaw", "ToyBallPit"};
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    for (const auto& toy : toys) seed.Set(RoomItemKeys::Claimed(toy), "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }
  // Complaints pile up over the whole run, while the toys and ball counts are overwritten and end
  // up describing the last frame observed.
  struct Seen {
    size_t loggedUpTo = 0;
    std::vector<std::string> complaints;
    std::vector<std::string> shown;
    size_t balls = 0;
    int ballsNearThePit = 0;
  };
  auto seen = std::make_shared<Seen>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([seen, toys] {
    auto history = engine::Log::History();
    if (history.size() < seen->loggedUpTo) seen->loggedUpTo = 0;
    // Read before the check for a loaded world, so warnings raised during loading are caught too.
    for (; seen->loggedUpTo < history.size(); ++seen->loggedUpTo) {
      const auto& e = history[seen->loggedUpTo];
      if (e.type != engine::LogType::Info) seen->complaints.push_back(e.text);
    }
    World* world = World::Instance();
    if (!world || !world->loadingCompleted) return;
    seen->shown.clear();
    for (const auto& toy : toys)
      if (engine::GameObject* go = engine::GameObject::Find(toy); go && go->activeInHierarchy()) seen->shown.push_back(toy);
    engine::GameObject* pitObject = engine::GameObject::Find("ToyBallPit");
    if (auto* pit = pitObject ? pitObject->GetComponent<ToyBallPit>() : nullptr) {
      seen->balls = pit->balls.size();
      // Each ball is measured against its own returnDistance from the pit. An empty entry adds to
      // the size but not to this count, so both totals must reach 24.
      seen->ballsNearThePit = 0;
      for (auto& b : pit->balls)
        if (b && engine::Vector3::Distance(b->transform()->position(), pitObject->transform()->position()) < b->returnDistance)
          ++seen->ballsNearThePit;
    }
  });
  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();

  EXPECT_EQ(seen->shown, toys);
  EXPECT_EQ(seen->balls, 24u);
  EXPECT_EQ(seen->ballsNearThePit, 24) << "the balls settle in the pit";
  // Only complaints that mention one of these words fail the test; other warnings of the run are
  // let through.
  for (const auto& line : seen->complaints)
    for (const char* name : {"Toy", "Seat", "Plane", "BallPit", "Seesaw", "Swing", "Horse", "Ladder", "Hinge", "Material", "Content"})
      EXPECT_EQ(line.find(name), std::string::npos) << line;
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
