/*
 * Checks the ride toys inside the running house, with a save seeded before app::Run and
 * subscribers that report into shared state. The first test follows a single trampoline ride: a
 * finger drops the cat on the toy, and the hook records the toy's state changes, the sounds and
 * the cat's condition as it is let go. The second takes one look at the toys as soon as the house
 * has loaded and listens to the log for the whole run. Both judge the records only after the run
 * is over and the subscriptions are dropped.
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
#include "engine/log.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/room_items/room_item.h"
#include "house/world.h"
#include "tests/scenario_support.h"
#include "toys/rides/toy_cannon.h"
#include "toys/rides/toy_car.h"
#include "toys/rides/toy_skate_board.h"
#include "toys/rides/toy_slide.h"
#include "toys/rides/toy_trampoline.h"
#include "toys/rides/toy_treadmill.h"

namespace {

class RideToysScenarioTest : public engine::testing::EngineFixture {};

// One sound of the ride. The clip is the prefix it was matched by, not the full name from the
// history.
struct Heard {
  std::string clip;
  float x;
  double time;
};

/// What the scenario saw, frame by frame.
struct Watch {
  // Loading lasts one frame and only notes the time; Released is final, and after it the hook just
  // observes.
  enum Step { Loading, Waiting, Carrying, Released } step = Loading;
  double loadedAt = 0;
  scenario::FingerCarry carry;
  size_t heardUpTo = 0;
  std::vector<Heard> heard;  // jumps, drops and the trampoline's hits, of the first ride
  // Holds changes only, so no two neighbours are equal.
  std::vector<ToyState> toyStates;
  bool taken = false;
  engine::Vector3 takenAt;   // the trampoline's return point when it took the pet
  engine::Vector3 landedAt;  // where the pet stood when the trampoline let it go
  // None also means that the first ride is not over yet. The hook uses it to stop recording sounds
  // and to note the landing just once.
  AnimalState landedState = AnimalState::None;
  bool coolingDown = false;  // the pet's cooldown against trampolines ran as it landed
};

// Null until the world exists and has a cat in it, which keeps the hook idle during loading.
AnimalBehaviour* TheCat() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) return pet;
  return nullptr;
}

// `pawlings --seconds 30` with Play tapped, on a save with one grown cat and the trampoline claimed: a finger
// picks the cat up, carries it over the trampoline (the room item at x 6, depth 1) and lets go.
TEST_F(RideToysScenarioTest, APetDroppedOnTheTrampolineBouncesFiveTimesJumpsBackAndWalksOn) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 30);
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
    seed.Set(RoomItemKeys::Claimed("ToyTrampoline"), "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    World* world = World::Instance();
    AnimalBehaviour* cat = TheCat();
    engine::GameObject* item = engine::GameObject::Find("ToyTrampoline");
    ToyTrampoline* toy = item ? item->GetComponentInChildren<ToyTrampoline>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    const auto& history = engine::Audio::History();
    if (history.size() < watch->heardUpTo) watch->heardUpTo = 0;
    // Worked out before the landing is noted further down. On the frame the cat lands this is
    // still true, so the drop sound of that frame is recorded; from the next frame on sounds are
    // ignored.
    bool firstRide = watch->landedState == AnimalState::None;
    for (; watch->heardUpTo < history.size(); ++watch->heardUpTo) {
      const auto& p = history[watch->heardUpTo];
      // Keeps the bare prefix, so variants of a clip compare as equal in the expected list.
      for (const char* clip : {"AnimalJump", "AnimalDrop", "TrampolineHit"})
        if (firstRide && p.clip.rfind(clip, 0) == 0) watch->heard.push_back({clip, p.position.x, p.time});
    }
    // The sounds above are read even before this holds. A matching jump or drop made during
    // loading would therefore show up in the list and upset the exact comparison.
    if (!world || !world->loadingCompleted || !cat || !toy || !camera) return;
    // Compares with the last state recorded. The toy is looked at once per frame, so a state must
    // last to the end of a frame to be seen.
    if (watch->toyStates.empty() || watch->toyStates.back() != toy->state) {
      watch->toyStates.push_back(toy->state);
      // The return point is copied as the toy takes the cat, and only for the first ride; the
      // landing is measured against it.
      if (toy->state == ToyState::Equipping && !watch->taken) {
        watch->taken = true;
        watch->takenAt = toy->beginPos;
      }
      // Removed is the moment the toy lets go, so the cat is noted here before it walks off.
      if (toy->state == ToyState::Removed && watch->landedState == AnimalState::None) {
        watch->landedAt = cat->transform()->position();
        watch->landedState = cat->State;
        // True only if the cat has a cooldown timer and its wait for this toy is still running;
        // with no timer it stays false and the test fails.
        watch->coolingDown = cat->coolDownTimer && !cat->coolDownTimer->IsCoolDownCompleteForObject(toy->gameObject());
      }
    }
    double now = engine::Time::time();
    switch (watch->step) {
      case Watch::Loading:
        watch->loadedAt = now;
        watch->step = Watch::Waiting;
        break;
      case Watch::Waiting:
        // A quarter of a second passes between loading and reading the positions the finger will
        // use.
        if (now - watch->loadedAt < 0.25) break;
        {
          // The path goes from 0.6 above the cat's position to the toy's hover area, both turned
          // into screen points once, at the start of the carry.
          engine::Vector3 p = cat->transform()->position();
          engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
          engine::Vector3 t = camera->WorldToScreenPoint(toy->hoverFeedback->transform()->position());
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

  ASSERT_TRUE(watch->taken) << "the trampoline took the dropped cat";
  // Makes the range of six below valid. More states may follow, for instance from a second ride,
  // and are not compared.
  ASSERT_GE(watch->toyStates.size(), 6u);
  EXPECT_EQ(std::vector<ToyState>(watch->toyStates.begin(), watch->toyStates.begin() + 6),
            (std::vector<ToyState>{ToyState::Empty, ToyState::Equipping, ToyState::Equipped, ToyState::Removing,
                                   ToyState::Removed, ToyState::Empty}));
  // The jump in, its landing, a hit at each of the five take-offs and the sixth (the jump back's), the jump
  // back and its landing: all at the trampoline's x.
  std::vector<std::string> clips;
  // Only the names are compared first, so that a wrong order is reported as one readable list.
  for (const Heard& h : watch->heard) clips.push_back(h.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"AnimalJump", "AnimalDrop", "TrampolineHit", "TrampolineHit", "TrampolineHit",
                                             "TrampolineHit", "TrampolineHit", "TrampolineHit", "AnimalJump", "AnimalDrop"}));
  for (const Heard& h : watch->heard) EXPECT_FLOAT_EQ(h.x, 6) << h.clip;
  // Guards the indices used below: 0 and 1 are the jump in and its landing, 2 to 7 the six hits, 8
  // and 9 the jump back and its landing. Six hits leave five gaps, one for each bounce.
  ASSERT_EQ(watch->heard.size(), 10u);
  // A bounce is 2/3 s of progress: forty frames of 1/60 s add up to a hair under 1 in single precision, so
  // each lands on its 41st frame.
  for (int i = 3; i < 8; ++i)
    EXPECT_NEAR(watch->heard[i].time - watch->heard[i - 1].time, 41.0 / 60, 1e-6) << "bounce " << i - 2;
  // 2/3 s is 40 frames of 1/60 s, one frame less than a bounce takes.
  EXPECT_NEAR(watch->heard[1].time - watch->heard[0].time, 2.0 / 3, 1e-6) << "the jump in";
  EXPECT_NEAR(watch->heard[9].time - watch->heard[8].time, 2.0 / 3, 1e-6) << "the jump back";
  EXPECT_EQ(watch->landedState, AnimalState::Walking);
  EXPECT_TRUE(watch->coolingDown) << "its cooldown against trampolines runs";
  EXPECT_FLOAT_EQ(watch->landedAt.x, watch->takenAt.x);
  EXPECT_FLOAT_EQ(watch->landedAt.z, watch->takenAt.z);
  // Height on the floor is the depth divided by FLOOR_SLOPE, so a cat left hanging above the floor
  // would fail here.
  EXPECT_FLOAT_EQ(watch->landedAt.y, watch->takenAt.z / World::FLOOR_SLOPE) << "on the floor of its depth";
  std::filesystem::remove_all(o.dataFolder);
}

// `pawlings --seconds 20` with Play tapped, on a save with one grown cat and every ride toy claimed: each
// toy stands in the house, free, with its content read without a complaint.
TEST_F(RideToysScenarioTest, EveryRideToyStandsInTheHouseOnceClaimed) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 20);
  // The toys are visited in this order, and the expected list at the end has to keep to it.
  const std::vector<std::string> items = {"ToyCar", "ToyTreadmill", "ToySkate", "ToyTrampoline", "ToySlide", "ToyCannon"};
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
    for (const std::string& item : items) seed.Set(RoomItemKeys::Claimed(item), "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }
  struct Seen {
    std::vector<std::string> standing;  // "item: kind" for each toy found free in the loaded house
    std::vector<std::string> complaints;
    bool checked = false;
  };
  auto seen = std::make_shared<Seen>();
  // Subscribed before the run starts, so complaints made while the house loads are heard as they
  // are logged.
  engine::Subscription lines = engine::Log::messageReceived().Subscribe([seen](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Info) return;
    // The first matching topic records the line and returns, so a message that names both Toy and
    // Cannon is kept once.
    for (const char* topic : {"Content", "Animator", "Toy", "Skeleton", "AnimationList", "Treadmill", "Skate", "Cannon"})
      if (e.text.find(topic) != std::string::npos) {
        seen->complaints.push_back(e.text);
        return;
      }
  });
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([seen, items] {
    World* world = World::Instance();
    // One look, on the first frame with a loaded world. Later the cat might take a toy, which
    // would then no longer be free.
    if (seen->checked || !world || !world->loadingCompleted) return;
    seen->checked = true;
    for (const std::string& name : items) {
      engine::GameObject* item = engine::GameObject::Find(name);
      // The search goes through the item's children as well, so the toy component need not sit on
      // the named object itself.
      ToyBase* toy = item ? item->GetComponentInChildren<ToyBase>() : nullptr;
      // A toy that is missing, disabled or occupied is left out, and the shorter list then fails
      // the comparison after the run.
      if (!toy || !toy->isActiveAndEnabled() || toy->state != ToyState::Empty) continue;
      // The item's name says nothing about the class behind it, so casts find the kind: ToySkate
      // has to turn out to be a ToySkateBoard. A toy of none of these classes is listed with a
      // question mark.
      const char* kind = dynamic_cast<ToyCar*>(toy)         ? "car"
                         : dynamic_cast<ToyTreadmill*>(toy)  ? "treadmill"
                         : dynamic_cast<ToySkateBoard*>(toy) ? "skateboard"
                         : dynamic_cast<ToyTrampoline*>(toy) ? "trampoline"
                         : dynamic_cast<ToySlide*>(toy)      ? "slide"
                         : dynamic_cast<ToyCannon*>(toy)     ? "cannon"
                                                             : "?";
      seen->standing.push_back(name + ": " + kind);
    }
  });
  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();
  lines.Reset();
  EXPECT_EQ(seen->standing, (std::vector<std::string>{"ToyCar: car", "ToyTreadmill: treadmill", "ToySkate: skateboard",
                                                      "ToyTrampoline: trampoline", "ToySlide: slide", "ToyCannon: cannon"}));
  // Compared with an empty list rather than by size, so a failure prints the messages themselves.
  EXPECT_EQ(seen->complaints, std::vector<std::string>{});
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
