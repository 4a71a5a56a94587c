/*
 * Runs the app with a hook after each frame that plays the user: it opens the debug console and
 * presses its buttons by pushing finger events into the input feed. The hook moves through
 * numbered steps, at most one per frame, and shares its progress with the test body. Once the run
 * is over, the test reads the save file from disk and compares it with the seeded coins and the
 * trash count noted on the way.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "debug/console/debug_console.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/input_feed.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/string_dictionary.h"
#include "house/room/trash_list.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

class ConsoleGameTabScenarioTest : public engine::testing::EngineFixture {};

// The console opened in the house; in its "Pawlings" tab a tap on the coin button brings 20 coins to the saved balance, and a tap on the trash button drops 10 trash items,
// saved at once.
TEST_F(ConsoleGameTabScenarioTest, TheCoinAndTrashButtonsWorkInTheHouse) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 30);
  Pipwick::StringDictionary seeded;
  seeded.Set("player_id", "123ABCDEFGHIJKL");
  seeded.Set("Coins", "5");
  ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seeded));

  // Steps: 0 waits and opens the console, 1 taps the tab, 2 the coin button, 3 waits, 4 taps the
  // trash button, 5 is the end. A `since` of 0 means the first wait has not begun.
  struct Drive {
    int step = 0;
    double since = 0;
    size_t trashBefore = 0;
    bool down = false;
  };
  auto drive = std::make_shared<Drive>();
  // A tap takes two calls on separate frames, a press and then a lift, and only the lift returns
  // true. While the object cannot be found it returns false, so the step is tried again on the
  // next frame.
  auto tap = [](Drive& d, const char* object) {
    engine::GameObject* target = engine::GameObject::Find(object);
    if (!target) return false;
    // The middle of the button's rectangle.
    auto frame = engine::RectTransform::FrameOf(target);
    // The local rectangle is scaled and then moved by the origin: origin 100, local x 10, width 80
    // and scale 2 give 100 + (10 + 40) * 2 = 200.
    engine::Vector2 at{frame.origin.x + (frame.local.x + frame.local.width / 2) * frame.scale.x,
                       frame.origin.y + (frame.local.y + frame.local.height / 2) * frame.scale.y};
    engine::InputFeed::Push({d.down ? engine::FingerEvent::Kind::Up : engine::FingerEvent::Kind::Down, 0, at});
    d.down = !d.down;
    return !d.down;  // done once lifted
  };
  engine::Subscription hook = engine::Engine::postFrame().Subscribe([drive, tap] {
    Drive& d = *drive;
    World* world = World::Instance();
    double now = engine::Time::time();
    if (!world || engine::SceneManager::GetActiveScene().name() != "Game") return;
    switch (d.step) {
      case 0:
        if (d.since == 0) d.since = now;
        if (now - d.since > 2 && Pipwick::DebugConsole::instance()) {
          Pipwick::DebugConsole::instance()->Show();
          ++d.step;
        }
        break;
      case 1:
        if (tap(d, "Button-Pawlings")) ++d.step;
        break;
      case 2:
        if (tap(d, "MiscButton0")) {
          d.since = now;
          ++d.step;
        }
        break;
      case 3:
        if (now - d.since > 3) {
          // Counted just before the trash button is pressed, since the room may already hold trash
          // of its own.
          d.trashBefore = world->listTrash.list.size();
          ++d.step;
        }
        break;
      case 4:
        if (tap(d, "MiscButton5")) ++d.step;
        break;
      default:
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();
  hook.Reset();
  ASSERT_EQ(drive->step, 5) << "every button was tapped";

  std::string saved;
  ASSERT_TRUE(engine::Files::ReadText(o.dataFolder + "/files/saved_data.json", saved));
  // Anything after the last closing brace is cut off before parsing. Exceptions are turned off, so
  // broken text gives a discarded value, which the next line catches.
  auto json = nlohmann::json::parse(saved.substr(0, saved.rfind('}') + 1), nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  std::map<std::string, std::string> pairs;
  for (auto& p : json["pairs"]) pairs[p["k"]] = p["v"];
  EXPECT_EQ(pairs["Coins"], "25");
  std::string list = pairs["TrashList"];
  // The list is JSON kept as text inside JSON, and its quotes may still carry a backslash after
  // the first parse. Each such pair becomes a plain quote, so {\"list\":[]} turns into
  // {"list":[]}.
  for (size_t at = list.find("\\\""); at != std::string::npos; at = list.find("\\\"", at)) list.replace(at, 2, "\"");
  EXPECT_EQ(TrashList::FromJson(list, 5).list.size(), drive->trashBefore + 10) << list;

  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
