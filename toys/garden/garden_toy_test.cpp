/*
 * Drives a bed frame by frame and checks its planting, loading, growth, skipping, harvest,
 * visiting pets and speed-up popup. Many tests write the saved record first, because the bed takes
 * its state from it when it is made, and then step one frame before looking. Later changes come
 * from taps, dropped pets, the seed window or elapsed time, and are judged by the bed's fields,
 * the renderers' alpha, the bubbles, the stock and the saved text. Saved data outlives a bed, so a
 * loop that makes several beds sets the record anew for each. Default frames last 1/64 s, and
 * several waits are counted in them.
 */
#include "toys/garden/garden_toy.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/timers/countdown_dates.h"
#include "toys/garden/garden_plant_skip_ui.h"
#include "toys/garden/garden_testing.h"

namespace {

using engine::DateTime;
using engine::Vector3;
using engine::WallClock;
using Pipwick::SavedData;
using GardenState = ToyGarden::GardenState;

// Adds two shortcuts to the shared garden fixture: one puts a half-finished growth into the save
// before a bed is made, the other takes a living bed through the same steps as a player.
class GardenTest : public toys::testing::GardenFixture {
 protected:
  /// A bed saved as growing `plant` whose growth ends `secondsLeft` from now.
  void SaveGrowing(int plant, double secondsLeft) {
    SavedData::SetString("ToyGardenData", "1;" + std::to_string(plant));
    // The end is what places the bed in its growth on loading. It is taken from the current clock,
    // so a negative `secondsLeft` saves a growth that is already over.
    SavedData::SetString("ToyGardenTimer_TargetTime", CountdownDates::ToInvariantText(WallClock::Now().AddSeconds(secondsLeft)));
    // The start lies one full growth of 600 s before the end: with 300 s left it is 300 s ago,
    // with 590 s left only 10 s ago.
    SavedData::SetString("ToyGardenTimer", CountdownDates::ToInvariantText(WallClock::Now().AddSeconds(secondsLeft - 600)));
    // Planting leaves this flag at 1 beside the start text, so a prepared save has to carry it
    // too.
    SavedData::SetInt("ToyGardenTimerCultureInvariant", 1);
  }
  /// Plants `plant` through a tap on the empty bed and the seed window.
  void PlantByTouch(GardenPlantType plant) {
    TapBed();
    // A fatal assertion leaves only this helper: no choice is made without an open window, but the
    // calling test runs on.
    ASSERT_TRUE(PopupOpen());
    Choose(plant);
  }
};

// --- planting ---

TEST_F(GardenTest, PlantingByATapSavesTheBedItsEndAndItsStartAndSowsFor2Point5Seconds) {
  // A fixed clock makes the saved texts exact: 14:07:09 plus 600 s is 14:17:09. The fifth of March
  // also tells month from day in "03/05/2024".
  WallClock::Set(DateTime::FromParts(2024, 3, 5, 14, 7, 9, 0, DateTime::Kind::Utc), 0);
  MakeBed();
  Step();
  EXPECT_EQ(bed->gardenState, GardenState::EMPTY);
  EXPECT_FALSE(Showing(bed->plantingHintBubble)) << "a fresh game shows no planting hint";
  EXPECT_FALSE(bed->timer->showing);

  PlantByTouch(GardenPlantType::TOMATO);
  EXPECT_FALSE(PopupOpen()) << "the window closes with the choice";
  EXPECT_TRUE(HeardSounds("ButtonClick").empty()) << "silently";
  EXPECT_EQ(bed->gardenState, GardenState::GROWING);
  EXPECT_EQ(bed->plantGrowthStage, 0);
  // State 1 (growing) and plant number 5, the tomato. A growing record carries no vegetable count.
  EXPECT_EQ(Saved("ToyGardenData"), "1;5");
  EXPECT_EQ(Saved("ToyGardenTimer_TargetTime"), "03/05/2024 14:17:09");
  EXPECT_EQ(Saved("ToyGardenTimer"), "03/05/2024 14:07:09");
  EXPECT_EQ(SavedData::GetInt("ToyGardenTimerCultureInvariant", 0), 1);
  // No pet is in the bed, so the sowing lasts TOUCH_SOWING_TIME instead of the length of a pet's
  // animation, and the can stands at CAN_REST_POSITION.
  EXPECT_FLOAT_EQ(bed->animalAnimationTimeRemaining, 2.5f);
  Vector3 can = bed->boneFollower->transform()->localPosition();
  EXPECT_FLOAT_EQ(can.x, 2.5f);
  EXPECT_FLOAT_EQ(can.y, 1.75f);
  EXPECT_TRUE(bed->sowingParticles->gameObject()->activeSelf());
  EXPECT_TRUE(bed->timer->showing);

  // Sowing takes 2.5 * 64 = 160 frames. This stops after 159, while it still runs, and the two
  // frames below carry it just past the end.
  StepSeconds(2.5 - 1.0 / 64);
  EXPECT_TRUE(bed->sowingParticles->gameObject()->activeSelf());
  EXPECT_LT(Alpha(0, 0), 1) << "the soil fades in over the sowing";
  Step(2);
  EXPECT_FALSE(bed->sowingParticles->gameObject()->activeSelf()) << "the sowing ends after 2.5 s";
  EXPECT_FLOAT_EQ(Alpha(0, 0), 1);
}

// --- loading ---

// Each case is a save left by an earlier run, read with the clock where the case puts it.
TEST_F(GardenTest, ABedLoadsFromWhatTheLastRunSaved) {
  struct Case {
    const char* record;
    const char* target;  // the saved end of growth: "+<s>" / "-<s>" from now, "" none, else the text itself
    GardenState state;
    int stage;
    int left;  // vegetables, for a grown bed
    const char* savedAfter;
    bool plantingHint;
    bool collectionHint;
  };
  // A growing bed gets its stage from the time already passed, at 120 s a stage: "+300" means 300
  // s grown and stage 2, "+590" means 10 s and stage 0, "+60" means 540 s and stage 4. Only beds
  // that load grown have their record rewritten, as "2;3;9" becomes "2;3;5"; a rejected or emptied
  // record stays as it was, so "2;3;0" is still there afterwards.
  const std::initializer_list<Case> cases = {
      {"1;5", "+300", GardenState::GROWING, 2, 0, "1;5", false, false},
      {"1;5", "+590", GardenState::GROWING, 0, 0, "1;5", false, false},
      {"1;5", "+60", GardenState::GROWING, 4, 0, "1;5", false, false},
      {"1;5", "-1", GardenState::GROWN, 5, 5, "2;5;5", false, true},
      {"2;3;2", "", GardenState::GROWN, 5, 2, "2;3;2", false, true},
      {"2;4", "", GardenState::GROWN, 5, 5, "2;4;5", false, true},
      {"0", "", GardenState::EMPTY, -1, 0, "0", true, false},
      {"7", "", GardenState::EMPTY, -1, 0, "7", false, false},
      // Bad records: no plant, no number, no vegetables, no end of growth.
      {"1;9", "+300", GardenState::EMPTY, -1, 0, "1;9", false, false},
      {"2;-1;3", "", GardenState::EMPTY, -1, 0, "2;-1;3", false, false},
      {"1;x", "+300", GardenState::EMPTY, -1, 0, "1;x", false, false},
      {"2;3;lots", "", GardenState::EMPTY, -1, 0, "2;3;lots", false, false},
      {"2;3;9", "", GardenState::GROWN, 5, 5, "2;3;5", false, true},
      {"2;3;0", "", GardenState::EMPTY, -1, 0, "2;3;0", true, false},
      {"2;3;-2", "", GardenState::EMPTY, -1, 0, "2;3;-2", true, false},
      {"1;2", "", GardenState::GROWN, 5, 5, "2;2;5", false, true},
      {"1;2", "next Tuesday", GardenState::GROWN, 5, 5, "2;2;5", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " / " + c.target);
    // The end of growth left by the previous case has to go, or the "1;2" case without an end
    // would find one and load as growing.
    SavedData::DeleteKey("ToyGardenTimer_TargetTime");
    SavedData::SetString("ToyGardenData", c.record);
    std::string t = c.target;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
      // Writes the times for the signed offset, "+60" being read as 60 and "-1" as -1. It also
      // writes the record "1;0", so the case's own record has to be set again after it.
      SaveGrowing(0, std::stod(t));
      SavedData::SetString("ToyGardenData", c.record);
    } else if (!t.empty()) {
      SavedData::SetString("ToyGardenTimer_TargetTime", t);
    }
    engine::Log::ClearHistory();
    MakeBed();
    Step();
    EXPECT_EQ(bed->gardenState, c.state);
    EXPECT_EQ(bed->plantGrowthStage, c.stage);
    if (c.state == GardenState::GROWN) {
      EXPECT_EQ(bed->collectableCounter, c.left);
      for (int i = 0; i < 5; ++i) {
        // Plants are shown from index 0 up: with two vegetables left, plants 0 and 1 are opaque
        // and 2 to 4 transparent. A loaded bed uses group 1 for them.
        EXPECT_FLOAT_EQ(Alpha(1, i), i < c.left ? 1.0f : 0.0f) << "plant " << i;
      }
    }
    if (c.state == GardenState::GROWING) {
      EXPECT_TRUE(bed->timer->showing);
      // Stage 0 is only sown soil and has no plant picture, so the sprite is compared from stage 1
      // on. The growing cases all use plant 5, hence the tomato's name.
      if (c.stage > 0) {
        EXPECT_EQ(bed->renderers[1][0]->sprite, "garden_tomato_" + std::to_string(c.stage));
      }
    } else {
      EXPECT_FALSE(bed->timer->showing);
    }
    EXPECT_EQ(Saved("ToyGardenData"), c.savedAfter);
    EXPECT_EQ(Showing(bed->plantingHintBubble), c.plantingHint);
    EXPECT_EQ(Showing(bed->collectionHintBubble), c.collectionHint);
    // The bed goes and a frame passes before the next case, so that each record is judged on a bed
    // of its own.
    engine::Destroy(bed->gameObject());
    Step();
  }
}

