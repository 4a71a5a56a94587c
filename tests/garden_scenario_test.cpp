/*
 * Plays one garden session from sowing to feeding through the real host, with a hook after each
 * frame standing in for the player. The test first edits a copy of the content and seeds a save,
 * then app::Run blocks while the hook reads the live world and pushes finger events. Drive carries
 * the progress between frames: its step moves forward when the world is ready, and the gesture
 * helpers count its frames. What the hook gathered is checked after the run, together with the
 * save file. A condition that is never met leaves the step short of Done, which the checks then
 * report.
 */
#include <cmath>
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
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "tests/scenario_support.h"
#include "toys/garden/garden_toy.h"
#include "toys/garden/seed_window.h"
#include "toys/garden/vegetables_ui.h"

namespace {

class GardenScenarioTest : public engine::testing::EngineFixture {};

// Used for the bed's place in the edited scene, the tap point, the cat's distance and the click
// count, so these stay in agreement. 4 is exact in binary, which the == on click positions relies
// on.
constexpr float BED_X = 4;

/// What the scenario drives, frame by frame: a finger taps the bed and the carrot pack, waits out the
/// growth, taps five times to harvest, then drags a carrot from the bar onto the cat.
struct Drive {
  // The steps run in this order and none is revisited.
  enum Step { Loading, TapBed, TapPack, Growing, Harvest, WaitForBar, Drag, Done } step = Loading;
  // In Loading, 0 also means that no ready frame has been seen yet.
  double since = 0;  // when the current step began
  int frame = 0;     // frames into the current finger gesture
  int taps = 0;
  engine::Vector2 from, to;
  double plantedAt = -1;
  bool windowOpened = false;
  bool fed = false;
  // Index of the first audio history entry not yet looked at, so that no sound is counted twice
  // across frames.
  size_t heardUpTo = 0;
  std::vector<float> clicks;  // the x of every ButtonClick heard
};

// Null until the world exists and holds a cat, so callers can poll it from the first frame. The
// cast passes over animals that are not AnimalBehaviour.
AnimalBehaviour* TheCat() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& c : world->animals)
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(c.get()); pet && pet->animalData.type == AnimalTypes::cat) return pet;
  return nullptr;
}

