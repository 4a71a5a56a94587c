/*
 * Steps game time and reads the pictures' colour and the effect's state back. At 64 frames a
 * second and speed 5 the timer gains 0.078125 a frame, so a cycle takes 26 frames. The last test
 * covers a group effect that starts both the colour and the scale effect on its elements.
 */
#include "shell/effects/lerp_color.h"

#include "shell/effects/animated_image.h"
#include "shell/effects/lerp_scale.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Color;

class LerpColorTest : public shell::testing::ShellFixture {};

TEST_F(LerpColorTest, BlinksToTheEndColourAndBackThenRestoresTheStart) {
  auto* go = engine::GameObject::Create("Price");
  auto* image = go->AddComponent<engine::Image>();
  auto* sprite = engine::GameObject::Create("Coin")->AddComponent<engine::Image>();
  auto* lc = go->AddComponent<LerpColor>();
  lc->image = image;
  lc->sprite = sprite;
  lc->StartLerp();
  // 13 frames take the timer from -0.01 to about 1.006; the ping-pong turns that into a blend of
  // 0.994, which leaves green at 0.006.
  Step(13);  // the timer is just past 1: the end colour
  EXPECT_NEAR(image->color.g, 0, 0.01f);
  EXPECT_FLOAT_EQ(image->color.r, 1);
  EXPECT_EQ(image->color, sprite->color) << "both pictures get the colour";
  Step(13);
  EXPECT_EQ(lc->lerpState, LerpState::Neutral);
  EXPECT_EQ(image->color, Color::white());
  EXPECT_EQ(lc->lerpedColor, Color::white());
}

TEST_F(LerpColorTest, DelayedBlinkWaitsAndCustomBlinkRepeats) {
  auto* go = engine::GameObject::Create("Badge");
  auto* image = go->AddComponent<engine::Image>();
  image->color = Color{0, 1, 0, 1};
  auto* lc = go->AddComponent<LerpColor>();
  lc->image = image;
  lc->StartLerp(0.25f);
  // 15 frames are 0.234 s; the sixteenth reaches 0.25 exactly and ends the delay.
  Step(15);
  EXPECT_EQ(lc->lerpState, LerpState::Delay);
  EXPECT_EQ(image->color, (Color{0, 1, 0, 1})) << "untouched during the delay";
  Step(1);
  EXPECT_EQ(lc->lerpState, LerpState::Lerp);
  lc->StartCustomLerp(LerpState::Lerp, 10, 3);
  // Speed 10 gives cycles of 13 frames, so three take 39: still running after 32, over by 48.
  StepSeconds(0.5);
  EXPECT_EQ(lc->lerpState, LerpState::Lerp);
  StepSeconds(0.25);
  EXPECT_EQ(lc->lerpState, LerpState::Neutral);
}

TEST_F(LerpColorTest, StateSetInTheSceneStartsBlinkingAtOnce) {
  LoadScene(R"({"objects": [{"id": "i", "name": "Img", "components": [{"type": "UI.Image"}, {"type": "LerpColor",
      "lerpState": "Lerp", "image": {"ref": "i"}, "startColor": [0, 0, 0, 1], "endColor": [0, 0, 1, 1], "lerpCount": 0}]}]})");
  auto* img = engine::GameObject::Find("Img")->GetComponent<engine::Image>();
  // Seven frames bring the timer to about 0.54, so blue is well above the bound.
  Step(7);
  EXPECT_GT(img->color.b, 0.3f);
  EXPECT_EQ(img->color.r, 0);
}

TEST_F(LerpColorTest, AnimatedImagePopsEachElementInAfterItsOwnDelay) {
  std::vector<engine::GameObject*> items;
  auto* owner = engine::GameObject::Create("Group");
  // Kept inactive until the list and the delays are set, so that the effect starts with them in
  // place.
  owner->SetActive(false);
  auto* animated = owner->AddComponent<AnimatedImage>();
  for (int i = 0; i < 3; ++i) {
    auto* item = engine::GameObject::Create("Star" + std::to_string(i));
    item->AddComponent<LerpScale>();
    item->AddComponent<LerpColor>()->image = item->AddComponent<engine::Image>();
    animated->objList.push_back(item);
    items.push_back(item);
  }
  animated->minDelay = 0.25f;
  animated->maxDelay = 0.5f;
  owner->SetActive(true);
  Step();
  for (auto* item : items) {
    EXPECT_EQ(item->GetComponent<LerpScale>()->lerpState, LerpState::Delay);
    EXPECT_EQ(item->GetComponent<LerpColor>()->lerpState, LerpState::Delay);
    EXPECT_FLOAT_EQ(item->GetComponent<LerpScale>()->cycle.delayTime, item->GetComponent<LerpColor>()->cycle.delayTime);
    EXPECT_GE(item->GetComponent<LerpScale>()->cycle.delayTime, 0.25f);
    EXPECT_LE(item->GetComponent<LerpScale>()->cycle.delayTime, 0.5f);
    EXPECT_EQ(item->transform()->localScale().x, 0);
  }
  // Past the longest delay of 0.5 s, when the hidden elements have come back at their resting
  // scale of 1 or above.
  StepSeconds(0.6);
  for (auto* item : items) EXPECT_GT(item->transform()->localScale().x, 0.9f);
}

}  // namespace
