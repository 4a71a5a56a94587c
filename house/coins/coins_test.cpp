/*
 * Exercises the coin counter and the floor coins in small scenes run frame by frame, checking the
 * shown balance, the saved "Coins" and the "GiftCoins" text. Launch builds the house scene, lets
 * the counter start and clears the sound history, so that later counts hold only what the test
 * caused. A frame is 1/64 s here, which sets the step counts: at speed 2 a coin is at 0.9375 of
 * its path after 30 frames and at 0.96875 after 31, past the 0.95 at which it lands. The mini-game
 * test loads its own scenes instead.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/device.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/random.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/coins/coins_bar.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/input/button.h"
#include "shell/input/touchable.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Pipwick::SavedData;

// The house's counter on its canvas, the flying and the floor coin, the spawner.
constexpr const char* HOUSE = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"template": "SoundController"},
  {"name": "HouseCanvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
   "children": [{"template": "CoinsBar", "id": "bar"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "gameParent": {"ref": "parent"},
     "coinsBar": {"ref": "bar"}, "templateCoin": {"template": "FlyingCoin"},
     "templatesTrash": [{"template": "TrashApple"}, {"template": "TrashPaper"}, {"template": "TrashPuddle"},
                        {"template": "FloorCoin"}, {"template": "TrashSock"}]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "CoinSpawner"}]})";

class CoinsTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    house::testing::RegisterStandIns();
  }
  // The save has to be ready before the scene loads, because the spawner reads "GiftCoins" as it
  // wakes. Pass false when the test has already prepared the save itself.
  void Launch(bool initSave = true) {
    if (initSave) SavedData::Init();
    LoadScene(HOUSE, "Game");
    camera = engine::Camera::main();
    camera->SetAspect(1.2f);
    bar = CoinsBar::Instance();
    Step();  // the counter starts
    engine::Audio::ClearHistory();
  }
  // Counts by prefix: rfind with position 0 can match only at the very beginning of the clip name,
  // so whatever follows the prefix does not matter.
  static int Played(const std::string& clipPrefix) {
    const auto& h = engine::Audio::History();
    return static_cast<int>(
        std::count_if(h.begin(), h.end(), [&](const engine::PlayedSound& s) { return s.clip.rfind(clipPrefix, 0) == 0; }));
  }
  static int FloorCoins() { return static_cast<int>(engine::FindObjectsOfType<CoinReward>().size()); }
  engine::Camera* camera = nullptr;
  CoinsBar* bar = nullptr;
};

TEST_F(CoinsTest, CoinsLaunchedInTurnLandInTurnAndTheSaveGrowsAtLaunch) {
  Launch();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(World::Instance()->coinsBar.get(), bar);
  // Save and display start level at 3, so a later difference comes from coins in flight.
  SavedData::SetInt("Coins", 3);
  bar->value = 3;
  for (int amount = 1; amount <= 5; ++amount) {
    bar->AddCoins(amount, {2, 0, 0});
    // The sum of 1 to amount on top of 3: after the third launch it is 3 + 6 = 9.
    EXPECT_EQ(SavedData::GetInt("Coins"), 3 + amount * (amount + 1) / 2) << "credited when launched";
    Step();
  }
  EXPECT_EQ(bar->coins.size(), 5u);
  EXPECT_EQ(bar->value, 3) << "nothing shown before a flight ends";
  // The first coin was launched 5 frames ago; a flight of 0.5 s lands at 95 %, on the 31st frame (0.484 s).
  Step(25);
  EXPECT_EQ(bar->value, 3);
  int shown = 3;
  for (int amount = 1; amount <= 5; ++amount) {
    Step();
    // Launches were one frame apart, so landings are too: 4, 6, 9, 13, 18.
    shown += amount;
    EXPECT_EQ(bar->value, shown) << "coin " << amount;
    EXPECT_EQ(bar->text->text, std::to_string(shown));
    EXPECT_EQ(Played("EarnCoin"), amount);
  }
  EXPECT_TRUE(bar->coins.empty());
  EXPECT_EQ(SavedData::GetInt("Coins"), 18);

  // Five launched in one frame land together on the 31st frame, one EarnCoin each.
  for (int amount = 1; amount <= 5; ++amount) bar->AddCoins(amount, {2, 0, 0});
  Step(30);
  EXPECT_EQ(bar->value, 18);
  // Update has to land all five in one pass without skipping a coin as it erases, giving 18 + 15 =
  // 33.
  Step();
  EXPECT_EQ(bar->value, 33);
  EXPECT_EQ(Played("EarnCoin"), 10);
  EXPECT_EQ(SavedData::GetInt("Coins"), 33);
}

TEST_F(CoinsTest, AFlightMovesFromTheScreenPointOfItsOriginToTheCounter) {
  Launch();
  bar->AddCoins(1, {2, 1, 0});
  Vector3 origin = camera->WorldToScreenPoint({2, 1, 0});
  ASSERT_EQ(bar->coins.size(), 1u);
  Coin* coin = bar->coins[0].get();
  EXPECT_NEAR(coin->origin.x, origin.x, 1e-4f);
  EXPECT_NEAR(coin->origin.y, origin.y, 1e-4f);
  EXPECT_EQ(bar->endPoint.x, bar->transform()->position().x - 7);
  Step(16);  // a quarter second: half the path
  Vector3 mid = origin + (bar->endPoint - origin) * 0.5f;
  EXPECT_NEAR(coin->transform()->position().x, mid.x, 1e-3f);
  EXPECT_NEAR(coin->transform()->position().y, mid.y, 1e-3f);
}

TEST_F(CoinsTest, NoCoinIsLostOrOverwrittenByLandingsOrASceneChange) {
  Launch();
  SavedData::SetInt("Coins", 10);
  bar->value = 10;
  bar->AddCoins(5, {0, 0, 0});
  CoinsBar::AddCoins(7, false);  // straight to the save, e.g. a pay-out while the coin flies
  // Long enough for the flight of 5 to land: the display goes from 10 to 15 while the save stands
  // at 10 + 5 + 7 = 22.
  StepSeconds(1);
  EXPECT_EQ(bar->value, 15);
  EXPECT_EQ(SavedData::GetInt("Coins"), 22) << "the landing did not write its shown value over the straight add";
  bar->RemoveCoins(4);
  EXPECT_EQ(bar->value, 11);
  EXPECT_EQ(SavedData::GetInt("Coins"), 18);

  bar->AddCoins(3, {0, 0, 0});
  // Ten frames bring the coin to t = 0.3125, so it is still flying when the scene is replaced.
  Step(10);
  LoadScene(R"({"objects": [{"name": "Title"}]})", "Start");
  StepSeconds(1);
  EXPECT_EQ(CoinsBar::Instance(), nullptr) << "empty once the counter is gone";
  EXPECT_EQ(SavedData::GetInt("Coins"), 21) << "the coin in flight when the house ended is kept";
}

TEST_F(CoinsTest, GiftCoinsAreWrittenInvariantAndReadFromAnyCulture) {
  engine::Application::Facts().cultureName = "de-DE";
  // This culture writes decimal commas, yet the text must keep points.
  EXPECT_EQ(CoinSpawner::FormatCoins({{-3.25f, 0.5f}, {1.75f, -1.2f}}), "-3.25;0.5|1.75;-1.2");
  EXPECT_EQ(CoinSpawner::FormatCoins({}), "");
  engine::Application::Facts().cultureName = "en-US";
  struct Case {
    const char* text;
    std::vector<engine::Vector2> coins;
  };
  // The cases cover decimal commas, a broken entry between good ones, a text with no usable entry
  // and an empty text. In "1.5;x|;|7" the first entry has a bad depth, the second two empty parts
  // and the third only one part.
  for (const auto& c : std::initializer_list<Case>{{"-3,25;0,5|1,75;-1,2", {{-3.25f, 0.5f}, {1.75f, -1.2f}}},
                                                   {"1.5;0.5|abc|2;1", {{1.5f, 0.5f}, {2, 1}}},
                                                   {"1.5;x|;|7", {}},
                                                   {"", {}}}) {
    auto read = CoinSpawner::ParseCoins(c.text);
    ASSERT_EQ(read.size(), c.coins.size()) << c.text;
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_FLOAT_EQ(read[i].x, c.coins[i].x) << c.text;
      EXPECT_FLOAT_EQ(read[i].y, c.coins[i].y) << c.text;
    }
  }
}

TEST_F(CoinsTest, SavedFloorCoinsComeBackWhereTheyLayWithoutJumping) {
  SavedData::Init();
  SavedData::SetString("GiftCoins", "1.5;0.5|abc|2;1");
  Launch(false);
  auto coins = engine::FindObjectsOfType<CoinReward>();
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_FLOAT_EQ(coins[0]->transform()->position().x, 1.5f);
  EXPECT_FLOAT_EQ(coins[0]->transform()->position().z, 0.5f);
  // The height is not saved: it comes from World::FloorY of the depth 0.5.
  EXPECT_NEAR(coins[0]->transform()->position().y, 0.5f / 2.7475f, 1e-6f);
  EXPECT_FLOAT_EQ(coins[1]->transform()->position().x, 2);
  EXPECT_EQ(coins[0]->transform()->parent()->gameObject()->name(), "GameParent");
  EXPECT_EQ(SavedData::GetString("GiftCoins"), "1.5;0.5|abc|2;1") << "restoring writes nothing";
  auto* touchable = coins[0]->GetComponent<Touchable>();
  ASSERT_NE(touchable->trashData, nullptr);
  EXPECT_EQ(touchable->trashData->type, 3);
  EXPECT_EQ(touchable->trashData->coinAmount, 1);
  Step();
  EXPECT_FLOAT_EQ(coins[0]->GetComponent<engine::Rigidbody>()->velocity().x, 0) << "no jump";

  // Picking one up (the trash touch) pays one coin and saves only the live coin.
  touchable->Touch(nullptr);
  // The broken entry is gone as well, because saving rebuilds the text from the live list.
  EXPECT_EQ(SavedData::GetString("GiftCoins"), "2;1");
  EXPECT_EQ(SavedData::GetInt("Coins"), 1);
}

TEST_F(CoinsTest, SpawnedCoinsBounceWithTheGivenBouncinessAndJumpAwayFromTheirDropPoint) {
  Launch();
  CoinSpawner* spawner = CoinSpawner::instance();
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnCoins({4, 0, 0.5f}, 0.9f, 5);
  auto coins = engine::FindObjectsOfType<CoinReward>();
  ASSERT_EQ(coins.size(), 5u);
  EXPECT_EQ(CoinSpawner::ParseCoins(SavedData::GetString("GiftCoins")).size(), 5u);
  // One step, so that the jump's impulse is in the velocity read below.
  Step();
  for (auto* coin : coins) {
    Vector3 p = coin->worldPos;
    EXPECT_LE(std::fabs(p.x - 4), 1);
    EXPECT_LE(std::fabs(p.z - 0.5f), 1);
    EXPECT_EQ(coin->originX, 4);
    EXPECT_FLOAT_EQ(coin->GetComponent<engine::Collider>()->EffectiveBounciness(), 0.9f);
    float vx = coin->GetComponent<engine::Rigidbody>()->velocity().x;
    if (p.x > 4) {
      // The side impulse is 5 × [0.5, 1], so with mass 1 the speed lies between 2.5 and 5.
      EXPECT_GE(vx, 2.5f) << "right of its drop point: jumps right";
      EXPECT_LE(vx, 5);
    } else {
      EXPECT_LE(vx, -2.5f);
      EXPECT_GE(vx, -5);
    }
  }
  spawner->SpawnCoins({0, 0, 0}, 0.4f, 1);
  EXPECT_FLOAT_EQ(coins[0]->GetComponent<engine::Collider>()->EffectiveBounciness(), 0.4f) << "one material for every coin";
}

TEST_F(CoinsTest, InAMiniGameTheCoinsFlyOnItsCanvasAndTheHatGameRefreshesItsHats) {
  SavedData::Init();
  struct Case {
    int scene;  // MinigameCoinScene
    bool local;
    int initHats;
  };
  // By the expected results, scene 0 flies in local space, 1 lands on the counter itself and 2
  // refreshes the hats, matching the Jumper, Basketball and Postcard branches of the counter.
  for (auto [scene, local, initHats] : std::initializer_list<Case>{{0, true, 0}, {1, false, 0}, {2, false, 1}}) {
    LoadScene(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"id": "canvas", "name": "GameCanvas", "position": [1, 1, 0], "components": [{"type": "UI.Canvas"}],
       "children": [{"name": "Bar", "position": [3, 2, 0], "components": [{"type": "CoinsBar"}]}]},
      {"name": "Game", "components": [{"type": "StandInMinigameCoins", "scene": )" + std::to_string(scene) + R"(,
         "canvas": {"ref": "canvas"}, "coinTemplate": {"template": "FlyingCoin"}}]}]})",
              "Jumper");
    auto* game = engine::FindObjectOfType<house::testing::StandInMinigameCoins>();
    CoinsBar* counter = CoinsBar::Instance();
    // Start has to run first: it clears the flight list and sets the default landing point.
    Step();
    counter->AddCoins(2, {5, 0, 0});
    ASSERT_EQ(counter->coins.size(), 1u) << scene;
    Coin* coin = counter->coins[0].get();
    EXPECT_EQ(coin->transform()->parent()->gameObject()->name(), "GameCanvas") << scene;
    EXPECT_EQ(coin->local, local) << scene;
    if (local) {
      // World (5, 0, 0) seen from the canvas at (1, 1, 0) is (4, −1, 0).
      EXPECT_EQ(coin->origin, (Vector3{4, -1, 0})) << "the canvas's local space";
      EXPECT_EQ(counter->endPoint, (Vector3{3, 2, 0}));
    } else {
      EXPECT_EQ(coin->origin, (Vector3{5, 0, 0}));
      // The bar stands at (1, 1, 0) + (3, 2, 0) = (4, 3, 0); scene 2 keeps the default landing
      // point 7 units to its left, x = −3.
      EXPECT_EQ(counter->endPoint, (scene == 1 ? Vector3{4, 3, 0} : Vector3{-3, 3, 0})) << scene;
    }
    // These scenes declare no SoundController and give the bar no text, so a landing must work
    // without both.
    StepSeconds(1);
    EXPECT_EQ(counter->value, 2) << scene;
    EXPECT_EQ(game->initHatsCalls, initHats) << scene;
  }
}

TEST_F(CoinsTest, TheButtonForMoreCoinsHidesWithoutRewardedAds) {
  Launch();
  ASSERT_NE(bar->addCoinsButton.get(), nullptr);
  // OnEnable has already switched the button off, as rewarded ads are disabled in this set-up.
  EXPECT_FALSE(bar->addCoinsButton->gameObject()->activeSelf());
}

}  // namespace
