/*
 * Checks the plant by playing whole visits in simulated time: a pet is dropped, frames are stepped
 * until it lands and leaves, and sprite alphas, sounds, animations and the saved pair are compared
 * with expected values. The cases cover growth from nothing, the eating timelines, replacement
 * after the last fruit, good and bad saves, and a visit cut short. Saved data has to be written
 * before MakePlant, because the plant reads it when it starts. Visit times count from the landing,
 * which DropAndLand returns.
 */
#include "toys/garden/magic_plant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

// The helpers set up saves and visits and read the plant's public members, but do not set alphas
// or stages themselves, so what a test sees there comes from the toy's own code.
class MagicPlantTest : public toys::testing::ToyFixture {
 protected:
  /// The packaged magic plant at `at` (blueberry: 3 stages, 6 fruits; pea: 3 stages, 3 fruits; pumpkin: 2
  /// stages, 1 fruit), started.
  ToyMagicPlant* MakePlant(Vector3 at = {4, 0, 0}) {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToyMagicPlant"), at);
    auto* plant = go ? go->GetComponent<ToyMagicPlant>() : nullptr;
    // This frame lets Start run, which restores the save and sets the stage. A null plant is
    // handed back as it is, for the test to assert on.
    Step();
    return plant;
  }
  // Goes before MakePlant: Start reads both keys, and a later change would not reach the running
  // plant.
  static void Save(int kind, int stage) {
    Pipwick::SavedData::SetInt(ToyMagicPlant::ACTIVE_PLANT_KEY, kind);
    Pipwick::SavedData::SetInt(ToyMagicPlant::ACTIVE_STAGE_KEY, stage);
  }
  static std::pair<int, int> Saved() {
    // -9 is neither a kind nor a valid stage, so a missing key cannot pass for a saved -1.
    return {Pipwick::SavedData::GetInt(ToyMagicPlant::ACTIVE_PLANT_KEY, -9),
            Pipwick::SavedData::GetInt(ToyMagicPlant::ACTIVE_STAGE_KEY, -9)};
  }
  /// The alpha of every part of every stage of `plant`, stage by stage.
  static std::vector<std::vector<float>> Alphas(const PlantType& plant) {
    std::vector<std::vector<float>> out;
    for (auto& stage : plant.stages) {
      out.emplace_back();
      for (auto& part : stage->parts) out.back().push_back(part->color.a);
    }
    return out;
  }
  static int FruitsShowing(const PlantType& plant) {
    int n = 0;
    // Counts on the last stage whichever one is showing, because PlantType::HideFruit works there
    // too. The comparison adds 1 for a fruit with some alpha left.
    for (auto& f : plant.stages.back()->fruits) n += f->color.a > 0;
    return n;
  }
  /// Drops `pet` on the plant and steps to its landing; the game time of the landing.
  double DropAndLand(AnimalBehaviour* pet, ToyMagicPlant* plant) {
    Drop(pet, plant);
    EXPECT_EQ(plant->state, ToyState::Equipping);
    // EXPECT is used because a fatal assertion needs a function that returns void. The limit of
    // 200 keeps a pet that does not land from stalling the test.
    EXPECT_TRUE(StepUntil([&] { return plant->state == ToyState::Equipped; }, 200));
    return engine::Time::time();
  }
  /// Steps until the plant has let its pet go and is free again.
  void StepToEmpty(ToyMagicPlant* plant) {
    // A failure here returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(StepUntil([&] { return plant->state == ToyState::Removed; }, 1200));
    Step();
  }
};

