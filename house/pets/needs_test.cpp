/*
 * Exercises the hunger and sleep meters of grown and baby pets together with what moves them: time
 * away, live ticks, meals, beds and the shared toilet countdown, and then droppings and hats. Each
 * test writes saved state or sets meters, spawns a pet the way the house does, advances frames or
 * the wall clock, and checks meters, bubble and saved values. Saved state that a pet should load
 * must be written before `Spawn`, which runs the frames in which the load happens. Frames last
 * 1/64 s, so 64 steps make a second.
 */
#include "house/pets/animal_ai.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/render/renderer.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "house/pets/ai_manager.h"
#include "house/pets/animal_behaviour.h"
#include "house/pets/mind_bubble.h"
#include "house/room_items/items_display.h"
#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"
#include "house/world.h"
#include "shell/session_data.h"

namespace {

using engine::Vector3;
using Pipwick::SavedData;

// The fall of a meter at one live tick. Ticks come every 5 s, so 720 of them, one hour in the
// house, empty a full meter.
constexpr float TICK = 1.0f / 720;

// A bed, as the pet's cooldown recognises one.
class TestBed : public engine::Component, public IBedBehaviour {
 public:
  // The interface demands a body; the tests use only the object's being a bed.
  void OnContactEnter(const engine::Collision&) override {}
};

// Positions and list orders matter to the tests: index 3 of the trash templates is the floor coin,
// the toilet stands at x 12 and z 2, and the floor box, 20 high and centred at −10, has its top at
// y 0. The 32 animal ids give the number of pet kinds.
constexpr const char* HOUSE = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"id": "world", "name": "World",
   "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"}, "gameParent": {"ref": "parent"},
                   "templatesTrash": [{"template": "TrashApple"}, {"template": "TrashPaper"}, {"template": "TrashPuddle"},
                                      {"template": "FloorCoin"}, {"template": "TrashSock"}],
                   "animalIds": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                 24, 25, 26, 27, 28, 29, 30, 31]}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "AIManager"},
  {"name": "Bed", "position": [-8, 0, 2], "components": [{"type": "TestBed"}]},
  {"name": "Floor", "tag": "Bottom", "layer": "Ground",
   "components": [{"type": "BoxCollider", "size": [200, 20, 20], "center": [0, -10, 0]}]},
  {"name": "RoomItems", "components": [{"type": "ItemsDisplay", "toiletObject": {"ref": "toilet"},
     "roomItems": [{"name": "ToyToilet", "item": {"ref": "toilet"}, "isJumperUnlockable": false}]}],
   "children": [{"id": "toilet", "name": "ToyToilet", "position": [12, 0.73, 2], "components": [{"type": "StandInToilet"}]}]}]})";

class NeedsTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<house::testing::StandInToilet>("StandInToilet");
    engine::ComponentRegistry::Register<TestBed>("TestBed");
  }
  void SetUp() override {
    HouseFixture::SetUp();
    Launch();
  }
  // Loads the house without ending the process. Called alone it stands for a return within the
  // same run, as from a mini-game or the title; `ComeBack` restarts the process first.
  void Launch() {
    SavedData::Init();
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
  }
  /// A new process on the same data, as after the player came back.
  void ComeBack(bool clean) {
    // Saves first, so that what the test has written survives the restart, even an unclean one.
    SavedData::Save();
    if (clean) {
      RestartProcess();
    } else {
      RestartProcessUnclean();
    }
    Launch();
  }
  /// A grown pet made as the house makes one, its needs loaded (0.1 s after it starts).
  AnimalBehaviour* Spawn(AnimalTypes kind, Vector3 at = {0, 0, 1}, AnimalLifeTypes life = AnimalLifeTypes::Adult) {
    SavedData::SetInt(PetKeys::FirstTimeAppear(static_cast<int>(kind)), 1);
    SavedData::SetInt(PetKeys::Number(kind), static_cast<int>(kind));
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("Animal"), at);
    auto* pet = go->GetComponent<AnimalBehaviour>();
    // Kind, life stage and the forced start must be set before `InitStart`, which sets the pet up
    // from them.
    pet->initAs = kind;
    pet->lifeType = life;
    pet->forceInit = true;
    pet->InitStart();
    World::Instance()->animals.emplace_back(pet);
    // Eight frames are 0.125 s, just past the 0.1 s after which the needs load. Meters set by a
    // test before this point would be overwritten by the load.
    Step(8);
    return pet;
  }
  static AnimalAI* Needs(AnimalBehaviour* pet) { return pet->GetComponent<AnimalAI>(); }
  static MindBubble* Bubble(AnimalBehaviour* pet) { return dynamic_cast<MindBubble*>(pet->mindBubble.get()); }
  // Uses the pet code's own time format, so the text parses on load as a real save would.
  static std::string Ago(double hours) { return AnimalAI::ToSavedTime(engine::WallClock::Now().AddHours(-hours)); }
  static void SaveMeters(AnimalTypes kind, double food, double sleep) {
    SavedData::SetDouble(PetKeys::HungerValue(kind), food);
    SavedData::SetDouble(PetKeys::SleepValue(kind), sleep);
  }
  // A meter that ran out while away has two allowed outcomes: it stays at 0 and the bubble asks,
  // or it comes back with a value from 0.15 to 0.4. The choice is random, so the check accepts
  // either.
  static void ExpectRefilledOrAsking(AnimalAI* ai, float meter, MindBubble* bubble, const char* what) {
    if (meter == 0) {
      ASSERT_NE(bubble, nullptr);
      EXPECT_TRUE(bubble->IsShowing()) << what;
    } else {
      EXPECT_GE(meter, 0.15f) << what;
      EXPECT_LE(meter, 0.4f) << what;
    }
  }
};