// --- growth ---

TEST_F(GardenTest, APlantGrowsAStageEvery120SecondsAndIsGrownAfter600) {
  MakeBed();
  PlantByTouch(GardenPlantType::TOMATO);
  // All waits below are measured from this moment, so that the odd quarter seconds do not add up
  // from stage to stage.
  double planted = engine::Time::time();
  const double stepsAt[] = {120, 240, 360, 480};
  for (int stage = 1; stage <= 4; ++stage) {
    // Steps to 0.25 s before the change, less the time already run. For stage 1 that is about
    // 119.75 s; the half second below then ends at 120.25 s, so stage 2 needs 240 - 0.25 - 120.25
    // = 119.5 s.
    StepSeconds(stepsAt[stage - 1] - 0.25 - (engine::Time::time() - planted), COARSE);
    EXPECT_EQ(bed->plantGrowthStage, stage - 1) << "just before " << stepsAt[stage - 1] << " s";
    StepSeconds(0.5, COARSE);
    EXPECT_EQ(bed->plantGrowthStage, stage) << "just after " << stepsAt[stage - 1] << " s";
  }
  // The stage-4 fade has ended: the newer layer is opaque, the older one transparent.
  StepSeconds(10, COARSE);
  // Groups 1 and 2 take turns as the newer layer, so the bed is asked which one is showing.
  int shown = bed->activeRenderer, hidden = bed->otherRenderer;
  EXPECT_EQ(bed->renderers[static_cast<size_t>(shown)][0]->sprite, "garden_tomato_4");
  EXPECT_FLOAT_EQ(Alpha(shown, 2), 1);
  EXPECT_FLOAT_EQ(Alpha(hidden, 2), 0);
  // The record is the same at stage 4 as at planting, since it holds no stage; a restart works the
  // stage out from the saved end.
  EXPECT_EQ(Saved("ToyGardenData"), "1;5");

  StepSeconds(600 - 0.25 - (engine::Time::time() - planted), COARSE);
  EXPECT_EQ(bed->gardenState, GardenState::GROWING);
  StepSeconds(0.5, COARSE);
  EXPECT_EQ(bed->gardenState, GardenState::GROWN);
  EXPECT_EQ(bed->plantGrowthStage, 5);
  EXPECT_EQ(bed->collectableCounter, 5);
  EXPECT_EQ(Saved("ToyGardenData"), "2;5;5");
  EXPECT_TRUE(Showing(bed->collectionHintBubble));
  EXPECT_FALSE(bed->timer->showing);
  // The bed counts as grown as soon as stage 5 begins, while its picture is still fading in; this
  // wait lets the fade finish.
  StepSeconds(2.5, COARSE);
  EXPECT_EQ(bed->renderers[static_cast<size_t>(bed->activeRenderer)][4]->sprite, "garden_tomato_5");
  EXPECT_FLOAT_EQ(Alpha(bed->activeRenderer, 4), 1);
}