// Finger events are flat, so the depth of the projected point is dropped.
engine::Vector2 ScreenOf(engine::Camera* camera, engine::Vector3 world) {
  engine::Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void Finger(engine::FingerEvent::Kind kind, engine::Vector2 at) { engine::InputFeed::Push({kind, 4, at}); }

/// One frame of a tap at `at` (down, then up 3 frames later); true on the frame it ends.
bool TapStep(Drive& d, engine::Vector2 at) {
  if (d.frame == 0) Finger(engine::FingerEvent::Kind::Down, at);
  if (d.frame == 3) Finger(engine::FingerEvent::Kind::Up, at);
  // Down goes out at frame 0 and Up at frame 3, and that same call raises the count to 4 and
  // returns true. The count must be back at 0 before another tap, or no Down is sent.
  return ++d.frame > 3;
}

// `pawlings --clock 2024-03-05T14:07:09 --seconds 640` with Play tapped, on a copy of the packaged content whose
// garden bed stands at x 4 (without the free play objects), and a save with an empty bed and one grown cat.
TEST_F(GardenScenarioTest, ABedIsSownGrownHarvestedAndACarrotFedToTheCat) {
  // The edits go to a copy beside the data folder, so the packaged content stays as it is. A copy
  // left by an earlier run is removed first.
  std::string content = DataFolder() + "-content";
  std::string packaged = engine::Content::Root();
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content);
  std::filesystem::copy(packaged, content, std::filesystem::copy_options::recursive);
  {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(content + "/scenes/Game.json", text));
    nlohmann::json scene = nlohmann::json::parse(text);
    bool moved = false;
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "RoomItems")
        for (auto& child : o["children"])
          if (child.value("id", "") == "ToyGarden") {
            child["position"] = {BED_X, 0.36396724, 1};
            moved = true;
          }
    // Stops here if the scene no longer has a ToyGarden under RoomItems; otherwise the taps at x 4
    // would miss and the failure would show up far from its cause.
    ASSERT_TRUE(moved);
    // The free play objects (the box stands right behind x 4 and pets carry it about) would catch the taps.
    auto& objects = scene["objects"];
    // erase already returns the following element, so the iterator is advanced by hand just for
    // objects that are kept.
    for (auto it = objects.begin(); it != objects.end();) {
      std::string kind = it->value("template", "");
      it = kind == "ToyBox" || kind == "ToyOwl" || kind == "ToyDrums" ? objects.erase(it) : it + 1;
    }
    ASSERT_TRUE(engine::Files::WriteText(content + "/scenes/Game.json", scene.dump(1)));
  }
  // The pause comes one second before the 640-second run ends, so the save is written while the
  // host still runs.
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("639 pause\n");
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 640);
  o.contentFolder = content;
  engine::DateTime local;
  ASSERT_TRUE(app::ParseClock("2024-03-05T14:07:09", local, o.clockOffsetMinutes));
  o.clockLocal = local;
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    // At x -4 the cat starts 8 units from the bed, well beyond the 2.5 that the taps require.
    seed.Set(PetKeys::X(AnimalTypes::cat), "-4.00");
    seed.Set(PetKeys::Z(AnimalTypes::cat), "1.00");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    seed.Set("Item_ToyGarden_claimed", "1");
    seed.Set("ToyGardenData", "0");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  // Shared with the hook's lambda, so the results can still be read once the run is over.
  auto drive = std::make_shared<Drive>();
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([drive] {
    Drive& d = *drive;
    const auto& history = engine::Audio::History();
    // A history shorter than the read mark has been emptied meanwhile, so reading starts again
    // from its beginning.
    if (history.size() < d.heardUpTo) d.heardUpTo = 0;
    for (; d.heardUpTo < history.size(); ++d.heardUpTo)
      if (history[d.heardUpTo].clip.rfind("ButtonClick", 0) == 0) d.clicks.push_back(history[d.heardUpTo].position.x);
    World* world = World::Instance();
    AnimalBehaviour* cat = TheCat();
    engine::Camera* camera = engine::Camera::main();
    ToyGarden* bed = engine::FindObjectOfType<ToyGarden>();
    // Nothing is driven until the loaded house, the cat, the bed and a camera are all there.
    // Sounds are gathered before this return, so clicks from earlier scenes land in the list too.
    if (!world || !world->loadingCompleted || !cat || !bed || !camera) return;
    double now = engine::Time::time();
    // Each change of step restarts both the clock and the frame count, which TapStep and the drag
    // need at 0.
    auto next = [&](Drive::Step s) {
      d.step = s;
      d.since = now;
      d.frame = 0;
    };
    // Taps go to the bed only while the cat is well away from its touch area.
    bool catAway = std::abs(cat->transform()->position().x - BED_X) > 2.5f;
    // Worked out afresh on each frame from the current camera; the point is 0.8 above the bed's
    // own position.
    engine::Vector2 bedPoint = ScreenOf(camera, {BED_X, 0.36396724f + 0.8f, 1});
    switch (d.step) {
      case Drive::Loading:
        if (d.since == 0) d.since = now;
        if (now - d.since > 0.5 && catAway) next(Drive::TapBed);
        break;
      case Drive::TapBed:
        if (TapStep(d, bedPoint)) next(Drive::TapPack);
        break;
      case Drive::TapPack: {
        auto* window = engine::FindObjectOfType<GardenSeedWindow>();
        if (!window || !window->gameObject()->activeInHierarchy()) break;
        // Keeps moving the start time until the window is first seen open, so the one-second wait
        // counts from the opening and not from the tap on the bed.
        if (!d.windowOpened) d.since = now;
        d.windowOpened = true;
        if (now - d.since < 1) break;  // the popup grows in first
        engine::Vector2 pack =
            engine::RectTransform::FrameOf(window->seedPacks[static_cast<size_t>(GardenPlantType::CARROT)]->gameObject()).origin;
        if (TapStep(d, pack)) {
          d.plantedAt = now;
          next(Drive::Growing);
        }
        break;
      }
      // More than 601 seconds must pass after the pack was tapped. With the pause at 639,
      // everything before planting and after growth has to fit into the other 38 seconds.
      case Drive::Growing:
        if (bed->gardenState == ToyGarden::GardenState::GROWN && bed->state == ToyState::Empty && catAway &&
            now - d.since > 601)
          next(Drive::Harvest);
        break;
      case Drive::Harvest:
        // The cat is checked just before a tap begins. Once the finger is down the tap is finished
        // even if the cat comes near, so a Down is not left without its Up.
        if (!catAway && d.frame == 0) break;
        if (TapStep(d, bedPoint)) {
          // TapStep leaves the count at 4, so it is reset here for the next of the five taps.
          d.frame = 0;
          if (++d.taps == 5) next(Drive::WaitForBar);
        }
        break;
      case Drive::WaitForBar:
        if (now - d.since > 1 && cat->AbleToEat() && world->ObjIsInCameraArea(cat->gameObject())) {
          auto* bar = engine::FindObjectOfType<VegetablesUI>();
          for (auto& slot : bar->vegetables)
            if (slot.vegetable == Vegetable::Carrot) d.from = engine::RectTransform::FrameOf(slot.vegetableItem->gameObject()).origin;
          next(Drive::Drag);
        }
        break;
      case Drive::Drag: {
        // The cat may walk during the drag, so the target is projected again on each frame.
        engine::Vector3 p = cat->transform()->position();
        d.to = ScreenOf(camera, {p.x, p.y + 0.6f, p.z});
        if (d.frame == 0) Finger(engine::FingerEvent::Kind::Down, d.from);
        // The finger moves in a line over frames 1 to 20: at frame 10 k is 0.5, halfway, and at
        // frame 20 it is on the cat. It then rests until it lifts at frame 30.
        if (d.frame > 0 && d.frame <= 20) {
          float k = d.frame / 20.0f;
          Finger(engine::FingerEvent::Kind::Move, {d.from.x + (d.to.x - d.from.x) * k, d.from.y + (d.to.y - d.from.y) * k});
        }
        if (d.frame == 30) {
          Finger(engine::FingerEvent::Kind::Up, d.to);
          next(Drive::Done);
          break;
        }
        ++d.frame;
        break;
      }
      case Drive::Done:
        // Eating passes, so it is noted as soon as a frame shows it and stays noted.
        if (cat->State == AnimalState::EatingVegetable) d.fed = true;
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();

  EXPECT_TRUE(drive->windowOpened) << "the tap on the empty bed opened the seed window";
  EXPECT_EQ(drive->step, Drive::Done);
  EXPECT_TRUE(drive->fed) << "the cat ate the carrot";
  int atBed = 0;
  // Adds 1 for a click exactly at the bed's x and 0 for one elsewhere, such as a button of the
  // interface.
  for (float x : drive->clicks) atBed += x == BED_X;
  EXPECT_EQ(atBed, 5) << "one click at the bed for each harvested vegetable";

  // The save file the pause wrote.
  std::string text, error;
  ASSERT_TRUE(engine::Files::ReadText(o.dataFolder + "/files/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  auto pairs = record.ToDictionary();
  const std::string* bed = pairs.Find("ToyGardenData");
  const std::string* carrots = pairs.Find("Vegetable_Carrot");
  ASSERT_TRUE(bed && carrots);
  // The bed is back at the value it was seeded with, the empty bed.
  EXPECT_EQ(*bed, "0");
  // Five carrots harvested less the one fed to the cat.
  EXPECT_EQ(*carrots, "4");
  std::filesystem::remove_all(o.dataFolder);
  std::filesystem::remove_all(content);
}

}  // namespace