// --- catching up at load ---

TEST_F(NeedsTest, CatchUpTable) {
  const AnimalTypes cat = AnimalTypes::cat;
  struct Case {
    const char* what;
    std::function<void()> before;  // saved state of the previous run, written in this one
    bool sameRun;                   // back from a mini-game in the same process
    float food, sleep;              // expected meters (−1: ran out, see step 2.4)
    int pendingAfter;
  };
  // Two rates explain the numbers. Time away costs 1/50 per hour, so 25 h take 0.5 and 50 h empty
  // a full meter. Time in a mini-game costs 1 per hour, so 30 min take 0.5. Dates that are missing
  // or unreadable cost nothing.
  std::vector<Case> cases = {
      {"25 h away after a quit", [&] { SaveMeters(cat, 1, 1); SavedData::SetString("LastTime", Ago(25)); }, false,
       0.5f, 0.5f, 0},
      {"50 h away", [&] { SaveMeters(cat, 1, 1); SavedData::SetString("LastTime", Ago(50)); }, false, -1, -1, 0},
      {"a killed process: its flag still says caught up",
       [&] {
         SaveMeters(cat, 1, 0.75);
         SavedData::SetString("LastTime", Ago(25));
         // The saved copy of the flag says the catch-up is done, yet 25 h are still charged: what
         // counts is the session's flag, which a new process does not have.
         SavedData::SetInt(PetKeys::OfflineLoadHappened(cat), 1);
       },
       false, 0.5f, 0.25f, 0},
      {"quit from a mini-game: house rate since LastTime",
       [&] {
         SaveMeters(cat, 1, 1);
         SavedData::SetString("LastTime", Ago(25));
         SavedData::SetString(PetKeys::MiniGameStart(cat), Ago(25));
         // The pending mark alone does not select the mini-game rate. In a new run the 25 h are
         // charged at the house rate; at the mini-game rate both meters would be empty.
         SavedData::SetInt("MiniGameTimePending", 1);
       },
       false, 0.5f, 0.5f, 0},
      {"a 30 min mini-game",
       [&] {
         SaveMeters(cat, 1, 0.75);
         SavedData::SetString(PetKeys::MiniGameStart(cat), Ago(0.5));
         SavedData::SetInt("MiniGameTimePending", 1);
       },
       true, 0.5f, 0.25f, 0},
      {"an unreadable date away", [&] { SaveMeters(cat, 0.75, 0.5); SavedData::SetString("LastTime", "yesterday-ish"); },
       false, 0.75f, 0.5f, 0},
      {"no date away", [&] { SaveMeters(cat, 0.75, 0.5); }, false, 0.75f, 0.5f, 0},
      {"an unreadable mini-game start",
       [&] {
         SaveMeters(cat, 0.75, 0.5);
         SavedData::SetString(PetKeys::MiniGameStart(cat), "garbage");
         // Even when the start cannot be read the pending mark is expected to be cleared, so that
         // it does not linger into a later load.
         SavedData::SetInt("MiniGameTimePending", 1);
       },
       true, 0.75f, 0.5f, 0},
      {"a pet without saved meters (grown in the run)", [&] { SavedData::SetString("LastTime", Ago(25)); }, false, 1, 1,
       0},
      {"a meter that is no number", [&] {
         // One bad meter falls back to full on its own, and the other one is still read as 0.5.
         SavedData::SetString(PetKeys::HungerValue(cat), "abc");
         SavedData::SetDouble(PetKeys::SleepValue(cat), 0.5);
       }, false, 1, 0.5f, 0},
  };
  for (auto& c : cases) {
    // Each case gets a new process, so no session flag of an earlier case can suppress its
    // catch-up.
    ComeBack(false);
    c.before();
    // Setting the session's flag is what makes this case look like a return within one run.
    if (c.sameRun) SessionData::SetInt(PetKeys::OfflineLoadHappened(cat), 1);
    AnimalBehaviour* pet = Spawn(cat);
    AnimalAI* ai = Needs(pet);
    // The negative mark stands for a random outcome, so there is no single value to compare.
    if (c.food < 0) {
      ExpectRefilledOrAsking(ai, ai->foodMeter, Bubble(pet), c.what);
      ExpectRefilledOrAsking(ai, ai->sleepMeter, Bubble(pet), c.what);
    } else {
      // The clock moves with the frames up to the load: well under a second, 0.0003 at the mini-game rate.
      EXPECT_NEAR(ai->foodMeter, c.food, 1e-3) << c.what;
      EXPECT_NEAR(ai->sleepMeter, c.sleep, 1e-3) << c.what;
    }
    // The default of −1 tells a key that was never written from one that holds 0.
    EXPECT_EQ(SavedData::GetInt("MiniGameTimePending", -1), c.pendingAfter) << c.what;
    if (!c.sameRun) EXPECT_EQ(SavedData::GetInt(PetKeys::OfflineLoadHappened(cat), -1), 1) << c.what;
    // Expected true for the two cases that return in the same run with a saved mini-game start,
    // including the unreadable one, and false for the rest.
    EXPECT_EQ(ai->loadComplete, c.sameRun && SavedData::HasKey(PetKeys::MiniGameStart(cat))) << c.what;
    // Removes the keys of this case, since `ComeBack` would otherwise save them for the next one.
    SavedData::Clear();
  }
}