TEST_F(GardenTest, ASkipRunsTheRemainingStagesIn1SecondFades) {
  MakeBed();
  PlantByTouch(GardenPlantType::CARROT);
  StepSeconds(30);
  // After 30 s the carrot is still at stage 0, so all five later stages are left to run through.
  bed->SkipTimer();
  EXPECT_FALSE(bed->timer->showing);
  EXPECT_EQ(Saved("ToyGardenTimer_TargetTime"), CountdownDates::ToInvariantText(WallClock::Now()))
      << "the skip moment is the end of growth";
  double skipped = engine::Time::time();
  std::vector<double> stageTimes;
  int last = bed->plantGrowthStage;
  // The stage is noted before the state is tested, so the fifth change, which also makes the bed
  // grown, is still recorded. The limit of 640 frames is 10 s, against the little over 4 s needed.
  ASSERT_TRUE(StepUntil([&] {
    if (bed->plantGrowthStage != last) {
      last = bed->plantGrowthStage;
      stageTimes.push_back(engine::Time::time() - skipped);
    }
    return bed->gardenState == GardenState::GROWN;
  }, 64 * 10));
  ASSERT_EQ(stageTimes.size(), 5u);
  // The first stage comes on the next frame; each 1 s fade (64 frames) ends in the routines' pass and the next
  // stage starts in the frame steps of the frame after it.
  for (size_t i = 0; i < stageTimes.size(); ++i) {
    // Each stage comes 65 frames after the one before: the first at 1/64 s, the second at 1 + 2/64
    // = 1.03125 s, the fifth at 4 + 5/64 = 4.078125 s. Multiples of 1/64 are exact in binary,
    // which allows so strict a comparison.
    EXPECT_DOUBLE_EQ(stageTimes[i], static_cast<double>(i) + static_cast<double>(i + 1) / 64) << i;
  }
  EXPECT_EQ(Saved("ToyGardenData"), "2;0;5");
}

