/*
 * Checks the basketball rules against worked figures, without creating the game's components.
 * Tests that touch saved trophies, scores or pets use a fixture that sets up SavedData first; the
 * basket, bar and cannon tests are plain ones, since those functions need only their arguments.
 * Most cases sit in small tables whose failure message names the input. Random draws are replaced
 * by fixed pick functions, so the expected order of pets is exact.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "foundation/saved_data.h"
#include "house/pet_keys.h"
#include "minigames/basketball/basketball_rules.h"

namespace {

using Pipwick::SavedData;
using namespace Basketball;

class BasketballRulesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SavedData::Init();
  }
  // The fallback -99 is a value the rules do not write, so a key that was never saved can be told
  // from one saved as 0.
  static int Saved(const std::string& key) { return SavedData::GetInt(key, -99); }
  static const std::vector<int>& Trophies() {
    static const std::vector<int> levels{5, 10, 15};
    return levels;
  }
};

// The first unowned trophy at the level is awarded once, with its keys; an owned one is passed (the next
// game goes on to 10), and the count never passes the number of trophy levels.
TEST_F(BasketballRulesTest, TrophiesAreWonInTurnAndNeverTwice) {
  EXPECT_FALSE(AwardTrophy(Trophies(), 4));
  EXPECT_EQ(Saved("trophieLevel"), -99) << "no trophy at level 4: nothing saved";

  EXPECT_TRUE(AwardTrophy(Trophies(), 5));
  EXPECT_EQ(Saved("trophie5owned"), 1);
  EXPECT_EQ(Saved("scrollToTrophy"), 1);
  EXPECT_EQ(Saved("trophieLevel"), 1);

  SavedData::SetInt("scrollToTrophy", 0);  // the house showed it
  EXPECT_FALSE(AwardTrophy(Trophies(), 5)) << "owned: the next game passes level 5";
  EXPECT_EQ(Saved("scrollToTrophy"), 0);
  // Level 10 can be won although 5 was matched before: the award looks for an unowned entry equal
  // to the level and does not depend on the position in the list.
  EXPECT_TRUE(AwardTrophy(Trophies(), 10));
  EXPECT_EQ(Saved("trophieLevel"), 2);

  SavedData::SetInt("trophieLevel", 3);  // already at the count (a save from elsewhere)
  EXPECT_TRUE(AwardTrophy(Trophies(), 15));
  EXPECT_EQ(Saved("trophie15owned"), 1);
  EXPECT_EQ(Saved("trophieLevel"), 3) << "never above the number of trophy levels";
}

// Saved values the game did not write read as safe figures.
TEST_F(BasketballRulesTest, BadSavedValuesReadAsSafeFigures) {
  struct Case {
    const char* saved;
    int trophyLevel;
  };
  // The values are saved as strings so that text which is no number can be tried too. With three
  // trophies, 3 is still in range, 7 comes down to 3, and -2 and x both read as 0.
  for (auto [saved, trophyLevel] : std::initializer_list<Case>{{"-2", 0}, {"0", 0}, {"3", 3}, {"7", 3}, {"x", 0}}) {
    SavedData::SetString("trophieLevel", saved);
    EXPECT_EQ(ReadTrophyLevel(3), trophyLevel) << saved;
  }
  SavedData::SetString("BasketballHighscore", "lots");
  EXPECT_EQ(ReadHighscore(), 0);
  SavedData::SetInt("BasketballHighscore", 12);
  EXPECT_EQ(ReadHighscore(), 12);
}

TEST_F(BasketballRulesTest, ClearingResetsScoreTrophiesAndTheCollectedMark) {
  // Each trophy must really be awarded first, so that the owned keys hold 1 and the clearing has
  // something to reset.
  for (int level : Trophies()) ASSERT_TRUE(AwardTrophy(Trophies(), level));
  SavedData::SetInt("BasketballHighscore", 9);
  SavedData::SetInt("AllTrophiesCollected", 1);
  ClearSavedData(Trophies());
  // Reading 0 and not -99 shows that the keys are written as 0, not removed.
  for (const char* key : {"BasketballHighscore", "trophieLevel", "AllTrophiesCollected", "trophie5owned",
                          "trophie10owned", "trophie15owned"})
    EXPECT_EQ(Saved(key), 0) << key;
}

// Owned adult kinds but the hamster make the available list; with fewer than two, cats fill the queue.
TEST_F(BasketballRulesTest, PetKindsComeFromOwnedAdults) {
  // This pick gives index 0 each time, which could never supply two different kinds. The calls
  // using it end because PickSkins adds cats without drawing when the list is too short.
  auto first = [](int) { return 0; };
  EXPECT_TRUE(AvailableSkins().empty());
  EXPECT_EQ(PickSkins(AvailableSkins(), first),
            (std::vector<AnimalTypes>{AnimalTypes::hamster, AnimalTypes::cat, AnimalTypes::cat}));

  SavedData::SetInt(PetKeys::LifeStage(AnimalTypes::hamster), 3);
  SavedData::SetInt(PetKeys::LifeStage(AnimalTypes::panda), 3);
  SavedData::SetInt(PetKeys::LifeStage(AnimalTypes::bunny), 2);  // a baby
  // The hamster is an adult here too but is left out, as PickSkins puts it first by itself.
  EXPECT_EQ(AvailableSkins(), std::vector<AnimalTypes>{AnimalTypes::panda});
  EXPECT_EQ(PickSkins(AvailableSkins(), first),
            (std::vector<AnimalTypes>{AnimalTypes::hamster, AnimalTypes::cat, AnimalTypes::cat}));

  SavedData::SetInt(PetKeys::LifeStage(AnimalTypes::zebra), 3);
  // The draws below depend on this order, with panda at index 0 and zebra at 1, so a mismatch
  // stops the test here.
  ASSERT_EQ(AvailableSkins(), (std::vector<AnimalTypes>{AnimalTypes::panda, AnimalTypes::zebra}));
  // A draw already in the list is drawn again.
  std::vector<int> draws{1, 1, 0};
  size_t next = 0;
  EXPECT_EQ(PickSkins(AvailableSkins(), [&](int count) {
              EXPECT_EQ(count, 2);
              return draws[next++];
            }),
            (std::vector<AnimalTypes>{AnimalTypes::hamster, AnimalTypes::zebra, AnimalTypes::panda}));
  // Three draws for two places: the first 1 takes the zebra, the second is dropped as a repeat,
  // and 0 takes the panda.
  EXPECT_EQ(next, 3u);
}

TEST(BasketballBasketTest, LevelBasketPlaceAndMotion) {
  EXPECT_EQ(FrameOffset(BasketPosition::Top), 0);
  EXPECT_EQ(FrameOffset(BasketPosition::Middle), -1);
  EXPECT_EQ(FrameOffset(BasketPosition::Bottom), -2);

  struct Slide {
    bool first;
    BasketMovement movement;
    float x;
  };
  // With r = 3 the basket slides to -3 only when it is neither on the first level nor moving
  // sideways.
  for (auto [first, movement, x] : std::initializer_list<Slide>{{true, BasketMovement::None, 0},
                                                               {false, BasketMovement::None, -3},
                                                               {false, BasketMovement::VerticalFast, -3},
                                                               {false, BasketMovement::HorizontalSlow, 0},
                                                               {true, BasketMovement::VerticalSlow, 0}})
    EXPECT_EQ(SlideTargetX(first, movement, 3), x) << static_cast<int>(movement) << " first " << first;

  // A full back-and-forth takes 2 s slow and 1 s fast: lerpTimer grows by speed × 0.5 per second.
  struct Motion {
    BasketMovement movement;
    float seconds;
    float coordinate;  // from e = −1
  };
  for (auto [movement, seconds, coordinate] : std::initializer_list<Motion>{{BasketMovement::VerticalSlow, 0.5f, -1.8f},
                                                                           {BasketMovement::VerticalSlow, 1, -2.6f},
                                                                           {BasketMovement::VerticalSlow, 2, -1},
                                                                           {BasketMovement::VerticalFast, 0.5f, -2.6f},
                                                                           {BasketMovement::HorizontalSlow, 1, -3.4f},
                                                                           {BasketMovement::HorizontalFast, 0.25f, -2.2f},
                                                                           {BasketMovement::None, 1, -1}}) {
    // HorizontalFast after 0.25 s has a timer of 0.25 × 4 × 0.5 = 0.5, so phase 0.5 and -1 - 0.5 ×
    // 2.4 = -2.2. VerticalSlow after 2 s has a timer of 2, where the phase is back at 0 and the
    // coordinate at -1.
    float p = MotionPhase(seconds * MotionSpeed(movement) * 0.5f);
    EXPECT_NEAR(MotionCoordinate(movement, -1, p), coordinate, 1e-5) << static_cast<int>(movement) << " " << seconds;
  }
}

TEST(BasketballProgressRulesTest, MarkersSplitTheBarIntoOneStepPerBasket) {
  std::vector<float> five = StepMarkerOffsets(5);
  ASSERT_EQ(five.size(), 4u);
  // The step is 977 / 5 = 195.4, and the last marker, at 781.6, stands one step before the trophy.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(five[i], 195.4f * (i + 1), 1e-3) << i;
  EXPECT_TRUE(StepMarkerOffsets(1).empty());
}

TEST(BasketballCannonRulesTest, AimIsKeptWithinSixtyDegreesOfUpright) {
  struct Case {
    float angle, clamped;
  };
  // Results stay in the 0 to 360 form, so -30 comes back as 330. Exactly 180 does not count as a
  // negative angle and is cut to 60, while 200 stands for -160 and is raised to 300.
  for (auto [angle, clamped] : std::initializer_list<Case>{
           {-70, 300}, {70, 60}, {200, 300}, {-30, 330}, {30, 30}, {0, 0}, {320, 320}, {180, 60}})
    EXPECT_FLOAT_EQ(ClampAngle(angle, -60, 60), clamped) << angle;
  EXPECT_EQ(FiredAngle(0), 0.5f);
  // Only an exact zero is replaced; a small angle on either side passes through unchanged.
  EXPECT_EQ(FiredAngle(-0.25f), -0.25f);
}

TEST(BasketballCannonRulesTest, SwingRunsBetweenMinusFiftyAndMinusTenEveryEightSeconds) {
  struct Case {
    float t, angle;
  };
  // At 2 s the phase is 0.5, giving 20 - 50 = -30. The last case lies just before the swing starts
  // over: 7.999 / 4 = 1.99975 folds back to 0.00025, which gives -49.99.
  for (auto [t, angle] : std::initializer_list<Case>{{0, -50}, {2, -30}, {4, -10}, {6, -30}, {7.999f, -49.99f}})
    EXPECT_NEAR(SwingAngle(t), angle, 1e-2) << t;
}

TEST(BasketballCannonRulesTest, JumpRisesByItsHeightAtTheMiddle) {
  engine::Vector3 start{-4, 0, -0.1f}, end{2, 1, 0};
  struct Case {
    float t;
    engine::Vector3 at;
  };
  // At the middle the straight line is at y = 0.5 and the arc adds the full jump height of 2,
  // hence 2.5. At both ends the arc adds nothing, so the jump meets start and end exactly.
  for (auto [t, at] : std::initializer_list<Case>{{0, {-4, 0, -0.1f}}, {0.5f, {-1, 2.5f, -0.05f}}, {1, {2, 1, 0}}}) {
    engine::Vector3 p = Parabola(start, end, JUMP_HEIGHT, t);
    EXPECT_NEAR(p.x, at.x, 1e-5) << t;
    EXPECT_NEAR(p.y, at.y, 1e-5) << t;
    EXPECT_NEAR(p.z, at.z, 1e-5) << t;
  }
  // Past the end of the jump x and z stay at the seat.
  engine::Vector3 late = Parabola(start, end, JUMP_HEIGHT, 1.2f);
  EXPECT_FLOAT_EQ(late.x, 2);
  EXPECT_FLOAT_EQ(late.z, 0);
}

// Dot k sits where the forward-stepped flight is after step 3k: dots 2 to 19, each placed once.
TEST(BasketballCannonRulesTest, PredictedFlightPlacesDotsTwoToNineteen) {
  const float h = 0.02f;
  engine::Vector3 pivot{1, -2, 0}, up{0.6f, 0.8f, 0}, gravity{0, -9.81f, 0};
  std::vector<TrajectoryDot> dots = Trajectory(pivot, up, gravity, h);
  // Steps 6, 9 and so on up to 57 place a dot, which makes 18; step 3 is a multiple of 3 but comes
  // too early.
  ASSERT_EQ(dots.size(), 18u);
  for (size_t n = 0; n < dots.size(); ++n) {
    int k = dots[n].index;
    EXPECT_EQ(k, static_cast<int>(n) + 2);
    // The extra one is there because the position advances before the dot is placed. Dot 2
    // therefore has 7 steps behind it, and its x is 1 + 0.36 + 7 × 0.02 × 6 = 2.2.
    int steps = 3 * k + 1;  // steps 0..3k taken
    // Forward steps: x moves at constant speed; y gains v0 h per step less g h² for each earlier step.
    float x = pivot.x + 0.6f * up.x + steps * h * up.x * SHOOT_FORCE;
    // The first step has no gravity in it, so the count of gravity terms is 0 + 1 + ... + (steps -
    // 1): for dot 2 it is 21, a drop of about 0.082.
    float y = pivot.y + 0.6f * up.y + steps * h * up.y * SHOOT_FORCE + gravity.y * h * h * (steps * (steps - 1) / 2.0f);
    EXPECT_NEAR(dots[n].position.x, x, 1e-4) << k;
    EXPECT_NEAR(dots[n].position.y, y, 1e-4) << k;
    // The depth can be compared exactly because up and gravity both have z = 0 here, so nothing is
    // added to the starting -2.
    EXPECT_EQ(dots[n].position.z, -2) << k;
  }
}

}  // namespace