TEST_F(NeedsTest, SecondLoadInOneRunDoesNotCatchUpAgainAndAQuitClearsTheFlag) {
  SaveMeters(AnimalTypes::cat, 1, 1);
  SavedData::SetString("LastTime", Ago(25));
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  EXPECT_NEAR(Needs(pet)->foodMeter, 0.5f, 1e-4);
  // Puts the reduced value into the save, so the second load starts from 0.5. Another charge of 25
  // h would bring it to 0.
  Needs(pet)->SaveMeters();
  // The house loads again in this run (back from the title): nothing more is charged.
  Launch();
  pet = Spawn(AnimalTypes::cat);
  EXPECT_NEAR(Needs(pet)->foodMeter, 0.5f, 1e-4);
  AIManager::instance()->ClearLoadFlags();
  // The flag is set to 0, not deleted; a missing key would give −1.
  EXPECT_EQ(SavedData::GetInt(PetKeys::OfflineLoadHappened(AnimalTypes::cat), -1), 0);
}

TEST_F(NeedsTest, MiniGameRoundTripAfterAMealKeepsTheMeal) {
  SaveMeters(AnimalTypes::cat, 0.5, 1);  // written at the last focus change
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  AnimalAI* ai = Needs(pet);
  // Set in memory only, while the save still holds 0.5. Leaving for the mini-game must write the
  // meters too: 0.9 − 0.5 gives the 0.4 expected below, whereas the old value would give 0.
  ai->foodMeter = 0.9f;  // a meal since
  AIManager::instance()->SaveMinigameStartTimes();
  EXPECT_EQ(SavedData::GetInt("MiniGameTimePending", 0), 1);
  // The test clock starts at a fixed time, and the fraction of a second spent in `Spawn` is below
  // the format's whole seconds.
  EXPECT_EQ(SavedData::GetString(PetKeys::MiniGameStart(AnimalTypes::cat)), "2026-03-14T10:00:00");
  engine::WallClock::Advance(30 * 60);
  Launch();  // back in the house, same run
  pet = Spawn(AnimalTypes::cat);
  EXPECT_NEAR(Needs(pet)->foodMeter, 0.4f, 1e-4);
  EXPECT_NEAR(Needs(pet)->sleepMeter, 0.5f, 1e-4);
  EXPECT_EQ(SavedData::GetInt("MiniGameTimePending", -1), 0) << "every pet applied the decay";
}

TEST_F(NeedsTest, FocusAndPauseSaveTheMeters) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  // Quarters and halves are exact in binary, so the float meter and the saved double compare
  // equal.
  Needs(pet)->foodMeter = 0.25f;
  Needs(pet)->sleepMeter = 0.75f;
  engine::Engine::SendApplicationPause(true);
  EXPECT_DOUBLE_EQ(SavedData::GetDouble(PetKeys::HungerValue(AnimalTypes::cat)), 0.25);
  EXPECT_DOUBLE_EQ(SavedData::GetDouble(PetKeys::SleepValue(AnimalTypes::cat)), 0.75);
  Needs(pet)->foodMeter = 0.5f;
  // Gaining the focus saves as well, not just losing it or pausing.
  engine::Engine::SendApplicationFocus(true);
  EXPECT_DOUBLE_EQ(SavedData::GetDouble(PetKeys::HungerValue(AnimalTypes::cat)), 0.5);
}

