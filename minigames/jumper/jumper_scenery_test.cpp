#include <cmath>
#include <string>

#include "engine/testing/engine_fixture.h"
#include "minigames/jumper/jumper_flying_ball.h"
#include "minigames/jumper/jumper_rocket.h"
#include "minigames/jumper/parallax.h"

namespace {

using engine::GameObject;

class JumperSceneryTest : public engine::testing::EngineFixture {};

// A rocket flies along its own up direction: straight up, or to the left when turned a quarter
// counter-clockwise, `speed` units per second.
TEST_F(JumperSceneryTest, ARocketFliesAlongItsUpDirection) {
  for (float angle : {0.0f, 90.0f}) {
    auto* go = GameObject::Create("Rocket");
    go->transform()->SetEulerAngles({0, 0, angle});
    go->AddComponent<JumperRocket>()->speed = 3;
    StepSeconds(1);
    engine::Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, angle == 0 ? 0 : -3, 1e-3f) << angle;
    EXPECT_NEAR(p.y, angle == 0 ? 3 : 0, 1e-3f) << angle;
    engine::Destroy(go);
  }
}

// A flying ball starts at scale 0 and grows to 1 without passing it.
TEST_F(JumperSceneryTest, AFlyingBallGrowsFromNothingToFullSize) {
  auto* go = GameObject::Create("Ball");
  go->AddComponent<JumperFlyingBall>();
  Step();
  float first = go->transform()->localScale().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 1);
  float largest = 0;
  for (int i = 0; i < 64; ++i) {
    Step();
    largest = std::max(largest, go->transform()->localScale().x);
  }
  EXPECT_LE(largest, 1);
  EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-3f);
}

// A layer follows its target's sideways move ÷ ((1 − rate) ÷ 100); a rate of 1 gives no number and puts it
// at x 0.
TEST_F(JumperSceneryTest, ParallaxFollowsTheTargetAtItsRate) {
  struct Case {
    float rate;
    float x;  // after the target moved by 0.5 from a layer at x 2
  };
  for (auto [rate, x] : std::initializer_list<Case>{{0, 52}, {0.5f, 102}, {0.9f, 502}, {1, 0}}) {
    auto* target = GameObject::Create("Camera");
    auto* layer = GameObject::Create("Layer");
    layer->transform()->SetPosition({2, 1, 0});
    auto* parallax = layer->AddComponent<Parallax>();
    parallax->target = target;
    parallax->rate = rate;
    parallax->Awake();
    target->transform()->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_NEAR(layer->transform()->position().x, x, 1e-2f) << rate;
    EXPECT_FLOAT_EQ(layer->transform()->position().y, 1) << rate;
    engine::Destroy(target);
    engine::Destroy(layer);
  }
}

}  // namespace
