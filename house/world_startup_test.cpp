#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/room_items/items_display.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/session_data.h"

namespace {

using engine::GameObject;
using house::testing::NeighbourCalls;
using Pipwick::GoogleAnalytics;
using Pipwick::SavedData;

// Records what the house had in place when this component started: it stands before the house in the
// scene, so without the house's execution order it would start first.
class StartProbe : public engine::Component {
 public:
  static inline bool sawLoadedRoom = false;
  static inline int sawEggs = -1;
  void Start() override {
    World* world = World::Instance();
    sawLoadedRoom = world && world->loadingCompleted;
    sawEggs = world ? static_cast<int>(world->newborns.size()) : -1;
  }
};

// The house scene: the catalogue owner, the camera (half view width 8), the house with the egg template,
// two room items, two paintings (only the first has its picture), the trophy shelf, the shirt, the garden
// and its seed window, and the save migrations.
std::string House(const std::string& extra = "") {
  return R"({"objects": [
    {"name": "Probe", "components": [{"type": "StartProbe"}]},
    {"template": "AnimalManager"},
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
    {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
        "gameParent": {"ref": "parent"}, "templateAnimalBaby": {"template": "AnimalBaby"},
        "trophies": {"ref": "shelf"}, "footballTrophies": {"ref": "shirt"}, "gardenToy": {"ref": "garden"},
        "paintings": [{"ref": "painting0"}, {"ref": "painting1"}]}],
     "children": [{"id": "parent", "name": "GameParent"}]},
    {"id": "shelf", "name": "Shelf", "position": [-9, 2, 5], "components": [{"type": "StandInTrophies"}]},
    {"id": "shirt", "name": "Shirt", "position": [11, 2, 5], "components": [{"type": "StandInFootballTrophies"}]},
    {"id": "painting0", "name": "Painting0", "position": [-5, 3, 5], "components": [{"type": "StandInPainting", "exists": true}]},
    {"id": "painting1", "name": "Painting1", "position": [5, 3, 5], "components": [{"type": "StandInPainting"}]},
    {"id": "garden", "name": "Garden", "position": [14, 0, 1], "components": [{"type": "StandInGarden"}]},
    {"name": "SeedWindow", "active": false, "components": [{"type": "StandInSeedWindow"}]},
    {"name": "Migrations", "components": [{"type": "VersionConverter"}, {"type": "ItemSystemMigrator"}]},
    {"name": "Room", "components": [{"type": "ItemsDisplay",
       "roomItems": [{"name": "Ball", "item": {"ref": "Ball"}}, {"name": "Slide", "item": {"ref": "Slide"}}]}],
     "children": [{"id": "Ball", "name": "Ball", "position": [-6, 0, 1]}, {"id": "Slide", "name": "Slide", "position": [6, 0, 1]}]})" +
         extra + "]}";
}

class WorldStartTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    using engine::ComponentRegistry;
    ComponentRegistry::Register<StartProbe>("StartProbe");
    ComponentRegistry::Register<house::testing::StandInTrophies>("StandInTrophies");
    ComponentRegistry::Register<house::testing::StandInFootballTrophies>("StandInFootballTrophies");
    ComponentRegistry::Register<house::testing::StandInPainting>("StandInPainting");
    ComponentRegistry::Register<house::testing::StandInGarden>("StandInGarden");
    ComponentRegistry::Register<house::testing::StandInSeedWindow>("StandInSeedWindow");
  }
  void SetUp() override {
    HouseFixture::SetUp();
    NeighbourCalls().clear();
    StartProbe::sawLoadedRoom = false;
    StartProbe::sawEggs = -1;
    SavedData::Init();
    GoogleAnalytics::Init();
  }
  // Loads the house and runs its first frame (every start hook).
  World* Launch(const std::string& extra = "") {
    LoadScene(House(extra), "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
    return World::Instance();
  }
  // The queued Google Analytics hits' parameters that contain `fragment`, by position in the queue.
  static std::vector<size_t> HitsWith(const std::string& fragment) {
    std::vector<size_t> at;
    if (!GoogleAnalytics::url_stack) return at;
    for (size_t i = 0; i < GoogleAnalytics::url_stack->size(); ++i)
      if ((*GoogleAnalytics::url_stack)[i].url.find(fragment) != std::string::npos) at.push_back(i);
    return at;
  }
  static std::vector<AnimalBabyBehaviour*> Eggs() { return engine::FindObjectsOfType<AnimalBabyBehaviour>(); }
};