TEST_F(MagicPlantTest, AFreshGamesFirstVisitWatersStageZeroInOverThreeSecondsAndSavesIt) {
  ToyMagicPlant* plant = MakePlant();
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->activePlant, &plant->bluebery);
  EXPECT_EQ(plant->bluebery.ActiveStage, -1);
  for (auto& stage : Alphas(plant->bluebery))
    for (float a : stage) EXPECT_EQ(a, 0) << "nothing shows";
  EXPECT_FALSE(Pipwick::SavedData::HasKey(ToyMagicPlant::ACTIVE_PLANT_KEY));

  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  double landed = DropAndLand(pet, plant);
  EXPECT_EQ(pet->transform()->position(), plant->wateringPos) << "seated at the watering point";
  EXPECT_EQ(plant->bluebery.ActiveStage, 0);
  EXPECT_EQ(Playing(pet), "WateringLeft");
  EXPECT_FLOAT_EQ(pet->animList->TrackMovement->timeScale, 1);
  EXPECT_TRUE(plant->wateringParticles->isEmitting());
  EXPECT_TRUE(plant->sparkleParticles->isEmitting());
  ASSERT_TRUE(plant->wateringSource);
  EXPECT_TRUE(plant->wateringSource->loop());
  EXPECT_EQ(plant->wateringSource->clip().name(), "PlantWatering");

  // The fade counts from the landing frame, eased out: three quarters at half its time.
  StepSeconds(1.5 - FRAME);
  // At half the time, 1 - (1 - 0.5)^2 = 0.75. The landing frame already counts towards the fade,
  // hence the span one FRAME short of 1.5 s.
  EXPECT_NEAR(plant->bluebery.stages[0]->parts[0]->color.a, 0.75f, 1e-5f);
  StepSeconds(1.5 - FRAME);
  // The landing frame plus two spans of 1.5 s - FRAME makes 3 s - FRAME, so the next Step
  // completes the fade.
  EXPECT_LT(plant->bluebery.stages[0]->parts[0]->color.a, 1) << "still fading in a frame before 3 s";
  Step();
  // Held in a variable because the temporary that Alphas returns could be gone before a loop over
  // one of its elements runs.
  std::vector<float> grown = Alphas(plant->bluebery)[0];
  for (float a : grown) EXPECT_EQ(a, 1) << "opaque 3 s after the landing";
  EXPECT_EQ(plant->bluebery.stages[0]->parts[0]->color, engine::Color::white());
  EXPECT_FALSE(Pipwick::SavedData::HasKey(ToyMagicPlant::ACTIVE_PLANT_KEY)) << "saved when the pet leaves";

  ASSERT_TRUE(StepUntil([&] { return plant->state == ToyState::Removing; }, 400));
  EXPECT_DOUBLE_EQ(engine::Time::time() - landed, 5) << "the base's riding time";
  EXPECT_EQ(Saved(), (std::pair{0, 0}));
  EXPECT_FALSE(plant->wateringSource);
  EXPECT_FALSE(plant->wateringParticles->isEmitting());
  EXPECT_FALSE(plant->sparkleParticles->isEmitting());
  Step();
  // Empties the record, so the check below counts just the sounds of the second that follows.
  engine::Audio::ClearHistory();
  StepSeconds(1);
  EXPECT_TRUE(HeardSounds("PlantWatering").empty()) << "the loop is gone";
}

