#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/items/bed_behaviour.h"
#include "house/items/item_milk_bottle.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/timers/countdown_dates.h"
#include "tests/scenario_support.h"

namespace {

class NurseryScenarioTest : public engine::testing::EngineFixture {};

Pipwick::StringDictionary SavedPairs(const std::string& dataFolder) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(dataFolder + "/files/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  return record.ToDictionary();
}

std::string Value(const Pipwick::StringDictionary& pairs, const std::string& key) {
  const std::string* v = pairs.Find(key);
  return v ? *v : "(none)";
}

AnimalBabyBehaviour* TheBaby() {
  World* world = World::Instance();
  if (!world) return nullptr;
  for (auto& b : world->newborns)
    if (auto* baby = dynamic_cast<AnimalBabyBehaviour*>(b.get())) return baby;
  return nullptr;
}

engine::Vector2 ScreenOf(const engine::Component* c, float up) {
  engine::Camera* camera = engine::Camera::main();
  engine::Vector3 p = c->transform()->position();
  engine::Vector3 s = camera ? camera->WorldToScreenPoint({p.x, p.y + up, p.z}) : engine::Vector3{};
  return {s.x, s.y};
}

/// The second run's player: taps the ready egg open, drags the bottle onto the hungry newborn for each meal
/// and holds it there, and taps the newborn grown. A finger stays down for a few frames before it lifts.
struct Player {
  int finger = 3;
  int downFrames = -1;  // frames since the finger went down; −1 while it is up
  bool onBottle = false;
  double lastTap = -1;
  int meals = 0;
  bool grown = false;

  void Down(engine::Vector2 at, bool bottle) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, at});
    downFrames = 0;
    onBottle = bottle;
    lastTap = engine::Time::time();
  }
  void Up(engine::Vector2 at) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, at});
    downFrames = -1;
  }
  void Frame() {
    World* world = World::Instance();
    if (!world || !world->loadingCompleted || grown) return;
    AnimalBabyBehaviour* baby = TheBaby();
    if (!baby) {
      grown = world->GrownPetCount() == 1;
      return;
    }
    auto* bottle = engine::FindObjectOfType<ItemMilkBottle>();
    engine::Vector2 onBaby = ScreenOf(baby, 0.6f);
    if (downFrames >= 0) {
      ++downFrames;
      if (onBottle && bottle && bottle->state == ItemState::Dragging) {
        engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, onBaby});
      } else if (onBottle && bottle && bottle->state == ItemState::Returning) {
        // Held on the newborn for half a second, the bottle fed it and flies home under the finger.
        meals += baby->status == AnimalBabyStatus::Eat;
        Up(onBaby);
      } else if (downFrames >= 4) {
        Up(onBaby);
      }
      return;
    }
    if (engine::Time::time() - lastTap < 0.625) return;
    if (baby->type == AnimalLifeTypes::Egg && baby->state == AnimalBabyState::CanGrow) return Down(onBaby, false);
    if (baby->type != AnimalLifeTypes::Newborn) return;
    // The newborn's upper half: the coins bar's button covers the middle of the screen just below it.
    if (baby->state == AnimalBabyState::CanGrow) return Down(onBaby, false);
    if (baby->status == AnimalBabyStatus::Hungry && bottle && bottle->image && bottle->image->enabled() &&
        bottle->state == ItemState::None)
      Down(engine::RectTransform::FrameOf(bottle->gameObject()).origin, true);
  }
};