// --- live ticks ---

TEST_F(NeedsTest, LiveTicksEveryFiveSecondsByState) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  AnimalAI* ai = Needs(pet);
  pet->SetEnabled(false);  // the state stays as the test sets it
  struct Case {
    AnimalState state;
    float food, sleep;  // fall per tick
  };
  // Hunger rests while the pet eats, sleep rests while it lies in bed, and both rest while it is
  // dragged. Eating a vegetable is a separate state, in which both go on falling.
  for (auto [state, food, sleep] : std::initializer_list<Case>{{AnimalState::Walking, TICK, TICK},
                                                                {AnimalState::EatingVegetable, TICK, TICK},
                                                                {AnimalState::InBed, TICK, 0},
                                                                {AnimalState::Eating, 0, TICK},
                                                                {AnimalState::Dragging, 0, 0}}) {
    pet->State = state;
    // Each case starts from the same value, so the fall of an earlier state cannot add up.
    ai->foodMeter = ai->sleepMeter = 0.5f;
    ai->meterUpdateTimer = 5;
    // 319 frames are 4.98 s, one short of the tick; the single step after the check completes the
    // 5 s.
    Step(319);
    EXPECT_FLOAT_EQ(ai->foodMeter, 0.5f) << AnimalStateName(state) << ": nothing before 5 s";
    Step();
    EXPECT_FLOAT_EQ(ai->foodMeter, 0.5f - food) << AnimalStateName(state);
    EXPECT_FLOAT_EQ(ai->sleepMeter, 0.5f - sleep) << AnimalStateName(state);
  }
}

TEST_F(NeedsTest, EmptyMetersAskThroughTheBubbleButNotInABed) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  AnimalAI* ai = Needs(pet);
  MindBubble* bubble = Bubble(pet);
  pet->SetEnabled(false);
  pet->State = AnimalState::Waiting;
  // Sleep at 0: the sleepy bubble at every tick.
  ai->sleepMeter = 0;
  // Less than one frame, so the next step brings a tick without waiting 5 s.
  ai->meterUpdateTimer = 0.01f;
  Step();
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_EQ(bubble->iconPlaceholder->sprite, "bubble_icon_Sleepy");
  // The tick neither takes the meter below 0 nor refills it.
  EXPECT_FLOAT_EQ(ai->sleepMeter, 0);
  // Hunger at 0: the food bubble at about half the ticks, never while in a bed.
  ai->sleepMeter = 1;
  int shown = 0;
  for (int i = 0; i < 100; ++i) {
    bubble->Hide();
    // Set anew in each round, so that each tick meets an empty meter.
    ai->foodMeter = 0;
    ai->meterUpdateTimer = 0.01f;
    Step();
    if (bubble->IsShowing()) ++shown;
  }
  // 100 even draws give 50 on average with a standard deviation of 5, so the limits lie four
  // deviations to each side.
  EXPECT_GT(shown, 30);
  EXPECT_LT(shown, 70);
  pet->State = AnimalState::InBed;
  bubble->Hide();
  // At even odds, 20 ticks without a bubble would happen by chance about once in a million.
  for (int i = 0; i < 20; ++i) {
    ai->foodMeter = 0;
    ai->meterUpdateTimer = 0.01f;
    Step();
    EXPECT_FALSE(bubble->IsShowing());
  }
}

TEST_F(NeedsTest, MetersRiseByAStepCappedAtOneAndFallToZero) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  AnimalAI* ai = Needs(pet);
  ai->foodMeter = 0.5f;
  // Shown without a time limit, so its disappearance below can only come from the raised meter.
  Bubble(pet)->Show(static_cast<int>(MindBubbleState::AdultEat), -1);
  ai->IncreaseMeter(AIInteractionType::Food);
  // One step of food is 0.4. The second step would reach 1.3 and is cut to 1.
  EXPECT_FLOAT_EQ(ai->foodMeter, 0.9f);
  EXPECT_FALSE(Bubble(pet)->IsShowing());
  ai->IncreaseMeter(AIInteractionType::Food);
  EXPECT_FLOAT_EQ(ai->foodMeter, 1);
  ai->sleepMeter = 0.25f;
  ai->DecreaseMeter(AIInteractionType::Sleep);
  EXPECT_FLOAT_EQ(ai->sleepMeter, 0);
}

// --- the toilet ---

