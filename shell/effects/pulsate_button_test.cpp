/*
 * Checks two scale effects by stepping the engine in 1/64 s frames and reading the object's local
 * scale. The button pulse is watched with game time stopped, which shows that it runs on real
 * time. The sine pulse is compared with the same formula worked out from the current game time.
 */
#include "shell/effects/pulsate_button.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "shell/effects/ui_pulsate.h"
#include "shell/testing/shell_fixture.h"

namespace {

class PulsateButtonTest : public shell::testing::ShellFixture {};

TEST_F(PulsateButtonTest, PulsesAfterASecondAndEveryTwoAndAHalfSecondsOnRealTime) {
  auto* go = engine::GameObject::Create("Watch");
  go->transform()->SetLocalScale({2, 2, 1});
  go->AddComponent<PulsateButton>();
  engine::Time::SetTimeScale(0);  // a paused game
  std::vector<double> starts;
  float lowest = 10, highest = 0;
  bool wasResting = true;
  // Seven seconds hold three pulses, starting at about 1, 3.875 and 6.75 s.
  for (int i = 0; i < 64 * 7; ++i) {
    Step();
    float x = go->transform()->localScale().x;
    // An exact comparison works because each pulse ends on the stored starting scale; a pulse
    // start is the frame in which the scale leaves 2.
    bool resting = x == 2;
    if (wasResting && !resting) starts.push_back(engine::Time::realtimeSinceStartup());
    wasResting = resting;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 1, 0.05);
  EXPECT_NEAR(starts[1] - starts[0], 0.375 + 2.5, 0.05);
  // 0.9 and 1.1 times the starting scale of 2.
  EXPECT_NEAR(lowest, 1.8f, 0.01f);
  EXPECT_NEAR(highest, 2.2f, 0.01f);
}

TEST_F(PulsateButtonTest, StopsForGoodOnceInactive) {
  auto* go = engine::GameObject::Create("Watch");
  go->AddComponent<PulsateButton>();
  Step(2);
  go->SetActive(false);
  // The object is inactive when the first wait of one second runs out, so no pulse has begun by
  // then.
  StepSeconds(2);
  go->SetActive(true);
  StepSeconds(5);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
}

TEST_F(PulsateButtonTest, UIPulsateFollowsTheSineOfGameTime) {
  auto* go = engine::GameObject::Create("Hint");
  auto* p = go->AddComponent<UIPulsate>();
  p->frequency = 4;
  p->amplitude = 0.1f;
  Step(16);
  float t = static_cast<float>(engine::Time::time());
  EXPECT_NEAR(go->transform()->localScale().x, 1 + std::sin(4 * t) * 0.1f, 1e-5f);
  p->customScale = true;
  p->scale = 2;
  Step();
  t = static_cast<float>(engine::Time::time());
  EXPECT_NEAR(go->transform()->localScale().y, 2 + std::sin(4 * t) * 0.1f, 1e-5f);
}

}  // namespace
