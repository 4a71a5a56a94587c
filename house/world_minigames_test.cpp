#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/room_items/items_display.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/scenes/scene_transition_manager.h"

namespace {

using Pipwick::SavedData;

// The house with the fade, the pets' needs, the floor-coin spawner, three paintings (x −6, 0, 6 at depth 5),
// the football shirt at (11, 2, 5), the star effect and one claimed room item.
std::string House() {
  return R"({"objects": [
    {"template": "SceneTransitionManager"},
    {"template": "AIManager"},
    {"template": "CoinSpawner"},
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"id": "world", "name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"},
        "templateFXStars": {"template": "StarExplode"}, "footballTrophies": {"ref": "shirt"},
        "paintings": [{"ref": "p0"}, {"ref": "p1"}, {"ref": "p2"}]}]},
    {"id": "p0", "name": "Painting0", "position": [-6, 3, 5], "components": [{"type": "StandInPainting"}]},
    {"id": "p1", "name": "Painting1", "position": [0, 3, 5], "components": [{"type": "StandInPainting"}]},
    {"id": "p2", "name": "Painting2", "position": [6, 3, 5], "components": [{"type": "StandInPainting"}]},
    {"id": "shirt", "name": "Shirt", "position": [11, 2, 5], "components": [{"type": "StandInFootballTrophies"}]},
    {"name": "Room", "components": [{"type": "ItemsDisplay", "roomItems": [{"name": "Ball", "item": {"ref": "Ball"}}]}],
     "children": [{"id": "Ball", "name": "Ball", "position": [-6, 0, 1]}]}
  ]})";
}

class WorldMinigamesTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    house::testing::RegisterStandIns();
  }
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    Pipwick::GoogleAnalytics::Init();
    World::newPainting = -1;
  }
  World* Launch() {
    LoadScene(House(), "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
    return World::Instance();
  }
  static int Stars() {
    int n = 0;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject()->name() == "StarExplode") ++n;
    return n;
  }
  static size_t FloorCoins() { return CoinSpawner::instance()->spawnCoins.size(); }
  static std::vector<std::string> Hits(const std::string& fragment) {
    std::vector<std::string> out;
    if (Pipwick::GoogleAnalytics::url_stack)
      for (auto& hit : *Pipwick::GoogleAnalytics::url_stack)
        if (hit.url.find(fragment) != std::string::npos) out.push_back(hit.url);
    return out;
  }
};

// A painting brought back with 3 coins earned: the stars over frame 2 after 0.25 s, then 0.5 s later
// 3 + 1 floor coins below it and the key cleared.
TEST_F(WorldMinigamesTest, ThePaintingPaysItsCoinsPlusOneAfterTheStars) {
  SavedData::SetInt("CoinsFromPainting", 3);
  World::newPainting = 2;
  Launch();
  EXPECT_EQ(World::newPainting, -1);
  StepSeconds(0.25 - FRAME);
  EXPECT_EQ(Stars(), 0);
  Step();
  EXPECT_EQ(Stars(), 1);
  EXPECT_EQ(FloorCoins(), 0u);
  StepSeconds(0.5 - FRAME);
  EXPECT_EQ(FloorCoins(), 0u);
  Step();
  EXPECT_EQ(FloorCoins(), 4u);
  EXPECT_EQ(SavedData::GetInt("CoinsFromPainting", -1), 0);
  for (auto& coin : CoinSpawner::instance()->spawnCoins) EXPECT_NEAR(coin->worldPos.x, 6, 1.0001f);
}

// The shirt and the reward ad: each pays its saved coins 0.5 s after the start and clears its keys; a house
// left before then keeps them for its next start.
TEST_F(WorldMinigamesTest, TheShirtAndRewardAdCoinsArePaidAfterHalfASecondOrKept) {
  struct Case {
    const char* key;
    std::vector<const char*> cleared;
  };
  for (const auto& c : std::vector<Case>{{"CoinsFromFootball", {"CoinsFromFootball", "ScrollToFootballTrophy"}},
                                         {"CoinsFromWinAd", {"CoinsFromWinAd"}}}) {
    for (bool leaveEarly : {false, true}) {
      SavedData::SetInt("ScrollToFootballTrophy", std::string(c.key) == "CoinsFromFootball" ? 1 : 0);
      SavedData::SetInt(c.key, 3);
      Launch();
      if (leaveEarly) {
        StepSeconds(0.25);
        LoadScene(R"({"objects": []})", "Start");
        Step();
        for (const char* key : c.cleared) EXPECT_NE(SavedData::GetInt(key, 0), 0) << c.key << " kept " << key;
      } else {
        StepSeconds(0.5 - FRAME);
        EXPECT_EQ(FloorCoins(), 0u) << c.key;
        Step();
        EXPECT_EQ(FloorCoins(), 3u) << c.key;
        for (const char* key : c.cleared) EXPECT_EQ(SavedData::GetInt(key, -1), 0) << c.key << " " << key;
      }
      SavedData::Clear();
    }
  }
}