TEST_F(GardenTest, ARestartBeforeTheSkippedBedHasGrownLoadsItGrown) {
  MakeBed();
  PlantByTouch(GardenPlantType::GRAPE);
  StepSeconds(3);
  bed->SkipTimer();
  // One frame is far less than the 4 s the remaining fades take, so the restart meets a record
  // that still says growing, and only the saved end can tell that the wait is over.
  Step();
  ASSERT_EQ(bed->gardenState, GardenState::GROWING);
  ASSERT_EQ(Saved("ToyGardenData"), "1;6");
  RestartProcess();
  SavedData::Init();
  MakeBed();
  Step();
  EXPECT_EQ(bed->gardenState, GardenState::GROWN) << "without the rewritten end the bed would grow for ten more minutes";
  EXPECT_EQ(bed->collectableCounter, 5);
  EXPECT_EQ(Saved("ToyGardenData"), "2;6;5");
}

TEST_F(GardenTest, TheFastFadesLastUntilAPetIsNextDroppedOnTheEmptyBed) {
  // With a single vegetable left, one tap is enough to empty the bed.
  SavedData::SetString("ToyGardenData", "2;0;1");
  MakeBed();
  Step();
  // Set by hand, because this bed was loaded grown and never went through a skip.
  bed->timerSkipFlag = true;
  TapBed();
  ASSERT_EQ(bed->gardenState, GardenState::EMPTY);
  EXPECT_TRUE(bed->timerSkipFlag) << "emptied by the harvest, still fast";
  TapBed();  // the touch opens the window; the flag stays
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(bed->timerSkipFlag);
  // Closed without a choice, so the bed is still empty when the pet is dropped on it.
  canvas->gardenPopup->Close(false);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, bed);
  ASSERT_TRUE(StepUntil([&] { return bed->state == ToyState::Equipped; }, 200));
  EXPECT_FALSE(bed->timerSkipFlag);
  EXPECT_TRUE(PopupOpen());
}