// Three watering visits take the stage from -1 through 0 and 1 to 2, so eating begins with the
// fourth.
TEST_F(MagicPlantTest, EachVisitGrowsOneStageAndTheLastStageSeatsThePetAtItsEatingPosition) {
  ToyMagicPlant* plant = MakePlant();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  std::vector<std::pair<int, int>> saved;
  for (int visit = 0; visit < 3; ++visit) {
    DropAndLand(pet, plant);
    // The third visit is left in progress for the checks below, which is why two saves are
    // collected and not three.
    if (visit == 2) break;
    StepToEmpty(plant);
    saved.push_back(Saved());
    StepSeconds(3);  // the cooldown
  }
  EXPECT_EQ(saved, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
  EXPECT_EQ(plant->bluebery.ActiveStage, 2);
  EXPECT_TRUE(plant->bluebery.IsLastStage());
  EXPECT_EQ(Playing(pet), "WateringLeft") << "the third visit still waters: it grows the last stage";
  StepToEmpty(plant);
  StepSeconds(3);
  DropAndLand(pet, plant);
  EXPECT_EQ(pet->transform()->position(), plant->bluebery.EatingPosition());
  EXPECT_NE(plant->bluebery.EatingPosition(), plant->wateringPos);
  EXPECT_EQ(Playing(pet), "EatBlueberryLeft");
}

TEST_F(MagicPlantTest, EatingFollowsEachKindsTimelineFromTheLanding) {
  // Times are seconds after the landing, and out is when the pet starts to leave. The kind and
  // lastStage are saved beforehand to put the plant straight at its fruit.
  struct Case {
    int kind;
    int lastStage;
    const char* sound;
    const char* animation;
    std::vector<double> sounds;
    std::vector<double> fruits;
    double out;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 2, "PlantEatingBlueberry", "EatBlueberryLeft", {0, 1.6, 3.2}, {0.42, 1.82, 3.32}, 5},
           {1, 2, "PlantEatingPea", "EatPeaLeft", {0, 1.6, 3.2}, {0.42, 1.82, 3.32}, 5},
           {2, 1, "PlantEatingPumpkin", "EatPumpkinRight", {0}, {0.24}, 3}}) {
    SCOPED_TRACE(c.sound);
    Save(c.kind, c.lastStage);
    ToyMagicPlant* plant = MakePlant();
    ASSERT_EQ(static_cast<int>(plant->activePlant->Type()), c.kind);
    ASSERT_TRUE(plant->activePlant->IsLastStage());
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    // Bound to the record and not to activePlant: a visit that eats the pea's three fruits or the
    // pumpkin's one replaces activePlant on leaving, and the count must stay with the eaten kind.
    const PlantType& kind = *plant->activePlant;
    int fruits = FruitsShowing(kind);
    double landed = DropAndLand(pet, plant);
    EXPECT_EQ(Playing(pet), c.animation);
    engine::Audio::ClearHistory();
    // The landing frame's own sound was before the clear: take it from the frame it was heard.
    std::vector<double> hidden;
    double out = -1;
    int showing = fruits;
    std::vector<double> heard{0};
    // Six seconds is beyond the longest timeline of 5, so a pet that stays seated ends the loop
    // with out at -1 and fails the last check.
    while (engine::Time::time() - landed < 6 && out < 0) {
      Step();
      // A fall in the count marks the frame in which a fruit went, which is why the times below
      // are compared to within one FRAME.
      if (int now = FruitsShowing(kind); now < showing) {
        hidden.push_back(engine::Time::time() - landed);
        showing = now;
      }
      if (plant->state == ToyState::Removing) out = engine::Time::time() - landed;
    }
    for (const auto& h : HeardSounds(c.sound)) heard.push_back(h.time - landed);
    ASSERT_EQ(heard.size(), c.sounds.size());
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], c.sounds[i], FRAME) << "sound " << i;
    ASSERT_EQ(hidden.size(), c.fruits.size());
    for (size_t i = 0; i < hidden.size(); ++i) EXPECT_NEAR(hidden[i], c.fruits[i], FRAME) << "fruit " << i;
    EXPECT_NEAR(out, c.out, FRAME);
    // Both go before the next kind is tried, so a case does not meet the plant or pet of the one
    // before it.
    engine::Destroy(plant->gameObject());
    engine::Destroy(pet->gameObject());
    Step();
  }
}

TEST_F(MagicPlantTest, OnlyTheVisitThatEatsTheLastFruitReplacesThePlant) {
  Save(0, 2);  // a blueberry with six fruits
  ToyMagicPlant* plant = MakePlant();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  DropAndLand(pet, plant);
  StepToEmpty(plant);
  // A visit takes three of the six fruits: 6 - 3 = 3 are left now, and the second visit brings it
  // to 0.
  EXPECT_EQ(FruitsShowing(plant->bluebery), 3);
  EXPECT_EQ(Saved(), (std::pair{0, 2})) << "fruit left: the plant stays";
  StepSeconds(3);
  DropAndLand(pet, plant);
  ASSERT_TRUE(StepUntil([&] { return plant->state == ToyState::Removing; }, 400));
  EXPECT_EQ(FruitsShowing(plant->bluebery), 0);
  EXPECT_EQ(plant->bluebery.ActiveStage, -1);
  std::pair<int, int> saved = Saved();
  EXPECT_EQ(saved.first, static_cast<int>(plant->activePlant->Type())) << "the kind drawn";
  EXPECT_EQ(saved.second, -1);
  EXPECT_EQ(plant->activePlant->ActiveStage, -1);
  // The draw may give a blueberry again, and its SetStage(-1) hides it at once; another kind
  // leaves the 1.5 s fade to be observed.
  if (plant->activePlant != &plant->bluebery) {
    StepSeconds(1.5);
    std::vector<float> eaten = Alphas(plant->bluebery)[2];
    for (float a : eaten) EXPECT_EQ(a, 0) << "the eaten plant has faded away";
  }
}

