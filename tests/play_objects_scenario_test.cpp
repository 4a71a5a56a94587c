/*
 * Runs the house once while a frame callback plays the finger, then checks that a hat brought to
 * the clothes rack ends as a single floor coin. After each frame the callback first copies new
 * sounds from the audio history and then advances a small state machine that waits, aims and
 * carries. Both parts write to one shared Watch, which the test body reads once the run is over.
 * The verdict rests on the order and spacing of the rack's sounds, the hat's picture file and the
 * saved pairs.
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
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/render/texture.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "foundation/string_dictionary.h"
#include "house/coins/coin_spawner.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

class PlayObjectsScenarioTest : public engine::testing::EngineFixture {};

struct Heard {
  // Holds the prefix that was searched for and not the full clip name, so it can be compared with
  // plain names.
  std::string clip;
  float x;
  double time;
};

/// What the scenario saw, frame by frame.
struct Watch {
  // The steps only move forward, and Released is final: sounds are still collected then, but the
  // finger does nothing more.
  enum Step { Loading, Waiting, Carrying, Released } step = Loading;
  double loadedAt = 0;
  scenario::FingerCarry carry;
  // Index of the first entry in the audio history that has not been looked at yet.
  size_t heardUpTo = 0;
  std::vector<Heard> heard;  // the rack's sounds and every drop
  float rackX = 0;
};

// The pointer is borrowed from the world and is looked up anew in each frame. It is null until a
// world with a cat exists.
AnimalBehaviour* TheCat() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) return pet;
  return nullptr;
}

// `pawlings --seconds 20` with Play tapped on a save with one grown cat that wears its decorated hat and an
// owned clothes rack: a finger carries the cat onto the rack and lets go. The rack takes the hat (its picture
// goes), hangs it, and turns it into the one floor coin the house saves, with the count of hats saved.
TEST_F(PlayObjectsScenarioTest, ACatDroppedOnTheClothesRackGivesItsHatForOneFloorCoin) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 20);
  std::string files = o.dataFolder + "/files";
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
    seed.Set("ClothesRackOwned", "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
    // Only the presence of this file is checked later, so an untouched 16 by 16 picture is enough.
    engine::Texture2D picture(16, 16);
    ASSERT_TRUE(engine::Files::WriteBytes(files + "/Hatcat.png", picture.EncodeToPNG()));
  }

  auto watch = std::make_shared<Watch>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([watch] {
    const auto& history = engine::Audio::History();
    // A history shorter than the count already read has been emptied in between, so reading starts
    // again at its first entry.
    if (history.size() < watch->heardUpTo) watch->heardUpTo = 0;
    for (; watch->heardUpTo < history.size(); ++watch->heardUpTo) {
      const auto& p = history[watch->heardUpTo];
      for (const char* name : {"HatTakeOff", "AnimalDrop", "AnimalEggAppear"})
        if (p.clip.rfind(name, 0) == 0) watch->heard.push_back({name, p.position.x, p.time});
    }
    World* world = World::Instance();
    AnimalBehaviour* cat = TheCat();
    engine::Camera* camera = engine::Camera::main();
    // Sounds are collected above this check, so those heard before the room is ready are kept too.
    if (!world || !world->loadingCompleted || !cat || !camera || !world->ClothesRack) return;
    double now = engine::Time::time();
    switch (watch->step) {
      case Watch::Loading:
        watch->loadedAt = now;
        watch->step = Watch::Waiting;
        break;
      case Watch::Waiting:
        if (now - watch->loadedAt < 0.25) break;
        {
          engine::Vector3 rack = world->ClothesRack->transform()->position();
          watch->rackX = rack.x;
          // The camera has to move before the two screen points are worked out, because they
          // depend on where it stands. In the other order the finger would come down beside the
          // cat.
          world->CenterCameraOn(rack.x + 3);  // the rack and the cat in view, away from the screen's edges
          engine::Vector3 p = cat->transform()->position();
          engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + 0.6f, p.z});
          engine::Vector3 t = camera->WorldToScreenPoint({rack.x, rack.y + 1.4f, rack.z});
          watch->carry.Start({s.x, s.y}, {t.x, t.y});
          watch->step = Watch::Carrying;
        }
        break;
      case Watch::Carrying:
        // Step is called once per frame and returns true when the carry is over.
        if (watch->carry.Step()) watch->step = Watch::Released;
        break;
      default:
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  // Ends the callback before the results are read, so the watch no longer changes.
  hook.Reset();

  ASSERT_EQ(watch->step, Watch::Released) << "the cat was carried to the rack";
  std::vector<Heard> rack;  // the rack's own sounds: the hat taken, its landing on the hook, its disappearance
  // Drops are also heard away from the rack, so an AnimalDrop counts only when its x equals the
  // rack's. The comparison is exact, without tolerance, and so relies on the sound being placed at
  // the rack's own x.
  for (const Heard& h : watch->heard)
    if (h.clip != "AnimalDrop" || h.x == watch->rackX) rack.push_back(h);
  ASSERT_EQ(rack.size(), 3u);
  EXPECT_EQ(rack[0].clip, "HatTakeOff");
  EXPECT_EQ(rack[1].clip, "AnimalDrop");
  EXPECT_EQ(rack[2].clip, "AnimalEggAppear");
  // Events fall on frames, so a gap may be off by one frame at 60 per second: the flight passes
  // between about 0.650 and 0.683 s, the wiggle between about 0.983 and 1.017 s.
  EXPECT_NEAR(rack[1].time - rack[0].time, 2.0 / 3, 1.0 / 60 + 1e-6) << "the hat's flight";
  EXPECT_NEAR(rack[2].time - rack[1].time, 1, 1.0 / 60 + 1e-6) << "its wiggle";
  EXPECT_FALSE(engine::Files::Exists(files + "/Hatcat.png")) << "the hat's picture went with the hat";

  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(files + "/saved_data.json", saved));
  // Anything after the last closing brace is cut off before parsing. Without a brace rfind gives
  // npos, npos + 1 wraps to 0, and the empty text is discarded by the parser, which the next line
  // reports. The final false makes bad input return a discarded value instead of throwing.
  auto json = nlohmann::json::parse(saved.substr(0, saved.rfind('}') + 1), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  std::map<std::string, std::string> pairs;
  // The save keeps its pairs as a list of objects with "k" and "v"; should a key occur twice, the
  // later one wins.
  for (auto& p : json["pairs"]) pairs[p["k"]] = p["v"];
  EXPECT_EQ(pairs["hats_hanger_used"], "1");
  EXPECT_EQ(CoinSpawner::ParseCoins(pairs["GiftCoins"]).size(), 1u) << pairs["GiftCoins"];
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