// --- the harvest ---

TEST_F(GardenTest, FiveTapsHarvestAStrawberryBedIntoTheStockFromTheFifthPlantDown) {
  SavedData::SetString("ToyGardenData", "2;3;5");
  MakeBed();
  Step();
  // The last harvest saves the plain empty record "0", not "2;3;0".
  const char* saved[] = {"2;3;4", "2;3;3", "2;3;2", "2;3;1", "0"};
  for (int k = 1; k <= 5; ++k) {
    TapBed();
    EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Strawberry), k);
    // Tap k hides plant 5 - k: after the second tap plants 0 to 2 are still shown and 3 and 4 are
    // gone.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Alpha(1, i), i < 5 - k ? 1.0f : 0.0f) << "after tap " << k << ", plant " << i;
    EXPECT_EQ(Saved("ToyGardenData"), saved[k - 1]);
  }
  for (int v = 0; v < VEGETABLE_COUNT; ++v)
    if (static_cast<Vegetable>(v) != Vegetable::Strawberry) {
      EXPECT_EQ(stock->GetVegetableAmount(static_cast<Vegetable>(v)), 0);
    }
  auto clicks = HeardSounds("ButtonClick");
  ASSERT_EQ(clicks.size(), 5u);
  // The click is heard from the bed's own place.
  for (const auto& c : clicks) EXPECT_FLOAT_EQ(c.x, BED_X);
  EXPECT_EQ(bed->gardenState, GardenState::EMPTY);
  EXPECT_EQ(bed->plantGrowthStage, -1);
  EXPECT_FALSE(Showing(bed->collectionHintBubble));
  EXPECT_TRUE(Showing(bed->plantingHintBubble));
}

TEST_F(GardenTest, HarvestTapsDuringAFadeAreIgnored) {
  SavedData::SetString("ToyGardenData", "2;8;5");
  MakeBed();
  Step();
  // Starts a fade of one second on a bed that is already grown. A tap within it must change
  // neither the count nor the stock; the same tap counts once the second is over.
  bed->SetPlantStage(5, 1);
  TapBed();
  EXPECT_EQ(bed->collectableCounter, 5);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Watermelon), 0);
  StepSeconds(1);
  TapBed();
  EXPECT_EQ(bed->collectableCounter, 4);
  EXPECT_EQ(stock->GetVegetableAmount(Vegetable::Watermelon), 1);
}

// The table pairs plants and vegetables by name and not by number, so reordering either enum must
// not change what a plant yields.
TEST_F(GardenTest, EachPlantGivesTheVegetableOfItsName) {
  const std::pair<GardenPlantType, Vegetable> table[] = {
      {GardenPlantType::CARROT, Vegetable::Carrot},       {GardenPlantType::BEET, Vegetable::Beetroot},
      {GardenPlantType::BROCCOLI, Vegetable::Broccoli},   {GardenPlantType::STRAWBERRY, Vegetable::Strawberry},
      {GardenPlantType::PEPPER, Vegetable::Pepper},       {GardenPlantType::TOMATO, Vegetable::Tomato},
      {GardenPlantType::GRAPE, Vegetable::Grape},         {GardenPlantType::PINEAPPLE, Vegetable::Pineapple},
      {GardenPlantType::WATERMELON, Vegetable::Watermelon}};
  for (auto [plant, vegetable] : table)
    EXPECT_EQ(ToyGarden::ConvertPlantTypeToVegetable(plant), vegetable) << GardenPlantTypeName(plant);
}

// --- pets ---

