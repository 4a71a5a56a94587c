/*
 * Runs the net's sway component in a scene with one guide and one bone and reads their z angles as
 * frames go by. The first test follows the guide through its redraws; the second calls Direction
 * and reads the guide's up axis at once, without a further step.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "minigames/basketball/basket_net_anim_control.h"
#include "minigames/minigames_components.h"

namespace {

class BasketNetTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene leaves out "rotation", so the component keeps its default of 5.
    LoadScene(R"({"objects": [
      {"id": "guide", "name": "Guide"},
      {"name": "bone2", "components": [{"type": "BasketNetAnimControl", "fakeTransf": {"ref": "guide"}}]}]})");
    // One step runs Start, which puts the guide at +5.
    Step();
    net = engine::FindObjectOfType<BasketNetAnimControl>();
    ASSERT_NE(net, nullptr);
  }
  // Turns a reading from 0 to 360 into a signed one: 353 becomes -7.
  static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
  float GuideAngle() const { return Signed(net->fakeTransf->transform()->localEulerAngles().z); }
  float BoneAngle() const { return Signed(net->transform()->localEulerAngles().z); }

  BasketNetAnimControl* net = nullptr;
};

// The guide starts at +5°, then every 0.2 s takes a whole angle from −7° to −3°; the bone follows it.
TEST_F(BasketNetTest, TheGuideSwaysBetweenMinusSevenAndMinusThreeAndTheBoneFollows) {
  EXPECT_NEAR(GuideAngle(), 5, 1e-3);
  Step(2);
  EXPECT_GT(BoneAngle(), 0) << "heading for +5";
  Step(9);
  EXPECT_NEAR(GuideAngle(), 5, 1e-3) << "kept for 0.2 s";
  ASSERT_TRUE(StepUntil([&] { return GuideAngle() < 0; }, 2)) << "a new angle once 0.2 s have passed";
  for (int turn = 0; turn < 20; ++turn) {
    // The sway goes on between readings, so the range is checked over many random draws.
    if (turn > 0) Step(13);
    float guide = GuideAngle();
    EXPECT_GE(guide, -7.001f) << turn;
    EXPECT_LE(guide, -2.999f) << turn;
    EXPECT_NEAR(guide, std::round(guide), 1e-3) << turn;
  }
  EXPECT_LT(BoneAngle(), -2) << "the bone leans where the guide has gone";
}

// A pet flying right and down turns the guide's up axis to the left and up, away from it.
TEST_F(BasketNetTest, APassingPetPointsTheGuideAwayFromItsFlight) {
  // Scaled by -3 this gives (-1.8, 2.4, 0), whose length of 3 makes the unit axis (-0.6, 0.8, 0).
  net->Direction({0.6f, -0.8f, 0});
  engine::Vector3 up = net->fakeTransf->transform()->up();
  EXPECT_NEAR(up.x, -0.6f, 1e-4);
  EXPECT_NEAR(up.y, 0.8f, 1e-4);
}

}  // namespace
