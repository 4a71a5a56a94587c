#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/pet_keys.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

class ChristmasScenarioTest : public engine::testing::EngineFixture {};

/// Taps one object after another, one frame hook call at a time: each tap waits until its object is
/// found and the house has been loaded for two seconds, presses at its screen point and lifts 5 frames later.
struct Tapper {
  // Finds the next object to tap and its screen point; false while it is not there yet.
  std::vector<std::function<bool(engine::Vector2&)>> targets;
  size_t done = 0;
  int held = -1;
  double readySince = -1;
  std::function<void()> afterEachFrame;

  void Frame() {
    World* world = World::Instance();
    if (!world || !world->loadingCompleted) return;
    double now = engine::Time::time();
    if (readySince < 0) readySince = now;
    if (held >= 0) {
      if (++held > 5) {
        engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 2, at});
        held = -1;
        ++done;
        readySince = now;
      }
    } else if (done < targets.size() && now - readySince > 2) {
      if (targets[done](at)) {
        engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 2, at});
        held = 0;
      }
    }
    if (afterEachFrame) afterEachFrame();
  }
  engine::Vector2 at;
};

// The room object's screen point (lifted by `up` world units), when it is shown.
std::function<bool(engine::Vector2&)> RoomObject(const char* name, float up) {
  return [name, up](engine::Vector2& at) {
    engine::GameObject* go = engine::GameObject::Find(name);
    engine::Camera* camera = engine::Camera::main();
    if (!go || !go->activeInHierarchy() || !camera) return false;
    engine::Vector3 p = go->transform()->position();
    engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y + up, p.z});
    at = {s.x, s.y};
    return true;
  };
}

// The middle of an interface element, when it is shown.
std::function<bool(engine::Vector2&)> Element(const char* name) {
  return [name](engine::Vector2& at) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* rect = go && go->activeInHierarchy() ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Rect r = rect->GetWorldRect();
    at = {r.x + r.width / 2, r.y + r.height / 2};
    return true;
  };
}

Pipwick::StringDictionary ReadSave(const std::string& dataFolder) {
  std::string text, error;
  EXPECT_TRUE(engine::Files::ReadText(dataFolder + "/files/saved_data.json", text));
  Pipwick::SavedDataParserPairs record;
  EXPECT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  return record.ToDictionary();
}

std::string Value(const Pipwick::StringDictionary& save, const std::string& key) {
  const std::string* v = save.Find(key);
  return v ? *v : "(none)";
}

// `pawlings --clock 2022-12-05T10:00` with two grown pets: a tap on the calendar opens it, a tap on door 5
// collects its decorations (two of kind 2, one of kind 7). A second run `--clock 2022-12-26T10:00` shows the
// gift box under the tree; a tap on it gives the magic plant.
TEST_F(ChristmasScenarioTest, DoorFiveOnDecemberFifthThenTheGiftOnBoxingDay) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 30);
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    int number = 0;
    for (AnimalTypes kind : {AnimalTypes::cat, AnimalTypes::bunny}) {
      seed.Set(PetKeys::LifeStage(kind), "3");
      seed.Set(PetKeys::Number(kind), std::to_string(number));
      seed.Set(PetKeys::X(kind), number == 0 ? "-6.00" : "6.00");
      seed.Set(PetKeys::Z(kind), "1.00");
      seed.Set(PetKeys::FirstTimeAppear(number), "1");
      ++number;
    }
    seed.Set(PetKeys::ANIMAL_ID, "2");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  {
    o.clockLocal = engine::DateTime::FromParts(2022, 12, 5, 10, 0, 0);
    auto tapper = std::make_shared<Tapper>();
    tapper->targets = {RoomObject("AdventCalendar", 0), Element("day5")};
    engine::Subscription hook = engine::Engine::postFrame().Subscribe([tapper] { tapper->Frame(); });
    EXPECT_EQ(app::Run(o, script), 0);
    engine::TaskPool::WaitIdle();
    hook.Reset();
    EXPECT_EQ(tapper->done, 2u);
    Pipwick::StringDictionary save = ReadSave(o.dataFolder);
    EXPECT_EQ(Value(save, "Calendar2022_day5"), "1");
    EXPECT_EQ(Value(save, "Christmas2022_Any_Decoration_Collected"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_decoration2"), "2");
    EXPECT_EQ(Value(save, "Calendar2022_decoration7"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_day4"), "(none)");
  }

  {
    o.clockLocal = engine::DateTime::FromParts(2022, 12, 26, 10, 0, 0);
    auto tapper = std::make_shared<Tapper>();
    tapper->targets = {RoomObject("ChristmasGift", 0.6f)};
    auto giftShown = std::make_shared<bool>(false);
    auto plantShown = std::make_shared<bool>(false);
    tapper->afterEachFrame = [giftShown, plantShown] {
      engine::GameObject* gift = engine::GameObject::Find("ChristmasGift");
      if (gift && gift->activeInHierarchy()) *giftShown = true;
      engine::GameObject* plant = engine::GameObject::Find("ToyMagicPlant");
      *plantShown = plant && plant->activeInHierarchy();
    };
    engine::Subscription hook = engine::Engine::postFrame().Subscribe([tapper] { tapper->Frame(); });
    EXPECT_EQ(app::Run(o, script), 0);
    engine::TaskPool::WaitIdle();
    hook.Reset();
    EXPECT_TRUE(*giftShown);
    EXPECT_EQ(tapper->done, 1u);
    EXPECT_TRUE(*plantShown) << "the magic plant stands in the room at the end of the run";
    Pipwick::StringDictionary save = ReadSave(o.dataFolder);
    EXPECT_EQ(Value(save, "Item_ToyMagicPlant_claimed"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_decoration2"), "2") << "the calendar's counts stay";
  }
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
