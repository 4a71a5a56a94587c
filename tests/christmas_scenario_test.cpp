#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

/// Taps (or drags) one object after another, one frame hook call at a time: each waits until its object
/// is found and two seconds have passed since the house loaded or the last one ended, presses at its screen
/// point, for a drag moves in 10 frames to the drag's end, and lifts 5 frames later.
struct Tapper {
  struct Target {
    // Finds the object and its screen point; false while it is not there yet.
    std::function<bool(engine::Vector2&)> find;
    std::optional<engine::Vector2> dragTo;
  };
  std::vector<Target> targets;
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
      ++held;
      const std::optional<engine::Vector2>& to = targets[done].dragTo;
      if (to && held <= 10) {
        engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 2, at + (*to - at) * (held / 10.0f)});
      } else if (held > (to ? 15 : 5)) {
        engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 2, to ? *to : at});
        held = -1;
        ++done;
        readySince = now;
      }
    } else if (done < targets.size() && now - readySince > 2) {
      if (targets[done].find(at)) {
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

// The middle of an interface element (`path` below the object `root`), when it is shown.
std::function<bool(engine::Vector2&)> Element(const char* root, const char* path = nullptr) {
  return [root, path](engine::Vector2& at) {
    engine::GameObject* go = engine::GameObject::Find(root);
    if (go && path) {
      engine::Transform* below = go->transform()->Find(path);
      go = below ? below->gameObject() : nullptr;
    }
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

// The first shown copy of decoration kind `kind` lying in the tree popup's box.
std::function<bool(engine::Vector2&)> BoxDecoration(const char* kind) {
  return [kind](engine::Vector2& at) {
    engine::GameObject* popup = engine::GameObject::Find("ChristmasTreePanel");
    engine::Transform* box = popup ? popup->transform()->Find("Tree/DecorationBox/Decorations") : nullptr;
    for (int i = 0; box && i < box->childCount(); ++i) {
      engine::GameObject* go = box->GetChild(i)->gameObject();
      if (go->name() != kind || !go->activeInHierarchy()) continue;
      engine::Rect r = go->GetComponent<engine::RectTransform>()->GetWorldRect();
      at = {std::round(r.x + r.width / 2), std::round(r.y + r.height / 2)};  // a whole pixel, as a finger gives
      return true;
    }
    return false;
  };
}

// `pawlings --clock 2022-12-05T10:00` with two grown pets: a tap on the calendar opens it, a tap on door 5
// collects its decorations (two of kind 2, one of kind 7); closing it and tapping the tree opens the tree
// popup, where one decoration of kind 2 is dragged onto the tree picture and the popup closed. A second run
// `--clock 2022-12-26T10:00` shows the gift box under the tree; a tap on it gives the magic plant.
TEST_F(ChristmasScenarioTest, DoorFiveOnDecemberFifthThenTheGiftOnBoxingDay) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 40);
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
    tapper->targets = {{RoomObject("AdventCalendar", 0)},
                       {Element("day5")},
                       {Element("AdventCalendarPanel", "CloseButton")},
                       {RoomObject("ChristmasTree", 1.3f)},
                       {BoxDecoration("2"), engine::Vector2{760, 600}},
                       {Element("ChristmasTreePanel", "CloseButton")}};
    engine::Subscription hook = engine::Engine::postFrame().Subscribe([tapper] { tapper->Frame(); });
    EXPECT_EQ(app::Run(o, script), 0);
    engine::TaskPool::WaitIdle();
    hook.Reset();
    EXPECT_EQ(tapper->done, 6u);
    Pipwick::StringDictionary save = ReadSave(o.dataFolder);
    EXPECT_EQ(Value(save, "Calendar2022_day5"), "1");
    EXPECT_EQ(Value(save, "Christmas2022_Any_Decoration_Collected"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_decoration2"), "2");
    EXPECT_EQ(Value(save, "Calendar2022_decoration7"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_day4"), "(none)");
    EXPECT_EQ(Value(save, "ChristmasTreeDecorationsNew"), "[2;760;600;-0.01]");
  }

  {
    o.clockLocal = engine::DateTime::FromParts(2022, 12, 26, 10, 0, 0);
    auto tapper = std::make_shared<Tapper>();
    tapper->targets = {{RoomObject("ChristmasGift", 0.6f)}};
    auto giftShown = std::make_shared<bool>(false);
    auto plantShown = std::make_shared<bool>(false);
    auto onRoomTree = std::make_shared<std::string>();
    tapper->afterEachFrame = [giftShown, plantShown, onRoomTree] {
      if (engine::GameObject* tree = engine::GameObject::Find("ChristmasTree")) {
        engine::Transform* hung = tree->transform()->Find("Decorations");
        onRoomTree->clear();
        for (int i = 0; hung && i < hung->childCount(); ++i) *onRoomTree += hung->GetChild(i)->gameObject()->name() + ";";
      }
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
    EXPECT_EQ(*onRoomTree, "2;") << "the room's tree keeps the decoration hung in the first run";
    EXPECT_EQ(tapper->done, 1u);
    EXPECT_TRUE(*plantShown) << "the magic plant stands in the room at the end of the run";
    Pipwick::StringDictionary save = ReadSave(o.dataFolder);
    EXPECT_EQ(Value(save, "Item_ToyMagicPlant_claimed"), "1");
    EXPECT_EQ(Value(save, "Calendar2022_decoration2"), "2") << "the calendar's counts stay";
  }
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