// Launching Football: its played flag, the needs' pending flag and the recorded positions are saved, no
// "PlayedGame" event goes out, and scene 7 loads once the fade is black; a second launch during the fade
// does nothing.
TEST_F(WorldMinigamesTest, AMiniGameLaunchSavesAndLoadsItsSceneBehindTheFade) {
  World* world = Launch();
  StepSeconds(1);  // the fade-in is over
  world->SavePosition("cat", {1.5f, 0, 0.25f});
  world->PlayFootball();
  EXPECT_EQ(SavedData::GetInt("Football_isPlayed", 0), 1);
  EXPECT_EQ(SavedData::GetInt("MiniGameTimePending", 0), 1);
  EXPECT_EQ(SavedData::GetString("catx", ""), "1.50");
  EXPECT_EQ(SavedData::GetString("catz", ""), "0.25");
  EXPECT_TRUE(Hits("Played%20Game").empty());
  world->PlayJumperV2();  // a tap during the fade
  EXPECT_EQ(SavedData::GetInt("Jumper_isPlayed", 0), 0);
  EXPECT_EQ(SavedData::GetInt("PlayedJumperAfterUpdate", 0), 1) << "the wrapper's own key is written before";
  StepSeconds(0.5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
  StepSeconds(0.75);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Football");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 7);
}

// The Jumper launch sends its once-per-install event with the label "Jumper"; Back twice fades out once and
// loads the title.
TEST_F(WorldMinigamesTest, JumpersOnceEventAndBackTwiceFadesOnce) {
  World* world = Launch();
  StepSeconds(1);
  world->PlayJumperV2();
  EXPECT_EQ(Hits("ea=Played%20Game&el=Jumper").size(), 1u);
  EXPECT_EQ(SavedData::GetInt("tracked PlayedGame", 0), 1);
  StepSeconds(1.5);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Jumper");

  world = Launch();
  StepSeconds(1);
  int loads = 0;
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene, engine::LoadSceneMode) { ++loads; });
  world->Back();
  SceneTransitionManager* fade = SceneTransitionManager::instance();
  ASSERT_TRUE(fade->IsFading());
  StepSeconds(0.5);
  world->Back();
  StepSeconds(0.5 + 2 * FRAME);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(loads, 1);
}

// The completion event needs 30 grown pets, every room item claimed and a known first launch: 2.5 days and
// 150 s of play give the label "3" and the value 2 (halves to even).
TEST_F(WorldMinigamesTest, TheCompletionEventNeedsThirtyGrownPetsAndAKnownFirstLaunch) {
  struct Case {
    const char* name;
    int pets;
    bool firstLaunchKnown;
    bool claimed;
    bool sent;
  };
  for (const auto& c : std::vector<Case>{{"complete", 30, true, true, true},
                                         {"29 pets", 29, true, true, false},
                                         {"no first launch", 30, false, true, false},
                                         {"an item not claimed", 30, true, false, false}}) {
    World* world = Launch();
    ItemsDisplay::instance()->roomItems[0].claimed = c.claimed;
    SavedData::first_launch_version_code = 0;  // the pet count is required whatever the version code
    SavedData::first_launch_timestamp =
        c.firstLaunchKnown ? static_cast<double>(engine::WallClock::UtcNow().ToUnixSeconds()) - 2.5 * 86400 : 0;
    SavedData::total_play_time = 150;
    world->animals.clear();
    for (int i = 0; i < c.pets; ++i)
      world->animals.push_back(engine::GameObject::Create("Pet")->AddComponent<house::testing::StandInPet>());
    world->CheckForCompletedGame();
    EXPECT_EQ(Hits("ea=Completed%20The%20Game&el=3&ev=2").size(), c.sent ? 1u : 0u) << c.name;
    EXPECT_EQ(SavedData::GetInt("tracked Completed The Game", 0), c.sent ? 1 : 0) << c.name;
    SavedData::Clear();
    Pipwick::GoogleAnalytics::url_stack->clear();
  }
}

}  // namespace