TEST_F(NeedsTest, ToiletTimeouts) {
  struct Case {
    float r;
    int animalId, kinds;
    float seconds;
  };
  // The expected values fit (r + 0.5) × 300 × (1 − 2/3 × p), where p is the id divided by kinds −
  // 2, kept between 0 and 1. For r 0.5, id 15 and 32 kinds, p is 15 / 30, so the result is 300 ×
  // 2/3 = 200. A negative id counts as p = 0 and gives the full 300.
  for (auto c : std::initializer_list<Case>{{0, 0, 32, 150},
                                            {0.5f, 15, 32, 200},
                                            {1, 30, 32, 150},
                                            {0.5f, 40, 32, 100},  // past the last kind: the shortest
                                            {0.5f, 1, 2, 100},    // N − 2 = 0: counts as 1, finite
                                            {0.5f, 1, 0, 100},
                                            {0.5f, -3, 32, 300}}) {
    float t = AIManager::ToiletTimeoutFor(c.r, c.animalId, c.kinds);
    EXPECT_TRUE(std::isfinite(t)) << c.kinds;
    EXPECT_FLOAT_EQ(t, c.seconds) << c.r << " " << c.animalId << " " << c.kinds;
  }
}

TEST_F(NeedsTest, ToiletCountdownStartsWithTheToiletAndSendsTheFullestPetEveryThreeSeconds) {
  AIManager* manager = AIManager::instance();
  auto* toilet = dynamic_cast<house::testing::StandInToilet*>(ItemsDisplay::instance()->toiletObject.get());
  ASSERT_NE(toilet, nullptr);
  // An inactive toilet object means that none is in the room, so loading must not start a
  // countdown.
  toilet->gameObject()->SetActive(false);
  manager->LoadToiletTimeout();
  EXPECT_FALSE(manager->toiletIsActive) << "no toilet in the room";

  SavedData::SetInt("Item_ToyToilet_claimed", 1);  // the toilet is in the room from now on
  ItemsDisplay::instance()->DisplayUnlockedItems();
  ASSERT_TRUE(toilet->gameObject()->activeSelf());
  SavedData::SetInt("AnimalId", 0);
  manager->LoadToiletTimeout();
  EXPECT_TRUE(manager->toiletIsActive);
  EXPECT_GE(manager->toiletTimeout, 15);  // a tenth of (r + 0.5) × 300
  EXPECT_LE(manager->toiletTimeout, 45);
  // A saved timeout takes precedence over a new draw.
  SavedData::SetDouble("ToiletTimeout", 42);
  manager->LoadToiletTimeout();
  EXPECT_FLOAT_EQ(manager->toiletTimeout, 42);

  // Without pets the countdown runs out and nothing is sent.
  manager->toiletTimeout = 0.5f;
  // Long enough for the 0.5 s countdown and a 3 s sending interval after it.
  StepSeconds(4);
  EXPECT_EQ(toilet->status(), ToiletStatus::Ready);

  AnimalBehaviour* hungry = Spawn(AnimalTypes::bunny, {-2, 0, 1});
  AnimalBehaviour* full = Spawn(AnimalTypes::cat, {2, 0, 1});
  // The meter measures how well fed a pet is, so the higher value marks the pet that is due for
  // the toilet.
  Needs(hungry)->foodMeter = 0.3f;
  Needs(full)->foodMeter = 0.8f;
  full->SetState(AnimalState::Waiting);
  // A fresh countdown: the pet chosen while it ran out alone (the bunny) is forgotten.
  manager->ResetToiletTimeout();
  toilet->SetStatus(ToiletStatus::Ready);
  toilet->SetIncommingAnimal(nullptr);
  manager->toiletTimer = 3;
  manager->toiletTimeout = 0.5f;
  // Covers the 0.5 s left of the countdown and the 3 s of `toiletTimer`.
  StepSeconds(3.5);
  EXPECT_EQ(manager->fullAnimal.get(), Needs(full));
  EXPECT_EQ(toilet->status(), ToiletStatus::HasActiveAnimal);
  EXPECT_EQ(toilet->incommingAnimal(), full);
  EXPECT_FLOAT_EQ(full->destination.x, 12);
  // The destination is a point on the floor, so its y is the toilet's z of 2, not its height of
  // 0.73.
  EXPECT_FLOAT_EQ(full->destination.y, 2);
  // Sent again 3 s later, wherever it had turned to.
  full->destination = {0, 0};
  full->SetState(AnimalState::Waiting);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(full->destination.x, 12);
}