TEST_F(GardenTest, WhichPetsTheBedTakes) {
  struct Case {
    const char* record;
    double secondsLeft;
    bool dropped;
    bool sowing;  // a sowing by tap still runs
    bool taken;
  };
  // The same pet may be welcome or not depending on how it arrives: the empty bed needs a dropped
  // one, because the pet then waits there for the player's choice of seeds.
  const std::initializer_list<Case> cases = {
      {"0", 0, true, false, true},   {"0", 0, false, false, false},   // an empty bed: only a dropped pet
      {"1;1", 300, true, false, true}, {"1;1", 300, false, false, true}, // a growing bed: any pet
      {"", 0, false, true, false},                                   // ... but not while it is sown
      {"2;1;5", 0, true, false, false}, {"2;1;5", 0, false, false, false}};  // a grown bed: none
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + (c.dropped ? " dropped" : " walking") + (c.sowing ? " sowing" : ""));
    if (std::string(c.record).rfind("1;", 0) == 0) {
      SaveGrowing(1, c.secondsLeft);
    } else {
      SavedData::SetString("ToyGardenData", c.record);
    }
    MakeBed();
    Step();
    // Calling the window's callback with no pet in the bed starts the 2.5 s sowing, so the bed is
    // already growing when the pet arrives and still has to refuse it.
    if (c.sowing) bed->PlantTypeSelectCallback(GardenPlantType::BEET);
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    if (c.dropped) {
      Drop(pet, bed);
    } else {
      // A pet that comes by itself is passed as self-equipped, without the drop.
      bed->EquipToy(pet, true);
    }
    // A bed that accepts a pet leaves `Empty` at once and reaches `Equipped` only some frames
    // later, so this can be checked without stepping.
    EXPECT_EQ(bed->state != ToyState::Empty, c.taken);
    engine::Destroy(bed->gameObject());
    engine::Destroy(pet->gameObject());
    Step();
  }
}

TEST_F(GardenTest, APetDroppedOnTheEmptyBedWaitsForTheWindowAndSowsWithThePlantsAnimation) {
  // Grape, pineapple and watermelon have no sowing animation of their own here and use the
  // carrot's.
  const std::pair<GardenPlantType, const char*> table[] = {
      {GardenPlantType::CARROT, "SowCarrotLeft"},         {GardenPlantType::BEET, "SowBeetLeft"},
      {GardenPlantType::BROCCOLI, "SowBroccoliLeft"},     {GardenPlantType::STRAWBERRY, "SowStrawberryLeft"},
      {GardenPlantType::PEPPER, "SowPepperLeft"},         {GardenPlantType::TOMATO, "SowTomatoLeft"},
      {GardenPlantType::GRAPE, "SowCarrotLeft"},          {GardenPlantType::PINEAPPLE, "SowCarrotLeft"},
      {GardenPlantType::WATERMELON, "SowCarrotLeft"}};
  for (auto [plant, animation] : table) {
    SCOPED_TRACE(GardenPlantTypeName(plant));
    SavedData::SetString("ToyGardenData", "0");
    MakeBed();
    Step();
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, bed);
    ASSERT_TRUE(StepUntil([&] { return bed->state == ToyState::Equipped; }, 200));
    EXPECT_TRUE(PopupOpen());
    // Much longer than the sowing itself, which shows that the pet's time does not run before a
    // plant is chosen.
    StepSeconds(20);
    EXPECT_EQ(bed->state, ToyState::Equipped) << "it waits while the window is open";
    Choose(plant);
    EXPECT_EQ(Playing(pet), animation);
    EXPECT_FLOAT_EQ(bed->animalAnimationTimeRemaining, 1) << "the animation's length";
    EXPECT_TRUE(bed->boneFollower->gameObject()->activeSelf());
    EXPECT_EQ(bed->boneFollower->skeletonAnimation.get(), pet->skeletonAnimation.get());
    EXPECT_EQ(bed->boneFollower->boneName, "watering can left");
    // Two frames more than the one-second animation, so that its end has surely been handled.
    StepSeconds(1 + 1.0 / 32);
    EXPECT_EQ(bed->state, ToyState::Removing) << "the pet jumps out once it has sown";
    EXPECT_FALSE(bed->boneFollower->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return bed->state == ToyState::Empty; }, 200));
    engine::Destroy(bed->gameObject());
    engine::Destroy(pet->gameObject());
    Step();
  }
}