// A fresh install: the starter egg of kind cat at its fixed point, its number 0 and the next one 1, the
// launch flag in the engine's preferences, and the page view "Room" before the session event, which a
// second house start in the same run does not send again.
TEST_F(WorldStartTest, AFreshInstallGetsTheStarterEggAndOneSessionEvent) {
  World* world = Launch();
  ASSERT_NE(world, nullptr);
  Step();  // the egg's first frame
  auto eggs = Eggs();
  ASSERT_EQ(eggs.size(), 1u);
  engine::Vector3 p = eggs[0]->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_NEAR(p.y, 0.09099181f, 1e-6f);
  EXPECT_FLOAT_EQ(p.z, 0.25f);
  EXPECT_EQ(eggs[0]->animalKey(), "cat");
  ASSERT_NE(eggs[0]->identity(), nullptr);
  EXPECT_EQ(eggs[0]->identity()->type, AnimalTypes::cat);
  EXPECT_EQ(eggs[0]->identity()->id, 0);
  EXPECT_EQ(SavedData::GetInt("catNumber", -1), 0);
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 1);
  EXPECT_EQ(SavedData::GetInt("cat", -1), 0) << "the egg saves its life type under its kind";
  EXPECT_EQ(world->animalId, 1);
  EXPECT_EQ(engine::Preferences::GetInt("gameLaunched", 0), 1);
  EXPECT_TRUE(AnimalManager::Instance()->IsAnimalOwned("cat"));
  EXPECT_TRUE(world->loadingCompleted);
  EXPECT_TRUE(LogContains("World: room loaded: 0 grown pets, 0 eggs and newborns, 0 trash, 0 gifts, 0 coins, room "));
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  auto rooms = HitsWith("cd=Room");
  auto sessions = HitsWith("ec=Game%20Session&ea=" + std::to_string(SavedData::session_num));
  ASSERT_EQ(rooms.size(), 1u);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_LT(rooms[0], sessions[0]);
  EXPECT_FALSE(World::firstRun);

  Launch();  // back from a mini-game
  EXPECT_EQ(HitsWith("cd=Room").size(), 2u);
  EXPECT_EQ(HitsWith("ec=Game%20Session").size(), 1u) << "one session event per run";
  EXPECT_EQ(Eggs().size(), 1u) << "the cat is owned now: no second starter egg";
}

// The house starts before every other object of its scene, whatever their places in the scene: an object
// that restores saved state at its start finds the room loaded and the pets in it.
TEST_F(WorldStartTest, TheHouseLoadsTheRoomBeforeAnyOtherObjectStarts) {
  SavedData::SetInt("bunny", 0);
  Launch();
  EXPECT_TRUE(StartProbe::sawLoadedRoom);
  EXPECT_EQ(StartProbe::sawEggs, 2) << "the saved bunny egg and the starter egg";
}

// Restored eggs take their saved x unless another egg lies within 1; the slots go −2, 2, −4, 4 ...; a
// position that does not read as a number reads as x 0.
TEST_F(WorldStartTest, EggsTakeTheirSavedPlaceOrTheNextFreeSlot) {
  SavedData::SetInt("cat", 0);
  SavedData::SetInt("catNumber", 0);
  SavedData::SetInt("AnimalId", 9);
  struct Egg {
    const char* kind;
    const char* x;  // nullptr: no saved position
    float expected;
  };
  // Catalogue order decides who is placed first.
  std::vector<Egg> eggs{{"bunny", "-2.00", -2}, {"cat", "2,00", 2}, {"cow", "-4.00", -4}, {"deer", "abc", 0},
                        {"dragon", "abc", 4}, {"elephant", "-3.50", -6}, {"hamster", nullptr, 6}};
  for (auto& e : eggs) {
    SavedData::SetInt(e.kind, 0);
    if (e.x) SavedData::SetString(std::string(e.kind) + "x", e.x);
  }
  World* world = Launch();
  for (auto& e : eggs) {
    auto all = Eggs();
    auto it = std::find_if(all.begin(), all.end(), [&](AnimalBabyBehaviour* b) {
      return b->identity() && AnimalKindName(b->identity()->type) == std::string(e.kind);
    });
    ASSERT_NE(it, all.end()) << e.kind;
    EXPECT_FLOAT_EQ((*it)->transform()->position().x, e.expected) << e.kind;
    EXPECT_FLOAT_EQ((*it)->transform()->position().z, 0.25f) << e.kind;
  }
  EXPECT_FLOAT_EQ(world->GetEggXPos(), -8);
  EXPECT_TRUE(LogContains("spawn animal key: bunny"));
  EXPECT_TRUE(LogContains("World: room loaded: 0 grown pets, 7 eggs and newborns"));
}