TEST_F(NeedsTest, DebugResetsEmptyEveryPetsMeter) {
  AnimalBehaviour* a = Spawn(AnimalTypes::bunny);
  AnimalBehaviour* b = Spawn(AnimalTypes::cat);
  AIManager::instance()->ResetFoodMeters();
  EXPECT_FLOAT_EQ(Needs(a)->foodMeter, 0);
  EXPECT_FLOAT_EQ(Needs(b)->foodMeter, 0);
  // The sleep meter is exactly 1, because fewer than 5 s have passed and no live tick has come.
  EXPECT_FLOAT_EQ(Needs(b)->sleepMeter, 1);
  AIManager::instance()->ResetSleepMeters();
  EXPECT_FLOAT_EQ(Needs(a)->sleepMeter, 0);
}


// --- meals, trash and the hat ---

TEST_F(NeedsTest, MealsRaiseHungerAtTheStartAndForAnAdultAgainAtTheEnd) {
  struct Case {
    AnimalLifeTypes life;
    float from, afterStart, afterEnd;
  };
  // Each meal adds 0.4 at its start, and an adult gets another 0.4 at its end: 0.5 becomes 0.9 and
  // then 1.3, cut to 1. A baby stays at 0.4.
  for (auto c : std::initializer_list<Case>{{AnimalLifeTypes::Adult, 0.5f, 0.9f, 1.0f},
                                            {AnimalLifeTypes::Adult, 0, 0.4f, 0.8f},
                                            {AnimalLifeTypes::Baby, 0, 0.4f, 0.4f}}) {
    ComeBack(false);
    AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1}, c.life);
    pet->SetState(AnimalState::Waiting);
    AnimalAI* ai = Needs(pet);
    ai->foodMeter = c.from;
    ASSERT_TRUE(pet->AbleToEat());
    pet->TryEat();
    EXPECT_EQ(pet->State, AnimalState::Eating);
    EXPECT_FLOAT_EQ(ai->foodMeter, c.afterStart);
    EXPECT_TRUE(pet->rb->isKinematic());
    EXPECT_FALSE(pet->AbleToEat()) << "no second meal while eating";
    // The limit of 2000 frames is about 31 s, so a meal that never ends fails here and does not
    // hang the test.
    ASSERT_TRUE(StepUntil([&] { return pet->State != AnimalState::Eating; }, 2000));
    EXPECT_EQ(pet->State, AnimalState::Walking);
    // The values can be compared exactly because hunger does not fall during `Eating`.
    EXPECT_FLOAT_EQ(ai->foodMeter, c.afterEnd);
    EXPECT_FALSE(pet->rb->isKinematic());
    EXPECT_EQ(pet->trashFeedTimes, 1);
  }
}

TEST_F(NeedsTest, ABabysThirdMealOffersGrowingUp) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {0, 0, 1}, AnimalLifeTypes::Baby);
  MindBubble* bubble = Bubble(pet);
  for (int meal = 1; meal <= 3; ++meal) {
    pet->SetState(AnimalState::Waiting);
    pet->TryEat();
    // The saved counter rises when the meal starts, whereas the offer to grow up is checked after
    // the meal has ended.
    EXPECT_EQ(SavedData::GetInt(PetKeys::BabyFeedCounter(pet->animalData.id), 0), meal);
    ASSERT_TRUE(StepUntil([&] { return pet->State != AnimalState::Eating; }, 2000));
    EXPECT_EQ(bubble->CanGrowUp(), meal == 3) << meal;
  }
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_TRUE(pet->CanGrowUp());
}

TEST_F(NeedsTest, APrebuiltPetLeavesItsMealAfterTheEatingTime) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  pet->SetState(AnimalState::Waiting);
  pet->isAnimationBaked = true;  // every animation request is ignored: nothing to watch
  pet->eatingTime = 2;
  Needs(pet)->foodMeter = 0;
  pet->TryEat();
  // The two waits, 1.875 s and then 2.125 s in total, stand on either side of the 2 s eating time
  // and avoid its exact frame.
  StepSeconds(1.875);
  EXPECT_EQ(pet->State, AnimalState::Eating);
  StepSeconds(0.25);
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FLOAT_EQ(Needs(pet)->foodMeter, 0.8f);
}

TEST_F(NeedsTest, AbleToEatInItsFourStatesOnly) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  // Stops the pet's own updates, so the state assigned in each round stays until it is read.
  pet->SetEnabled(false);
  // The states are walked by number up to `EatingVegetable`; any state placed after it would not
  // be covered.
  for (int s = 0; s <= static_cast<int>(AnimalState::EatingVegetable); ++s) {
    auto state = static_cast<AnimalState>(s);
    pet->State = state;
    bool expected = state == AnimalState::Walking || state == AnimalState::Waiting ||
                    state == AnimalState::WaitingForFood || state == AnimalState::StopForFood;
    EXPECT_EQ(pet->AbleToEat(), expected) << AnimalStateName(state);
  }
}

