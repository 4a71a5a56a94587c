#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input_feed.h"
#include "engine/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "minigames/basketball/basketball_animal.h"
#include "minigames/basketball/basketball_cannon.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "minigames/testing/minigame_fixture.h"
#include "platform/firebase_analytics.h"

namespace {

using Pipwick::SavedData;
using platform::FirebaseSimulator;

// The packaged scene's cannon and pets on the engine's 3D physics.
class BasketballCannonTest : public minigames::testing::MinigameFixture {
 protected:
  void SetUp() override {
    MinigameFixture::SetUp();
    platform::FirebaseApp::CheckAndFixDependenciesAsync(nullptr);
    StepSeconds(1);
    Pipwick::FirebaseWrapper::firebase_initialized = true;
    FirebaseSimulator::ClearEvents();
  }
  void Load() {
    game = LoadGame<BasketballGameController>(GamesList::Basketball);
    cannon = engine::FindObjectOfType<BasketballCannon>();
    ASSERT_NE(cannon, nullptr);
  }
  void UntilLoaded() {
    ASSERT_TRUE(StepUntil([&] { return cannon->state == ToyState::Equipped; }, 600)) << static_cast<int>(cannon->state);
  }
  engine::Vector2 Screen(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Tap(engine::Vector2 at) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 1, at});
    Step();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 1, at});
    Step();
  }
  void TapCannon() { Tap(Screen(cannon->transform()->position() + engine::Vector3{0, 0.6f, 0})); }
  engine::Collider* Named(const std::string& name) {
    for (auto* c : engine::FindObjectsOfType<engine::Collider>())
      if (c->gameObject()->name() == name && c->gameObject()->activeInHierarchy()) return c;
    ADD_FAILURE() << name;
    return nullptr;
  }
  // Fires the loaded pet at `angle` degrees and runs the physics until it is out of the air.
  BasketballAnimal* Fire(float angle) {
    BasketballAnimal* pet = cannon->animal.get();
    cannon->pivotRotTransform->transform()->SetEulerAngles({0, 0, angle});
    cannon->EndRemove();
    EXPECT_TRUE(StepUntil([&] { return pet->state != BasketballAnimalState::InAir; }, 600));
    return pet;
  }
  static std::string Interaction() {
    for (const auto& e : FirebaseSimulator::Events())
      if (e.name == "basketball_first_interaction")
        if (auto* v = e.Find("interaction")) return std::get<std::string>(*v);
    return "(none)";
  }

  BasketballGameController* game = nullptr;
  BasketballCannon* cannon = nullptr;
};

// The cannon takes the pet nearest to it (the front of the queue) once play begins; a tap while the pet
// still jumps in does nothing. Two stray taps before the tap on the cannon that fires: "2_wrong_clicks",
// saved once.
TEST_F(BasketballCannonTest, TheFirstShotReportsTheStrayTapsBeforeIt) {
  Load();
  ASSERT_TRUE(StepUntil([&] { return cannon->state == ToyState::Equipping; }, 600));
  EXPECT_EQ(cannon->animal.get(), game->gamePlayAnimals.front().get());
  TapCannon();
  EXPECT_EQ(cannon->touch, nullptr) << "no aim while the pet jumps in";
  UntilLoaded();
  BasketballAnimal* pet = cannon->animal.get();
  EXPECT_EQ(pet->transform()->position(), cannon->toySnapPosition->transform()->position());
  EXPECT_TRUE(cannon->trajectoryObj->activeSelf());
  Tap({1700, 900});
  Tap({1700, 200});
  EXPECT_EQ(cannon->state, ToyState::Equipped);
  TapCannon();
  EXPECT_EQ(cannon->state, ToyState::Empty);
  EXPECT_EQ(pet->state, BasketballAnimalState::InAir);
  EXPECT_FALSE(cannon->trajectoryObj->activeSelf());
  EXPECT_EQ(Interaction(), "2_wrong_clicks");
  EXPECT_EQ(SavedData::GetInt("basketball_first_interaction", 0), 1);
  EXPECT_FALSE(cannon->firstInteraction);
}

