/*
 * Plays a purchase through the whole host and checks it on screen and in the save file. The script
 * taps Play; from then on a post-frame hook acts as the player, stepping through a small state
 * machine that pushes finger events and notes what it sees in a shared Watch. When the run has
 * ended, the test compares the Watch, the log and the saved pairs with what one bought egg should
 * leave behind.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"
#include "house/hints/hint.h"
#include "house/pet_keys.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/shop/pet_shop_item.h"
#include "house/shop/shop_controller.h"
#include "house/world.h"
#include "tests/scenario_support.h"

namespace {

class ShopScenarioTest : public engine::testing::EngineFixture {};

/// What the scenario did and saw, frame by frame.
struct Watch {
  // The steps only go forward, one per frame at most, and each change of step sets `at` anew.
  enum Step { Loading, OpenShop, TapEgg, Watching } step = Loading;
  double at = 0;       // when the current step began
  int liftIn = 0;      // frames until the finger lifts
  engine::Vector2 finger;
  bool shopOpened = false;
  bool shopClosedAfterPurchase = false;
  int hintPlays = 0;
  int hintPlaysInView = 0;
  std::string hintClip;
};

// Gives (-1, -1) when the object is null or has no RectTransform; the hook taps there all the
// same, so a missing button shows up in the checks after the run.
engine::Vector2 Centre(engine::GameObject* object) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {-1, -1};
  engine::Rect r = rect->GetWorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Null until an egg with that key exists, which is how the hook learns that the purchase went
// through.
AnimalBabyBehaviour* EggOf(const std::string& key) {
  for (auto* egg : engine::FindObjectsOfType<AnimalBabyBehaviour>())
    if (egg->animalKey() == key) return egg;
  return nullptr;
}

// `pawlings --seconds 45` with Play tapped, on a data folder seeded with 100 coins and a grown cat: a
// second after the room loaded the finger taps the shop button, then the bunny's egg (100 coins); the
// bought egg stands in the room, and its tap hint plays its clip while it is in view. A pause at 44.5 s
// writes the save.
TEST_F(ShopScenarioTest, ABoughtEggTakesTheCoinsAndItsHintPlays) {
  // The pause comes half a second before the run's 45 s are over, so the save it writes holds the
  // finished purchase.
  std::vector<app::ScriptCommand> script = scenario::TapPlayScript("44.5 pause\n");
  ASSERT_FALSE(script.empty());
  app::HostOptions o = scenario::QuietRun(DataFolder() + "-host", 45);
  std::string files = o.dataFolder + "/files";
  {
    Pipwick::StringDictionary seed;
    seed.Set("player_id", "123ABCDEFGHIJKL");
    seed.Set("session_num", "4");
    seed.Set("Coins", "100");
    seed.Set(PetKeys::LifeStage(AnimalTypes::cat), "3");
    seed.Set(PetKeys::Number(AnimalTypes::cat), "0");
    seed.Set(PetKeys::FirstTimeAppear(0), "1");
    seed.Set(PetKeys::ANIMAL_ID, "1");
    seed.Set("GamesUnlocked", "1");
    ASSERT_TRUE(scenario::SeedSave(o.dataFolder, seed));
  }

  auto watch = std::make_shared<Watch>();
  auto drive = engine::Engine::postFrame().Subscribe([watch] {
    World* world = World::Instance();
    // Until the room is loaded nothing moves, neither the steps nor the countdown to the finger's
    // lift.
    if (!world || !world->loadingCompleted) return;
    double now = engine::Time::time();
    // Counted down before the switch, so the frame of the tap itself does not count: a Down on
    // frame 10 sets 2, frame 11 leaves 1, and the Up goes out on frame 12.
    if (watch->liftIn > 0 && --watch->liftIn == 0) engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 4, watch->finger});
    ShopController* shop = world->shopController.get();
    auto tap = [&](engine::Vector2 at) {
      watch->finger = at;
      engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 4, at});
      watch->liftIn = 2;
    };
    switch (watch->step) {
      case Watch::Loading:
        // Only notes the time, so the one-second wait runs from the first frame with a loaded
        // room.
        watch->at = now;
        watch->step = Watch::OpenShop;
        break;
      case Watch::OpenShop:
        if (now - watch->at < 1) break;
        tap(Centre(engine::GameObject::Find("ShopButton")));
        watch->at = now;
        watch->step = Watch::TapEgg;
        break;
      case Watch::TapEgg:
        if (now - watch->at < 1 || !shop) break;
        watch->shopOpened = shop->gameObject()->activeInHierarchy();
        if (auto it = shop->shopItems.find("bunny"); it != shop->shopItems.end() && it->second)
          tap(Centre(it->second->gameObject()));
        // Steps on even when no bunny item was found; the egg is tapped once or not at all.
        watch->at = now;
        watch->step = Watch::Watching;
        break;
      case Watch::Watching:
        if (AnimalBabyBehaviour* egg = EggOf("bunny")) {
          // Written anew on each frame that has the egg, so the value left at the end is that of
          // the last such frame.
          watch->shopClosedAfterPurchase = shop && !shop->gameObject()->activeInHierarchy();
          auto* hint = egg->GetComponentInChildren<Hint>();
          auto* animator = hint ? hint->animator.get() : nullptr;
          // A rise in the play count marks a new play. Visibility is judged on the frame the rise
          // is seen, and a rise of two between frames would add only one to hintPlaysInView.
          if (animator && animator->playCount() > watch->hintPlays) {
            watch->hintPlays = animator->playCount();
            watch->hintClip = animator->currentClipName();
            if (World::ObjIsInCameraArea(egg->gameObject())) ++watch->hintPlaysInView;
          }
        }
        break;
    }
  });

  EXPECT_EQ(app::Run(o, script), 0);
  // The save is read from disk below, so pooled tasks have to finish first.
  engine::TaskPool::WaitIdle();

  EXPECT_TRUE(watch->shopOpened);
  EXPECT_TRUE(engine::Log::Contains("SpawnNewEgg key: bunny"));
  EXPECT_TRUE(watch->shopClosedAfterPurchase);
  EXPECT_GE(watch->hintPlaysInView, 1);
  // Equal counts mean that no play started while the egg was out of view.
  EXPECT_EQ(watch->hintPlaysInView, watch->hintPlays);
  EXPECT_EQ(watch->hintClip, "HintTapEgg");

  std::string saved, perror;
  ASSERT_TRUE(engine::Files::ReadText(files + "/saved_data.json", saved));
  Pipwick::SavedDataParserPairs record;
  ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(saved, record, perror)) << perror;
  auto pairs = record.ToDictionary();
  // A key missing from the save reads as "(none)", so a failed check shows the absence instead of
  // following a null pointer.
  auto value = [&](const std::string& key) {
    const std::string* v = pairs.Find(key);
    return v ? *v : std::string("(none)");
  };
  EXPECT_EQ(value("Coins"), "0");
  EXPECT_EQ(value("Shopbunny"), "1");
  EXPECT_EQ(value("bunny"), "0");
  std::filesystem::remove_all(o.dataFolder);
}

}  // namespace