TEST_F(NeedsTest, VegetablesPlayTheirAnimationAndCountTheMeal) {
  struct Case {
    Vegetable vegetable;
    const char* animation;
  };
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  // The animation names must match the skeleton letter for letter, unusual spellings included.
  for (auto [vegetable, animation] : std::initializer_list<Case>{
           {Vegetable::Broccoli, "EatBroccoli"}, {Vegetable::Beetroot, "EatBeet"},
           {Vegetable::Strawberry, "EatStarberry"}, {Vegetable::Carrot, "EatCarrot"}, {Vegetable::Tomato, "EatTomato"},
           {Vegetable::Pepper, "EatBellPepper"}, {Vegetable::Grape, "EatGrapes"},
           {Vegetable::Pineapple, "EatPineapple"}, {Vegetable::Watermelon, "EatWatermelon"}}) {
    pet->SetState(AnimalState::Waiting);
    pet->TryEatVegetable(vegetable);
    EXPECT_EQ(pet->State, AnimalState::EatingVegetable);
    ASSERT_NE(pet->animController->trackableEntry, nullptr) << animation;
    EXPECT_EQ(pet->animController->trackableEntry->animation()->name, animation);
    ASSERT_TRUE(StepUntil([&] { return pet->State != AnimalState::EatingVegetable; }, 2000)) << animation;
    // Keeps the count below three, so that these meals do not leave droppings.
    pet->trashFeedTimes = 0;
  }
  // A vegetable outside the table plays nothing, and still counts as a meal.
  pet->SetState(AnimalState::Waiting);
  Needs(pet)->foodMeter = 0;
  Needs(pet)->meterUpdateTimer = 1000;  // no live tick during the meal
  pet->TryEatVegetable(static_cast<Vegetable>(42));
  // Null also shows that the entry of the previous vegetable is no longer held.
  EXPECT_EQ(pet->animController->trackableEntry, nullptr);
  EXPECT_FLOAT_EQ(Needs(pet)->foodMeter, 0.4f);
  // With no animation to follow, the meal has to end by elapsed time.
  StepSeconds(3.125);
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FLOAT_EQ(Needs(pet)->foodMeter, 0.8f);
  EXPECT_EQ(pet->trashFeedTimes, 1);
}

TEST_F(NeedsTest, EveryThirdMealDropsADroppingAtThePetsFeetSavedAtOnce) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat, {2, 0, 1});
  pet->isAnimationBaked = true;
  pet->eatingTime = 0.5f;
  for (int meal = 1; meal <= 3; ++meal) {
    pet->SetState(AnimalState::Waiting);
    pet->TryEat();
    // Taken while the pet is held still by its meal, because it walks on as soon as the meal ends.
    Vector3 at = pet->transform()->position();
    ASSERT_TRUE(StepUntil([&] { return pet->State != AnimalState::Eating; }, 200));
    if (meal < 3) {
      EXPECT_EQ(World::Instance()->listTrash.list.size(), 0u) << meal;
      continue;
    }
    ASSERT_EQ(World::Instance()->listTrash.list.size(), 1u);
    auto& record = *World::Instance()->listTrash.list.front();
    // Type 0 is the first entry of the house's trash templates.
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.coinAmount, 1);
    EXPECT_FLOAT_EQ(record.x, at.x);
    EXPECT_FLOAT_EQ(record.z, at.z + 0.05f);
    // Read without a call to `SavedData::Save`, which shows that the list was written when the
    // dropping appeared.
    std::string saved = SavedData::GetJSON("TrashList");
    EXPECT_NE(saved.find("\"type\":0"), std::string::npos) << saved;
    // The count starts again, so the next dropping needs three more meals.
    EXPECT_EQ(pet->trashFeedTimes, 0);
    auto* dropping = World::Instance()->gameParent()->GetChild(0);
    // Height follows depth: with z at 1 the dropping lies at z 1.05 and y 1.05 / 2.7475, about
    // 0.38.
    EXPECT_FLOAT_EQ(dropping->position().y, (at.z + 0.05f) / 2.7475f);
  }
}

TEST_F(NeedsTest, IdleTrashIsNeverTheFloorCoin) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  for (int i = 0; i < 200; ++i) pet->CreateTrash(false, false);
  ASSERT_EQ(World::Instance()->listTrash.list.size(), 200u);
  int kinds[5] = {};
  for (auto& t : World::Instance()->listTrash.list) ++kinds[t->type];
  EXPECT_EQ(kinds[3], 0);
  // Four kinds in 200 draws come to about 50 each with a standard deviation near 6, so 20 is a
  // wide margin. The floor coin, index 3, must not come up at all.
  for (int k : {0, 1, 2, 4}) EXPECT_GT(kinds[k], 20) << k;
  EXPECT_GE(pet->trashTimer, pet->trashTimeMin);
  EXPECT_LE(pet->trashTimer, pet->trashTimeMax);
}