// Leaving before the first shot reports it as cancelled; a later game does not report again.
TEST_F(BasketballCannonTest, LeavingBeforeTheFirstShotReportsItCancelled) {
  Load();
  UntilLoaded();
  game->ExitGame();
  EXPECT_EQ(Interaction(), "canceled");
  EXPECT_EQ(SavedData::GetInt("basketball_first_interaction", 0), 1);
  FirebaseSimulator::ClearEvents();
  ASSERT_TRUE(StepUntilScene("Game"));
  Load();
  EXPECT_FALSE(cannon->firstInteraction);
  game->ExitGame();
  EXPECT_EQ(Interaction(), "(none)");
}

// An aim of exactly upright fires at 0.5°, along the barrel at 10 units per second; the cannon's effect
// shows at the seat on every fire, the shot's effect only with a pet fired.
TEST_F(BasketballCannonTest, AnUprightAimFiresHalfADegreeOff) {
  Load();
  UntilLoaded();
  BasketballAnimal* pet = cannon->animal.get();
  auto count = [](const char* name) {
    int n = 0;
    for (auto* t : engine::FindObjectsOfType<engine::ParticleSystem>()) n += t->gameObject()->name() == name;
    return n;
  };
  cannon->pivotRotTransform->transform()->SetEulerAngles({0, 0, 0});
  cannon->EndRemove();
  EXPECT_EQ(count("CannonShootFX"), 1);
  EXPECT_EQ(count("PoofFX"), 1);
  ASSERT_NE(engine::GameObject::Find("PoofFX"), nullptr);
  engine::Vector3 seat = cannon->toySnapPosition->transform()->position();
  EXPECT_EQ(engine::GameObject::Find("PoofFX")->transform()->position(), (engine::Vector3{seat.x, seat.y, 0}));
  cannon->EndRemove();
  EXPECT_EQ(count("CannonShootFX"), 2) << "with nothing loaded too";
  EXPECT_EQ(count("PoofFX"), 1);
  EXPECT_FLOAT_EQ(cannon->Angle(), 0.5f);
  engine::Vector3 up = cannon->pivotRotTransform->transform()->up();
  engine::Vector3 v = pet->rb->velocity();
  EXPECT_FLOAT_EQ(v.x, up.x * 10);
  EXPECT_FLOAT_EQ(v.y, up.y * 10);
  EXPECT_FALSE(pet->rb->isKinematic());
}

// Real flights: a shot through the mouth scores the level's coins and, at rest, moves to the next level with
// the pet at the end of the queue; a shot straight up falls back on "Ground" and the pet walks off.
TEST_F(BasketballCannonTest, AShotThroughTheBasketScoresAndOneOnTheGroundMisses) {
  SavedData::SetInt("Coins", 0);
  Load();
  UntilLoaded();
  BasketballAnimal* pet = Fire(-36);
  EXPECT_EQ(pet->state, BasketballAnimalState::AddToRow);
  EXPECT_EQ(SavedCoins(), game->levelData[0].coinValue);
  ASSERT_TRUE(StepUntil([&] { return game->currentLevel == 1; }, 300));
  EXPECT_EQ(game->gamePlayAnimals.back().get(), pet);
  EXPECT_EQ(game->gamePlayAnimals.size(), 3u);
  ASSERT_EQ(game->state, BasketballGameState::LevelTransition);
  TapCannon();
  EXPECT_EQ(cannon->state, ToyState::Empty) << "no pet taken while the basket moves into place";
  EXPECT_EQ(cannon->touch, nullptr);

  UntilLoaded();
  pet = Fire(0);
  EXPECT_EQ(pet->state, BasketballAnimalState::RemoveFromScreen);
  EXPECT_EQ(game->gamePlayAnimals.size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return pet->state == BasketballAnimalState::Removed; }, 600));
  EXPECT_EQ(pet->transform()->position(), pet->beginPos);
  EXPECT_EQ(game->currentLevel, 1);
}

// Dragging aims the barrel at the finger, never more than 60 degrees from upright; lifting fires.
TEST_F(BasketballCannonTest, ADragFarToTheSideStopsAtSixtyDegrees) {
  Load();
  cannon->controlType = ControllType::UserRotateCannon;
  UntilLoaded();
  BasketballAnimal* pet = cannon->animal.get();
  engine::Vector2 at = Screen(cannon->transform()->position() + engine::Vector3{0, 0.6f, 0});
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 1, at});
  Step();
  ASSERT_TRUE(cannon->dragging);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 1, {1900, at.y}});
  StepSeconds(2);
  EXPECT_NEAR(cannon->Angle(), 300, 1e-3);
  EXPECT_EQ(pet->transform()->position(), cannon->toySnapPosition->transform()->position());
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 1, {1900, at.y}});
  Step(2);
  EXPECT_EQ(cannon->state, ToyState::Empty);
  EXPECT_EQ(pet->state, BasketballAnimalState::InAir);
}