TEST_F(MagicPlantTest, ARestartShowsTheSavedKindAndStageWithItsFruit) {
  Save(2, 1);
  ToyMagicPlant* plant = MakePlant();
  EXPECT_EQ(plant->activePlant, &plant->pumpkin);
  // The pumpkin's first stage has two parts, both hidden, and its second has three, all opaque.
  EXPECT_EQ(Alphas(plant->pumpkin), (std::vector<std::vector<float>>{{0, 0}, {1, 1, 1}})) << "stage 1 and its fruit";
  for (auto& stage : Alphas(plant->bluebery))
    for (float a : stage) EXPECT_EQ(a, 0);
  EXPECT_EQ(FruitsShowing(plant->pumpkin), 1);
}

TEST_F(MagicPlantTest, BadSavesKeepTheScenesPlantOrStartFromNothingWithALogLine) {
  struct Case {
    int kind, stage;
    PlantTypes expectedKind;
    int expectedStage;
  };
  // Kind 7 matches no plant, but stage 1 fits the blueberry that stays, so the kind alone is
  // rejected. Stage 40 is past the pea's three stages and -5 is below -1, so those two keep their
  // kind with nothing showing.
  for (const Case& c : std::initializer_list<Case>{{7, 1, PlantTypes::Blueberry, 1},
                                                   {1, 40, PlantTypes::Pea, -1},
                                                   {2, -5, PlantTypes::Pumpkin, -1}}) {
    Save(c.kind, c.stage);
    // Cleared before MakePlant, whose Start writes the warning, so the count of 1 belongs to this
    // case.
    engine::Log::ClearHistory();
    ToyMagicPlant* plant = MakePlant();
    EXPECT_EQ(plant->activePlant->Type(), c.expectedKind) << c.kind << " " << c.stage;
    EXPECT_EQ(plant->activePlant->ActiveStage, c.expectedStage) << c.kind << " " << c.stage;
    EXPECT_EQ(Warnings(), 1) << c.kind << " " << c.stage;
    engine::Destroy(plant->gameObject());
    Step();
  }
}

TEST_F(MagicPlantTest, AVisitEndedByTheRidingTimeDropsItsEatingStepsSoTheNextVisitIsNotCutShort) {
  Save(0, 2);
  ToyMagicPlant* plant = MakePlant();
  // Leaving at 2 s keeps the fruit step of 3.32 s and the eating end of 5 s pending, and 6 - 2 = 4
  // fruits remain.
  plant->timeInToy = 2;  // the base's timer ends the visit before the eating does
  AnimalBehaviour* first = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  AnimalBehaviour* second = SpawnPet(AnimalTypes::bunny, {8, 0, 0});
  double landed = DropAndLand(first, plant);
  ASSERT_TRUE(StepUntil([&] { return plant->state == ToyState::Removing; }, 400));
  EXPECT_DOUBLE_EQ(engine::Time::time() - landed, 2);
  EXPECT_EQ(FruitsShowing(plant->bluebery), 4) << "the fruit of 0.42 and 1.82 s";
  StepToEmpty(plant);
  // Long enough that the riding timer cannot end the second visit, which leaves that to
  // OnEatingDone.
  plant->timeInToy = 600;
  double secondLanded = DropAndLand(second, plant);
  // A later landing would put the first visit's eating end before the second visit, and the test
  // would prove nothing.
  ASSERT_LT(secondLanded - landed, 5) << "the second visit has begun before the first one's eating end";
  ASSERT_TRUE(StepUntil([&] { return plant->state == ToyState::Removing; }, 600));
  EXPECT_NEAR(engine::Time::time() - secondLanded, 5, FRAME) << "its own eating end";
  EXPECT_EQ(FruitsShowing(plant->bluebery), 1) << "three more fruits, none for the first visit's steps";
  StepToEmpty(plant);
  // One fruit is left, so the plant is not replaced and stage 2 is saved again.
  EXPECT_EQ(Saved(), (std::pair{0, 2}));
}

}  // namespace
