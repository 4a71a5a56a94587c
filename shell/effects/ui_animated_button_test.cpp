/*
 * Checks the press and release animation, its interplay with the breathing, the routing of pointer
 * events through a child, and the plain breathing and spinning effects. Most tests call the
 * component directly, advance time in steps of 1/64 s and read the scale or angle at a chosen
 * moment. The expected values follow from the default settings: press to 0.6 in 0.2 s, spring back
 * to 1 in 0.5 s, breathe between 1 and 0.6.
 */
#include "shell/effects/ui_animated_button.h"

#include <algorithm>

#include "engine/tween/motion.h"
#include "engine/ui/selectable.h"
#include "shell/effects/loop_scale.h"
#include "shell/effects/rotate.h"
#include "shell/effects/ui_animated_button_event_trigger.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Vector3;

class UIAnimatedButtonTest : public shell::testing::ShellFixture {
 protected:
  float ScaleX(engine::GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(UIAnimatedButtonTest, ReleaseBeforeThePressEndsSpringsBackWhenThePressCompletes) {
  auto* go = engine::GameObject::Create("Play");
  auto* button = go->AddComponent<UIAnimatedButton>();
  button->ClickEvent();
  // Six steps are about 0.094 s, less than half of the 0.2 s press.
  Step(6);
  button->ReleaseEvent();
  EXPECT_FALSE(button->clicked);
  // The early release has only cleared `clicked`; the press tween is still running.
  EXPECT_FALSE(button->animationDone);
  // Twelve steps in all make 0.1875 s, just short of the end of the press.
  Step(6);
  EXPECT_GT(ScaleX(go), 0.6f) << "still pressing in";
  Step(1);  // 0.203 s: the press tween ends here
  EXPECT_FLOAT_EQ(ScaleX(go), 0.6f);
  EXPECT_TRUE(button->animationDone);
  float highest = 0;
  // 32 steps are 0.5 s, the full length of the spring-back, so the loop sees both the overshoot
  // and the final rest at 1.
  for (int i = 0; i < 32; ++i) {
    Step();
    highest = std::max(highest, ScaleX(go));
  }
  EXPECT_GT(highest, 1.0f) << "elastic overshoot";
  EXPECT_FLOAT_EQ(ScaleX(go), 1);
  EXPECT_FALSE(engine::Motion::IsRunning(go));
}

TEST_F(UIAnimatedButtonTest, HeldButtonStaysPressedUntilReleased) {
  auto* go = engine::GameObject::Create("Play");
  auto* button = go->AddComponent<UIAnimatedButton>();
  button->ClickEvent();
  // Far longer than the press tween: with `clicked` still true, its completion must not start the
  // release.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(ScaleX(go), 0.6f);
  button->ReleaseEvent();
  // 0.6 s leaves a margin over the 0.5 s spring-back.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(ScaleX(go), 1);
}

TEST_F(UIAnimatedButtonTest, APressPausesTheBreathingAndTheReleaseResumesIt) {
  auto* go = engine::GameObject::Create("Game");
  go->AddComponent<LoopScale>();
  auto* button = go->AddComponent<UIAnimatedButton>();
  // Half a second is the midpoint of the eased way from 1 to 0.6, hence 0.8.
  Step(32);
  EXPECT_NEAR(ScaleX(go), 0.8f, 0.01f) << "breathing towards 0.6";
  button->ClickEvent();
  EXPECT_TRUE(engine::Motion::IsRunning(go));
  // Enough for the 0.2 s press; a breathing tween still running would move the scale off 0.6.
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(ScaleX(go), 0.6f) << "only the press moves it";
  button->ReleaseEvent();
  StepSeconds(0.5);
  EXPECT_NEAR(ScaleX(go), 1, 0.02f);
  // By now the spring-back is over and the breathing has had about half a second to shrink the
  // object from 1.
  StepSeconds(0.5);
  EXPECT_LT(ScaleX(go), 0.9f) << "breathing again";
}

TEST_F(UIAnimatedButtonTest, PointerEventsGoThroughTheTriggerByDefault) {
  auto* go = engine::GameObject::Create("Button");
  auto* button = go->AddComponent<UIAnimatedButton>();
  int clicks = 0;
  go->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->SetIsOn(false);
  auto* child = engine::GameObject::Create("Hit");
  child->transform()->SetParent(go->transform());
  auto* trigger = child->AddComponent<UIAnimatedButtonEventTrigger>();
  engine::PointerEventData data;
  // Called on the button itself, to show that its own handler does nothing under the default
  // setting.
  button->OnPointerDown(data);
  EXPECT_FALSE(button->clicked) << "ignored while the trigger is used";
  trigger->OnPointerDown(data);
  EXPECT_TRUE(button->clicked);
  trigger->OnPointerUp(data);
  EXPECT_FALSE(button->clicked);
  trigger->OnPointerClick(data);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(toggle->isOn());
  // With the trigger switched off, the button's own handler takes over.
  button->useAnimatedButtonEventTrigger = false;
  button->OnPointerDown(data);
  EXPECT_TRUE(button->clicked);
}

TEST_F(UIAnimatedButtonTest, LoopScaleBreathesBackAndForthForEver) {
  auto* go = engine::GameObject::Create("Egg");
  go->AddComponent<LoopScale>();
  Step(32);
  EXPECT_NEAR(ScaleX(go), 0.8f, 1e-4f);
  Step(32);
  EXPECT_NEAR(ScaleX(go), 0.6f, 1e-4f);
  // 64 steps are one leg of the ping-pong, here the way back from 0.6 to 1.
  Step(64);
  EXPECT_NEAR(ScaleX(go), 1.0f, 1e-4f);
  Step(32);
  EXPECT_NEAR(ScaleX(go), 0.8f, 1e-4f);
  EXPECT_NEAR(go->transform()->localScale().z, 0.8f, 1e-4f);
}

TEST_F(UIAnimatedButtonTest, RotateTurnsThreeTimesEveryOneAndAHalfSeconds) {
  // The first object keeps the default intensity of 3; the second turns once per loop, the other
  // way.
  LoadScene(R"({"objects": [{"name": "Spinner", "components": [{"type": "Rotate"}]},
                            {"name": "Wheel", "components": [{"type": "Rotate", "intensity": -1, "rotationAxis": [0, 0, 1]}]}]})");
  auto* spinner = engine::GameObject::Find("Spinner");
  auto* wheel = engine::GameObject::Find("Wheel");
  Step(8);  // 1/12 of the loop: a quarter turn
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90, 1e-2f);
  // A twelfth of one backward turn is -30 degrees, which is read as 330.
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 360 - 30, 1e-2f);
  Step(96);  // one loop and 1/12 later
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90, 1e-2f);
}

}  // namespace