// The pets wear the kinds drawn at scene start (none owned: hamster, cat, cat) once they stand ready, and
// keep them through a restart.
TEST_F(BasketballCannonTest, PetsWearTheDrawnKinds) {
  Load();
  ASSERT_EQ(game->skinNames, (std::vector<AnimalTypes>{AnimalTypes::hamster, AnimalTypes::cat, AnimalTypes::cat}));
  UntilLoaded();
  auto skins = [&] {
    std::vector<std::string> out;
    for (auto& pet : game->animals) out.push_back(pet->skeleton->skeleton()->skin().name);
    return out;
  };
  EXPECT_EQ(skins(), (std::vector<std::string>{"hamster", "cat", "cat"}));
  game->Restart();
  Step(3);
  EXPECT_EQ(skins(), (std::vector<std::string>{"hamster", "cat", "cat"}));
}

// A scored pet lying on something other than the ground wins the level after 1.5 s of contact, not before.
TEST_F(BasketballCannonTest, AScoredPetAtRestOnTheNetWinsTheLevelAfterASecondAndAHalf) {
  Load();
  UntilLoaded();
  BasketballAnimal* pet = cannon->animal.get();
  pet->canSwitchState = false;
  pet->state = BasketballAnimalState::AddToRow;
  engine::Collision board;
  board.collider = Named("board");
  pet->OnCollisionEnter(board);
  const float step = static_cast<float>(engine::Time::fixedDeltaTime());
  int steps = 0;
  for (float contact = 0; contact < 1.4f; contact += step, ++steps) pet->OnCollisionStay(board);
  EXPECT_EQ(game->currentLevel, 0) << steps << " steps";
  for (int i = 0; i < 6 && game->currentLevel == 0; ++i) pet->OnCollisionStay(board);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(pet->state, BasketballAnimalState::MoveToTarget) << "re-queued at the end";
  EXPECT_EQ(game->gamePlayAnimals.back().get(), pet);
}

// The flight's outcome by the objects the pet meets (the scene's own colliders), the pet in the air.
TEST_F(BasketballCannonTest, TheFlightEndsByTheObjectsThePetMeets) {
  struct Row {
    std::vector<std::string> triggers;
    const char* collision;
    const char* exit;
    BasketballAnimalState state;
    bool coins;
  };
  const std::vector<Row> rows = {
      {{"basketLarge", "bone2", "reward"}, nullptr, nullptr, BasketballAnimalState::AddToRow, true},
      {{"bone2", "reward"}, nullptr, nullptr, BasketballAnimalState::InAir, false},
      {{"basketLarge"}, "rim", nullptr, BasketballAnimalState::InAir, false},
      {{"basketLarge"}, "Ground", nullptr, BasketballAnimalState::RemoveFromScreen, false},
      {{}, nullptr, "RightWallTrigger", BasketballAnimalState::Removed, false},
  };
  for (const Row& row : rows) {
    SavedData::SetInt("Coins", 0);
    Load();
    UntilLoaded();
    BasketballAnimal* pet = cannon->animal.get();
    pet->ShootFromCannon();
    for (const auto& name : row.triggers) pet->OnTriggerEnter(Named(name));
    if (row.collision) {
      engine::Collision hit;
      hit.collider = Named(row.collision);
      pet->OnCollisionEnter(hit);
    }
    if (row.exit) pet->OnTriggerExit(Named(row.exit));
    EXPECT_EQ(pet->state, row.state) << row.triggers.size();
    EXPECT_EQ(SavedCoins(), row.coins ? game->levelData[0].coinValue : 0) << row.triggers.size();
    bool inPlay = false;
    for (auto& p : game->gamePlayAnimals) inPlay |= p.get() == pet;
    EXPECT_EQ(inPlay, row.state == BasketballAnimalState::InAir || row.state == BasketballAnimalState::AddToRow);
    MinigameFixture::TearDown();
    SetUp();
  }
}

}  // namespace
