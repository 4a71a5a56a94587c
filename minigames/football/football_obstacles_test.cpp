#include "minigames/football/football_obstacles.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "engine/tween/tween.h"
#include "minigames/minigames_components.h"

namespace {

class FootballObstacleTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  // The turn about the depth axis in (−180, 180].
  static float Turn(engine::GameObject* go) {
    float z = std::fmod(go->transform()->localEulerAngles().z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
  }
};

// A quarter turn clockwise every 2 s (still for the first second of each cycle), at the pitch's depth; a
// hit pauses the wait and the turn alike, and the resumed obstacle goes on where it stood.
TEST_F(FootballObstacleTest, TheRotatingObstacleTurnsAQuarterEveryTwoSecondsAndHoldsWhenPaused) {
  engine::GameObject* go = Instantiate(
      R"({"objects": [{"name": "Spinner", "position": [3, 1, 0], "components": [{"type": "RotatingObstacle"}]}]})");
  ASSERT_NE(go, nullptr);
  StepSeconds(0.9);
  EXPECT_NEAR(Turn(go), 0, 1e-3);
  EXPECT_FLOAT_EQ(go->transform()->position().z, FOOTBALL_DEPTH);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 3);
  StepSeconds(1.6);  // 2.5 s: the first turn done, waiting
  EXPECT_NEAR(Turn(go), -90, 0.01);
  StepSeconds(2);  // 4.5 s
  EXPECT_NEAR(std::fabs(Turn(go)), 180, 0.01);

  StepSeconds(1.0);  // 5.5 s: halfway through the third turn
  float held = Turn(go);
  EXPECT_NEAR(held, 135, 5) << "-225 degrees";
  engine::Tweens::Pause(go);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(Turn(go), held);
  engine::Tweens::Resume(go);
  StepSeconds(0.6);  // the rest of the third turn and into the wait
  EXPECT_NEAR(Turn(go), 90, 0.01) << "-270 degrees";
}

// The moving obstacle's pivot slides up by the amplitude and back at its speed, for ever.
TEST_F(FootballObstacleTest, TheMovingObstacleSlidesItsPivotUpAndBack) {
  engine::GameObject* go = Instantiate(R"({"objects": [{"id": "root", "name": "Slider", "components": [
      {"type": "MovingBarier", "speed": 4, "amplitude": 2, "easeType": "Linear", "pivot": {"ref": "pivot"}}],
      "children": [{"id": "pivot", "name": "Pivot", "position": [0, 1, 0]}]}]})");
  ASSERT_NE(go, nullptr);
  engine::Transform* pivot = go->transform()->Find("Pivot");
  ASSERT_NE(pivot, nullptr);
  float top = pivot->localPosition().y, bottom = top;
  for (int frame = 0; frame < 64 * 3; frame++) {
    Step();
    top = std::max(top, pivot->localPosition().y);
    bottom = std::min(bottom, pivot->localPosition().y);
  }
  EXPECT_NEAR(top, 3, 0.07);
  EXPECT_NEAR(bottom, 1, 0.07);
  EXPECT_FLOAT_EQ(go->transform()->position().z, FOOTBALL_DEPTH);

  // A hit holds the slide where it is; a continue lets it go on.
  engine::Tween motion = go->GetComponent<MovingBarier>()->motion();
  ASSERT_TRUE(motion.IsActive());
  motion.Pause();
  float held = pivot->localPosition().y;
  Step(20);
  EXPECT_FLOAT_EQ(pivot->localPosition().y, held);
  motion.Play();
  Step(5);
  EXPECT_NE(pivot->localPosition().y, held);
}

}  // namespace