TEST_F(NeedsTest, LeavingABedRestsAndUsingObjectsHidesTheBubble) {
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  AnimalAI* ai = Needs(pet);
  ai->sleepMeter = 0.7f;
  pet->SetState(AnimalState::InBed);
  // The rest is credited by the change of state out of `InBed`, so the test needs no time to pass.
  pet->SetState(AnimalState::Walking);
  EXPECT_FLOAT_EQ(ai->sleepMeter, 1);

  Bubble(pet)->Show(static_cast<int>(MindBubbleState::Sleepy), -1);
  engine::GameObject* bed = engine::GameObject::Find("Bed");
  ASSERT_NE(bed, nullptr);
  // The question has a side effect: when the answer is yes, the bubble is hidden, as the next
  // check shows.
  EXPECT_TRUE(pet->CanUseObject(bed));
  EXPECT_FALSE(Bubble(pet)->IsShowing());
  // The cooldown belongs to this bed and lasts 60 s, so the same question is now refused.
  pet->coolDownTimer->StartTimer(bed, 60);
  EXPECT_FALSE(pet->CanUseObject(bed));

  pet->InitBedSeatData(2, true, false);
  ASSERT_NE(pet->bedData, nullptr);
  EXPECT_EQ(pet->bedData->seat, 2);
  // A tilt that lying down must remove, so that the pet rests level.
  pet->transform()->SetEulerAngles({0, 0, 30});
  pet->Sleep();
  EXPECT_TRUE(pet->rb->isKinematic());
  EXPECT_FLOAT_EQ(pet->transform()->eulerAngles().z, 0);

  pet->PutInside({4, 1, 2});
  EXPECT_EQ(pet->State, AnimalState::InPod);
  EXPECT_TRUE(pet->myCollider->isTrigger());
  EXPECT_FLOAT_EQ(pet->transform()->position().x, 4);
  // Leaving the state makes the collider solid again; nothing else in the test resets it.
  pet->SetState(AnimalState::Walking);
  EXPECT_FALSE(pet->myCollider->isTrigger());
}

TEST_F(NeedsTest, APetWearsItsHatUntilItGivesItAway) {
  const std::string path = engine::Files::PersistentDataPath() + "/Hatcat.png";
  engine::Texture2D picture(8, 8);
  // The file must exist before `Spawn`, as the pet loads its hat while it is set up. The name is
  // "Hat" followed by the kind.
  ASSERT_TRUE(engine::Files::WriteBytes(path, picture.EncodeToPNG()));
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  ASSERT_NE(pet->hatMaterial, nullptr);
  ASSERT_NE(pet->hatMaterial->mainTexture, nullptr);
  EXPECT_EQ(pet->hatMaterial->mainTexture->name, "(runtime) Loaded hat cat");
  EXPECT_TRUE(pet->hat->activeSelf());
  // Passing true also searches inactive children. The pointer is kept to check the same renderer
  // after the hat is taken off.
  auto* renderer = pet->hat->GetComponentInChildren<engine::MeshRenderer>(true);
  EXPECT_EQ(renderer->sharedMaterial, pet->hatMaterial);
  EXPECT_TRUE(pet->DoesHatExist());
  EXPECT_TRUE(DoesHatExist(pet));

  pet->RemoveHat();
  EXPECT_FALSE(pet->hat->activeSelf());
  EXPECT_EQ(pet->hatMaterial, nullptr);
  EXPECT_EQ(renderer->sharedMaterial, nullptr);
  // The file has to go as well, since the pet would otherwise wear the hat again after the reload
  // below.
  EXPECT_FALSE(engine::Files::Exists(path));
  EXPECT_FALSE(pet->DoesHatExist());
  Launch();
  pet = Spawn(AnimalTypes::cat);
  EXPECT_FALSE(pet->hat->activeSelf()) << "a restart shows the pet without a hat";
}

TEST_F(NeedsTest, ABrokenHatFileShowsNoHat) {
  const std::string path = engine::Files::PersistentDataPath() + "/Hatcat.png";
  // The name is right but the content is not, so the load gets as far as decoding and fails there.
  ASSERT_TRUE(engine::Files::WriteText(path, "not a picture"));
  AnimalBehaviour* pet = Spawn(AnimalTypes::cat);
  EXPECT_EQ(pet->hatMaterial, nullptr);
  EXPECT_FALSE(pet->hat->activeSelf());
  EXPECT_TRUE(LogContains("PetHat::Load: the hat of cat is no PNG picture"));
  // A failed load leaves the file in place; it is not treated like a hat given away.
  EXPECT_TRUE(engine::Files::Exists(path));
}

}  // namespace
