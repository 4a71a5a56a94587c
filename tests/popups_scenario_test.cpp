#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "app/host.h"
#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "foundation/string_dictionary.h"
#include "house/coins/coins_bar.h"
#include "shell/input/button.h"
#include "house/menus/games_manager.h"
#include "house/ui/canvas_references.h"
#include "house/ui/popup_controller.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

using Pipwick::SavedData;

class PopupsScenarioTest : public engine::testing::EngineFixture {};

// A finger that taps interface objects one after the other: each step waits for its object (and its
// condition), then taps the object's centre; one step per tap.
struct Tapper {
  struct Step {
    std::function<engine::GameObject*()> target;
    std::function<bool()> ready;
  };
  std::vector<Step> steps;
  size_t next = 0;
  double readySince = -1;
  bool lifting = false;
  engine::Vector2 at;

  void Frame() {
    if (lifting) {
      engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, at});
      lifting = false;
      ++next;
      readySince = -1;
      return;
    }
    if (next >= steps.size()) return;
    World* world = World::Instance();
    engine::GameObject* target = steps[next].target();
    bool ready = world && world->loadingCompleted && target && target->activeInHierarchy() &&
                 (!steps[next].ready || steps[next].ready());
    if (!ready) {
      readySince = -1;
      return;
    }
    double now = engine::Time::time();
    if (readySince < 0) readySince = now;
    if (now - readySince < 1) return;  // the popup has grown in and the fade has cleared
    at = engine::RectTransform::FrameOf(target).origin;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, at});
    lifting = true;
  }
};

app::HostOptions SeededRun(const std::string& folder, double seconds, const Pipwick::StringDictionary& extra = {}) {
  app::HostOptions o = scenario::QuietRun(folder, seconds);
  Pipwick::StringDictionary seed = extra;
  seed.Set("player_id", "123ABCDEFGHIJKL");
  EXPECT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  return o;
}

// `pawlings --ads watched` and `--ads closed`: a tap on the coin counter opens the watch-ad popup, a tap on
// its ad button shows a rewarded video. Watched, "Coins" grows by 50 and the popup closes; closed early,
// the popup closes with nothing paid.
TEST_F(PopupsScenarioTest, TheCoinCounterPopupPaysFiftyForAWatchedAdAndNothingForAClosedOne) {
  struct Case {
    const char* ads;
    int coins;
  };
  for (auto [ads, coins] : std::initializer_list<Case>{{"watched", 50}, {"closed", 0}}) {
    std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
    ASSERT_FALSE(script.empty());
    app::HostOptions o = SeededRun(DataFolder() + "-" + ads, 40);
    o.adPlans = ads;
    auto tapper = std::make_shared<Tapper>();
    tapper->steps.push_back({[] {
      CoinsBar* bar = CoinsBar::Instance();
      return bar && bar->addCoinsButton ? bar->addCoinsButton->gameObject() : nullptr;
    }, nullptr});
    tapper->steps.push_back({[] {
      CanvasReferences* canvas = CanvasReferences::Instance();
      PopupController* popup = canvas ? canvas->watchAdGetCoinsPopup.get() : nullptr;
      return popup ? popup->adButton.get() : nullptr;
    }, [] { return Pipwick::AdServices::CanShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER); }});
    auto drive = engine::Engine::postFrame().Subscribe([tapper] { tapper->Frame(); });

    EXPECT_EQ(app::Run(o, script), 0) << ads;
    engine::TaskPool::WaitIdle();

    EXPECT_EQ(tapper->next, 2u) << ads << ": both taps made";
    EXPECT_EQ(SavedData::GetInt("Coins", 0), coins) << ads;
    EXPECT_EQ(engine::FindObjectsOfType<PopupController>().size(), 0u) << ads << ": no popup left";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game") << ads;
    std::filesystem::remove_all(o.dataFolder);
    RestartProcess();
  }
}

// With the games unlocked, the games button opens the list and its Jumper entry launches the game behind
// the fade.
TEST_F(PopupsScenarioTest, TheGamesButtonAndTheJumperEntryLaunchJumper) {
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript();
  ASSERT_FALSE(script.empty());
  Pipwick::StringDictionary seed;
  seed.Set("GamesUnlocked", "1");
  app::HostOptions o = SeededRun(DataFolder() + "-games", 20, seed);
  auto tapper = std::make_shared<Tapper>();
  tapper->steps.push_back({[] {
    CanvasReferences* canvas = CanvasReferences::Instance();
    return canvas && canvas->gamesManager ? canvas->gamesManager->gameObject() : nullptr;
  }, nullptr});
  tapper->steps.push_back({[] {
    CanvasReferences* canvas = CanvasReferences::Instance();
    engine::Transform* list = canvas && canvas->uiGamesList ? canvas->uiGamesList->transform() : nullptr;
    return list && list->childCount() > 0 ? list->GetChild(0)->gameObject() : nullptr;
  }, nullptr});
  auto drive = engine::Engine::postFrame().Subscribe([tapper] { tapper->Frame(); });

  EXPECT_EQ(app::Run(o, script), 0);
  engine::TaskPool::WaitIdle();

  EXPECT_EQ(tapper->next, 2u);
  EXPECT_TRUE(engine::Log::Contains("Host: loaded scene Jumper"));
  EXPECT_EQ(SavedData::GetInt("Jumper_isPlayed", 0), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Jumper");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