TEST_F(WorldStartTest, TheNextEggSlotAfterMinusTwoTwoAndMinusFourIsFour) {
  World* world = Launch();
  for (auto* egg : Eggs()) engine::DestroyImmediate(egg->gameObject());
  world->newborns.clear();
  for (float x : {-2.0f, 2.0f, -4.0f}) {
    auto* egg = GameObject::Create("Egg");
    egg->transform()->SetPosition({x, 0, 0.25f});
    egg->AddComponent<AnimalBabyBehaviour>();  // joins the house's lists when created
  }
  ASSERT_EQ(world->newborns.size(), 3u);
  EXPECT_FLOAT_EQ(world->GetEggXPos(), 4);
  EXPECT_FALSE(world->IsEggPosAvailable(2.5f));
  EXPECT_TRUE(world->IsEggPosAvailable(1));
  world->SpawnNewEgg("bunny");
  EXPECT_TRUE(LogContains("SpawnNewEgg key: bunny"));
  auto* bought = world->newborns.back().get();
  EXPECT_FLOAT_EQ(bought->transform()->position().x, 4);
  EXPECT_FLOAT_EQ(bought->transform()->position().z, -0.24f);
  EXPECT_EQ(SavedData::GetInt("bunnyNumber", -1), 1) << "the number after the starter cat's";
  EXPECT_EQ(SavedData::GetInt("AnimalId", -1), 2);
  EXPECT_TRUE(AnimalManager::Instance()->IsAnimalOwned("bunny"));
  EXPECT_TRUE(world->AnimalExists(AnimalTypes::bunny));
  EXPECT_EQ(world->GetAnimalLifeType("bunny"), AnimalLifeTypes::Egg);
  EXPECT_EQ(world->GetAnimalLifeType("cow"), AnimalLifeTypes::Null);
  EXPECT_FALSE(world->IsSkinActive("bunny")) << "no grown bunny";
}

// Leaving the application writes "LastTime" as ISO local time every time, and the recorded positions on
// pause and focus loss only, in the device culture's two-decimal form; then the store saves.
TEST_F(WorldStartTest, PauseAndFocusLossWritePositionsResumeOnlyTheTime) {
  struct Case {
    const char* what;
    bool pause;  // else focus
    bool flag;
    const char* culture;
    const char* x;  // nullptr: positions not written
    const char* z;
  };
  for (auto c : std::initializer_list<Case>{{"pause", true, true, "en-US", "3.25", "-1.00"},
                                            {"resume", true, false, "en-US", nullptr, nullptr},
                                            {"focus lost", false, false, "de-DE", "3,25", "-1,00"},
                                            {"focus gained", false, true, "en-US", nullptr, nullptr}}) {
    engine::Application::Facts().cultureName = c.culture;
    World* world = Launch();
    SavedData::DeleteKey("pandax");
    SavedData::DeleteKey("pandaz");
    world->SavePosition("panda", {3.254f, 0.7f, -0.996f});
    engine::WallClock::Advance(3600);
    if (c.pause)
      engine::Engine::SendApplicationPause(c.flag);
    else
      engine::Engine::SendApplicationFocus(c.flag);
    EXPECT_EQ(SavedData::GetString("LastTime", ""), engine::WallClock::Now().ToIsoString().replace(10, 1, "T")) << c.what;
    EXPECT_FALSE(SavedData::has_modifications()) << c.what << ": saved";
    if (c.x) {
      EXPECT_EQ(SavedData::GetString("pandax", ""), c.x) << c.what;
      EXPECT_EQ(SavedData::GetString("pandaz", ""), c.z) << c.what;
      EXPECT_EQ(SavedData::GetString("catz", ""), c.culture == std::string("de-DE") ? "0,25" : "0.25") << c.what;
    } else {
      EXPECT_FALSE(SavedData::HasKey("pandax")) << c.what;
    }
  }
}

TEST_F(WorldStartTest, QuittingWritesTheTimeAndSaves) {
  Launch();
  engine::WallClock::Advance(90);
  std::string expected = engine::WallClock::Now().ToIsoString().replace(10, 1, "T");
  RestartProcess();
  SavedData::Init();
  EXPECT_EQ(SavedData::GetString("LastTime", ""), expected);
  EXPECT_FALSE(SavedData::HasKey("catx")) << "quitting writes no positions";
}