// Three runs of `pawlings` with Play tapped. The first, on a fresh data folder, makes the starter egg.
// The second starts 15 s after the first, while the egg still counts down, but after a watched speed-up:
// it taps the egg open, feeds the newborn with the milk bottle meal after meal and taps it grown. The
// third, two hours on and seeded with a sleep of the cat in seat 0 of bed 1 that ends later, starts with
// the cat in that bed.
TEST_F(NurseryScenarioTest, TheStarterEggHatchesIsFedGrowsUpAndSleepsInItsBedAfterARestart) {
  std::string error;
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 12);
  std::filesystem::remove_all(o.dataFolder);

  engine::ProcessState::ResetAll();
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T08:00+00:00"}, o, error)) << error;
  ASSERT_EQ(app::Run(o, scenario::TapPlayScript("11.5 pause\n")), 0);
  engine::TaskPool::WaitIdle();
  EXPECT_TRUE(engine::Log::Contains("World: room loaded: 0 grown pets, 0 eggs and newborns"))
      << "the starter egg comes after the room";
  engine::ProcessState::EndProcess();
  Pipwick::StringDictionary pairs = SavedPairs(o.dataFolder);
  EXPECT_EQ(Value(pairs, "cat"), "0");
  EXPECT_EQ(Value(pairs, "EggHatching0"), "1");
  engine::DateTime target, start;
  ASSERT_TRUE(CountdownDates::TryParseInvariant(Value(pairs, "Egg0"), target));
  ASSERT_TRUE(CountdownDates::TryParseInvariant(Value(pairs, "EggStart0"), start));
  // The countdown's length follows whether rewarded ads were on when the egg was made (the table's own tests
  // pin it); the host's configuration may still be on its way then.
  EXPECT_TRUE(target.SecondsSince(start) == 30 || target.SecondsSince(start) == 0) << target.SecondsSince(start);
  pairs.Set("EggSkipMinutes0", "9999");  // a watched speed-up
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, pairs));

  auto player = std::make_shared<Player>();
  engine::ProcessState::ResetAll();
  o.seconds = 90;
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T08:00:15+00:00"}, o, error)) << error;
  {
    auto subscription = engine::Engine::postFrame().Subscribe([player] { player->Frame(); });
    ASSERT_EQ(app::Run(o, scenario::TapPlayScript("89.5 pause\n")), 0);
  }
  engine::TaskPool::WaitIdle();
  EXPECT_TRUE(player->grown);
  EXPECT_EQ(player->meals, 2);
  engine::ProcessState::EndProcess();
  pairs = SavedPairs(o.dataFolder);
  EXPECT_EQ(Value(pairs, "cat"), "3");
  EXPECT_EQ(Value(pairs, "babyType0"), "Adult");
  EXPECT_EQ(Value(pairs, "catNumber"), "0");

  pairs.Set("BedSeat0Active1", "1");
  pairs.Set("BedSeat0Animal1", "0");
  pairs.Set("BedSeat0Self1", "0");
  pairs.Set("BedSeat01", "03/14/2026 11:00:00");
  pairs.Set("BedSeatStart01", "03/14/2026 09:59:00");
  pairs.Set("BedSeatStart01CultureInvariant", "1");
  pairs.Set("BedCultureInvariant", "1");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, pairs));
  auto seated = std::make_shared<int>(-1);
  engine::ProcessState::ResetAll();
  o.seconds = 12;
  ASSERT_TRUE(app::ParseOptions({"--clock", "2026-03-14T10:00+00:00"}, o, error)) << error;
  {
    auto subscription = engine::Engine::postFrame().Subscribe([seated] {
      World* world = World::Instance();
      if (*seated >= 0 || !world || !world->loadingCompleted || world->bedBehaviours.empty()) return;
      AnimalBehaviour* cat = world->FindAnimalByID(0);
      *seated = cat && cat->State == AnimalState::InBed && world->bedBehaviours[0]->IsSeated(cat, 0) ? 1 : 0;
    });
    ASSERT_EQ(app::Run(o, scenario::TapPlayScript("11.5 pause\n")), 0);
  }
  engine::TaskPool::WaitIdle();
  EXPECT_TRUE(engine::Log::Contains("World: room loaded: 1 grown pets, 0 eggs and newborns"));
  EXPECT_EQ(*seated, 1) << "the cat starts in its bed";
  engine::ProcessState::EndProcess();
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