TEST_F(GardenTest, APetInAGrowingBedWatersOrTendsItAndLeaves) {
  // The bed must stay growing through all twelve visits. With the default 5 s of care and at most
  // 200 frames each way, a visit takes about 11.3 s, so twelve take under 136 s of the 300 s.
  SaveGrowing(2, 300);
  MakeBed();
  Step();
  int watered = 0, tended = 0;
  // Either animation may come up on a visit; the rounds are repeated so that both are seen, as the
  // last two checks demand.
  for (int round = 0; round < 12; ++round) {
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, bed);
    ASSERT_TRUE(StepUntil([&] { return bed->state == ToyState::Equipped; }, 200));
    std::string playing = Playing(pet);
    ASSERT_TRUE(playing == "WateringLeft" || playing == "GardeningLeft") << playing;
    bool watering = playing == "WateringLeft";
    (watering ? watered : tended)++;
    EXPECT_EQ(bed->wateringParticles->gameObject()->activeSelf(), watering);
    EXPECT_EQ(bed->boneFollower->gameObject()->activeSelf(), watering);
    // The heard sounds pile up over the rounds, so their number is compared with all waterings so
    // far; a tending visit must add none.
    EXPECT_EQ(HeardSounds("PlantWatering").size(), static_cast<size_t>(watered));
    EXPECT_FLOAT_EQ(bed->animalAnimationTimeRemaining, bed->animalAnimationDuration);
    StepSeconds(bed->animalAnimationDuration + 1.0 / 32);
    EXPECT_EQ(bed->state, ToyState::Removing);
    EXPECT_FALSE(bed->wateringParticles->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return bed->state == ToyState::Empty; }, 200));
    engine::Destroy(pet->gameObject());
    Step();
  }
  EXPECT_GT(watered, 0);
  EXPECT_GT(tended, 0);
}

// --- the speed-up popup's body ---

TEST_F(GardenTest, TheSpeedUpPopupShowsTheTimeLeftTheProgressAndThePlant) {
  SaveGrowing(7, 300);
  MakeBed();
  Step();
  engine::GameObject* popup = canvas->CreatePopup(Popups::AdSkipPlantGrowing);
  ASSERT_TRUE(popup);
  auto* body = popup->GetComponentInChildren<PlantSkipUI>(true);
  ASSERT_TRUE(body);
  struct Case {
    double left, total;
    const char* text;
    float bar;
  };
  // Time left is rounded up to whole seconds: 59.2 s shows as 01:00 and 125.5 s as 02:06, and
  // hours appear only when there are some, as in 3725.2 s. The bar sits at -158 times the share
  // left, so half the time gives -79 and it nears 0 as the wait ends.
  for (auto [left, total, text, bar] : std::initializer_list<Case>{{59.2, 600, "01:00", -158 * 59.2f / 600},
                                                                    {125.5, 600, "02:06", -158 * 125.5f / 600},
                                                                    {3725.2, 7450.4, "01:02:06", -79},
                                                                    {300, 600, "05:00", -79}}) {
    DateTime now = WallClock::Now();
    bed->timer->targetTime = now.AddSeconds(left);
    // The popup takes the total from the distance between start and end: 59.2 s left of 600 puts
    // the start 540.8 s before now.
    bed->timer->startTime = now.AddSeconds(left - total);
    body->Init(bed);
    EXPECT_EQ(body->timer->timeLeft->text, text) << left;
    EXPECT_NEAR(body->timer->maskedProgress->transform()->localPosition().x, bar, 1e-3) << left;
  }
  // Loaded with 300 s left, the bed is at stage 2. The loop moved the countdown's dates but
  // stepped no frame, so the stage has not followed them.
  EXPECT_EQ(body->smallPlant->sprite, "garden_pineapple_2");
  EXPECT_EQ(body->grownPlant->sprite, "garden_pineapple_5") << "index 5 is clamped to the last picture";
}

}  // namespace