// How the room loading reads "LastTime": this version's ISO text as it stands (a time ahead of now is
// now), older culture texts through the culture search and then the exchanged day and month for a date
// ahead of now; anything unreadable is now.
TEST_F(WorldStartTest, TheTimeTheHouseWasLeftIsReadFromOldAndNewTexts) {
  struct Case {
    engine::DateTime now;  // UTC, offset 0
    const char* text;      // nullptr: no key
    const char* expected;  // nullptr: now
  };
  using engine::DateTime;
  auto at = [](int y, int mo, int d, int h) { return DateTime::FromParts(y, mo, d, h, 0, 0, 0, DateTime::Kind::Utc); };
  for (auto [now, text, expected] : std::initializer_list<Case>{
           {at(2026, 3, 14, 10), "2026-03-14T00:30:00", "2026-03-14 00:30:00"},
           {at(2026, 3, 14, 10), "2026-03-14T12:00:00", nullptr},
           {at(2026, 3, 14, 10), "3/14/2026 9:15:00 AM", "2026-03-14 09:15:00"},
           {at(2026, 5, 3, 10), "05/04/2026 08:00:00", "2026-04-05 00:00:00"},
           {at(2026, 3, 10, 10), "04/03/2026 00:00:00", "2026-03-04 00:00:00"},
           {at(2026, 3, 25, 10), "03/25/2026 11:00:00", nullptr},
           {at(2026, 3, 14, 10), "garbage", nullptr},
           {at(2026, 3, 14, 10), "", nullptr},
           {at(2026, 3, 14, 10), "2026-02-30T10:00:00", nullptr},
           {at(2026, 3, 14, 10), nullptr, nullptr}}) {
    engine::WallClock::Set(now, 0, true);
    if (text)
      SavedData::SetString("LastTime", text);
    else
      SavedData::DeleteKey("LastTime");
    World* world = Launch();
    std::string label = text ? text : "(none)";
    if (expected)
      EXPECT_EQ(world->lastTimeLeft.ToIsoString(), expected) << label;
    else
      EXPECT_NEAR(world->lastTimeLeft.SecondsSince(engine::WallClock::Now()), 0, 1) << label;
  }
}

// The start sequence's calls on the mini-game result objects, in order; a handed-over seed pack opens the
// garden's seed window and moves the camera beside the garden.
TEST_F(WorldStartTest, TheStartCallsTheResultObjectsInOrderAndHandsOverTheSeedPack) {
  SessionData::SetInt("MinigameSeedPack", 2);
  World* world = Launch();
  EXPECT_EQ(NeighbourCalls(), (std::vector<std::string>{"Football.Init", "Trophies.InitTrophies",
                                                          "Trophies.DisplayNewTrophy", "Painting0.InitPainting",
                                                          "Painting1.InitPainting", "Garden.OnTouch",
                                                          "SeedWindow.AddAnimatedSeedPack 2"}));
  int left = 0;
  EXPECT_FALSE(SessionData::TryGetInt("MinigameSeedPack", left)) << "the hand-over is consumed";
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, 17.5f);
  auto* garden = GameObject::Find("Garden")->GetComponent<house::testing::StandInGarden>();
  ASSERT_EQ(garden->touches.size(), 1u);
  EXPECT_FLOAT_EQ(garden->touches[0]->screenPos.x, 0);
  (void)world;
}

// A trophy waiting to be shown moves the camera to the shelf instead of showing the newest trophy; a
// painting number the house has no frame for is dropped with a warning.
TEST_F(WorldStartTest, HandOversMoveTheCameraAndABadPaintingNumberIsDropped) {
  SavedData::SetInt("scrollToTrophy", 1);
  World::newPainting = 7;
  Launch();
  EXPECT_EQ(std::count(NeighbourCalls().begin(), NeighbourCalls().end(), "Trophies.DisplayNewTrophy"), 0);
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, -9);
  EXPECT_EQ(World::newPainting, -1);
  EXPECT_TRUE(LogContains("World::GameStarted: no painting 7 in the house (2 frames); ignored"));
}

}  // namespace

namespace {

// A change of the screen size recomputes the room's width while the house lives, and reaches nothing once
// it is gone.
TEST_F(WorldStartTest, AScreenSizeChangeResizesTheRoomWhileTheHouseLives) {
  World* world = Launch(R"(, {"name": "Resolution", "components": [{"type": "ResolutionChangeManager"}]})");
  float right = world->roomWidthRight();
  world->SetRoomWidthRight(50);
  Step();
  EXPECT_FLOAT_EQ(world->roomWidthRight(), 50) << "the same screen: nothing to do";
  engine::Application::Facts().screenWidth = 1280;
  engine::Application::Facts().screenHeight = 720;
  Step();
  EXPECT_FLOAT_EQ(world->roomWidthRight(), right) << "recomputed from what stands in the room";
  engine::DestroyImmediate(world->gameObject());
  engine::Application::Facts().screenWidth = 1920;
  engine::Application::Facts().screenHeight = 1080;
  Step();  // the handler is gone with the house
}

}  // namespace
