/*
 * Checks the pulses, the pop-in, the custom move and the curve effects by stepping game time and
 * reading the local scale back. The fixture supplies one object with the component already awake;
 * tests that need a state or scale in place at waking build their own. The numbers rest on 64
 * frames a second: at speed 5 the timer gains 0.078125 a frame and a cycle takes 26 frames.
 */
#include "shell/effects/lerp_scale.h"

#include <algorithm>
#include <initializer_list>

#include "engine/math/interpolation.h"
#include "shell/effects/animation_curves_holder.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Vector3;

class LerpScaleTest : public shell::testing::ShellFixture {
 protected:
  engine::GameObject* go = nullptr;
  LerpScale* lerp = nullptr;
  void SetUp() override {
    ShellFixture::SetUp();
    go = engine::GameObject::Create("Icon");
    lerp = go->AddComponent<LerpScale>();
  }
  float ScaleX() const { return go->transform()->localScale().x; }
};

TEST_F(LerpScaleTest, DefaultPulseRisesToFiveHundredthsAndEndsAfterPointFourSeconds) {
  lerp->StartLerp();
  float peak = 0;
  // After 13 frames the timer is at about 1.006 and the blend at 0.994, so the highest scale is 1
  // + 0.05 x 0.994, or 1.0497. After 24 the timer is at 1.865, short of the 2 that ends the cycle.
  for (int i = 0; i < 24; ++i) {
    Step();
    peak = std::max(peak, ScaleX());
  }
  EXPECT_NEAR(peak, 1.05f, 0.001f);
  EXPECT_EQ(lerp->lerpState, LerpState::Lerp) << "0.375 s: still pulsing";
  Step(2);  // the timer passes 2 at 0.406 s
  EXPECT_EQ(lerp->lerpState, LerpState::Neutral);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1)) << "back at its own size, not on the way down";
  float after = ScaleX();
  Step(10);
  EXPECT_EQ(ScaleX(), after) << "ended: the scale stays";
}

TEST_F(LerpScaleTest, EndingAPulseMidwayPutsTheObjectBackAtItsOwnSize) {
  struct Case {
    const char* pulse;
    void (*start)(LerpScale&);
  };
  for (auto [pulse, start] : std::initializer_list<Case>{
           {"plain", [](LerpScale& l) { l.StartLerp(); }},
           {"endless", [](LerpScale& l) { l.StartCustomLerp(LerpState::Lerp, 5, 0, 0.05f, 0); }},
           {"random", [](LerpScale& l) { l.StartRandomScaleLerp(); }}}) {
    auto* badge = engine::GameObject::Create("Badge");
    // Set before the component is added, so that `Prepare` reads 2 as the resting scale.
    badge->transform()->SetLocalScale({2, 2, 2});
    auto* l = badge->AddComponent<LerpScale>();
    start(*l);
    // The timer is at 0.3025, which gives 2 + 0.05 x 0.3025, about 2.015. The random pulse gives
    // the same, since its factor is first drawn when a cycle ends.
    Step(4);  // a third of the way up
    ASSERT_GT(badge->transform()->localScale().x, 2.01f) << pulse;
    l->EndLerp();
    EXPECT_EQ(badge->transform()->localScale(), Vector3(2, 2, 2)) << pulse;
    Step(3);
    EXPECT_EQ(badge->transform()->localScale(), Vector3(2, 2, 2)) << pulse << ": ended";
    EXPECT_EQ(l->lerpState, LerpState::Neutral) << pulse;
  }
}

TEST_F(LerpScaleTest, CountZeroRepeatsUntilEnded) {
  lerp->StartCustomLerp(LerpState::Lerp, 5, 0, 0.1f, 0);
  // 128 frames hold four full cycles of 26 and part of a fifth.
  engine::testing::EngineFixture::StepSeconds(2.0);
  EXPECT_EQ(lerp->lerpState, LerpState::Lerp);
  EXPECT_GE(lerp->cycle.lerpCounter, 4);
  lerp->EndLerp();
  EXPECT_EQ(lerp->cycle.lerpCounter, 0);
  Step(5);
  EXPECT_EQ(lerp->lerpState, LerpState::Neutral);
}

TEST_F(LerpScaleTest, DelayedPopInHidesThenPulsesAroundTheGrownSize) {
  lerp->cycle.lerpCount = 6;
  lerp->StartLerp(0.5f);
  EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
  StepSeconds(0.25);
  EXPECT_EQ(ScaleX(), 0) << "hidden during the delay";
  StepSeconds(0.25);
  EXPECT_EQ(lerp->lerpState, LerpState::RandomScale);
  float lowest = 10, highest = 0;
  while (lerp->lerpState == LerpState::RandomScale) {
    Step();
    if (lerp->lerpState != LerpState::RandomScale) break;
    lowest = std::min(lowest, ScaleX());
    highest = std::max(highest, ScaleX());
    Vector3 e = lerp->endScale;
    // The peak is 1.05 x (1 + r) with r from -0.2 to 0.2, so it lies between 0.84 and 1.26; the
    // margin allows for float rounding.
    EXPECT_GE(e.x, 1.05f * 0.8f - 1e-4f);
    EXPECT_LE(e.x, 1.05f * 1.2f + 1e-4f);
  }
  EXPECT_GE(lowest, 0.99f) << "never collapses";
  EXPECT_LE(highest, 1.26f + 1e-4f);
  EXPECT_GT(highest, 1.0f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1)) << "ends at its own size";
}

TEST_F(LerpScaleTest, CustomScaleDampsToItsEndThenEnds) {
  lerp->customSpeed = 0.1f;
  lerp->StartCustomlerp(Vector3(1, 1, 1), Vector3(2, 2, 2), 0);
  StepSeconds(1);
  // The damping slows toward the end: most of the way is done in the first second, but the state
  // ends only once the scale is approximately 2.
  EXPECT_GT(ScaleX(), 1.7f);
  EXPECT_EQ(lerp->lerpState, LerpState::CustomScale);
  StepSeconds(3);
  EXPECT_EQ(lerp->lerpState, LerpState::Neutral);
  EXPECT_TRUE(engine::Approximately(go->transform()->localScale(), Vector3(2, 2, 2)));
}

TEST_F(LerpScaleTest, ScaleToCurveGrowsFromZeroAndCompletesOnce) {
  auto* holderObject = engine::GameObject::Create("Curves");
  auto* holder = holderObject->AddComponent<AnimationCurvesHolder>();
  holder->animationCurves[0] = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto* pop = engine::GameObject::Create("Pop");
  // Waking has to find the holder and the state in place: on an active object it would run while
  // the state is still `Neutral`, and the scale would not go to zero.
  pop->SetActive(false);
  auto* ls = pop->AddComponent<LerpScale>();
  ls->curveHolder = holder;
  ls->lerpState = LerpState::ScaleToCurve;
  int completions = 0;
  ls->onComplete.Add([&] { ++completions; });
  pop->SetActive(true);
  EXPECT_EQ(pop->transform()->localScale(), Vector3::zero());
  StepSeconds(0.25);
  EXPECT_NEAR(pop->transform()->localScale().x, 0.5f, 0.05f) << "half way at speed 2, a little behind the curve";
  // Speed 2 reaches the curve's end after 0.5 s in all; the further half second shows that the
  // event does not repeat.
  StepSeconds(0.25);
  EXPECT_EQ(completions, 1);
  StepSeconds(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(pop->transform()->localScale().x, 1, 0.001f);
  EXPECT_FLOAT_EQ(pop->transform()->localScale().z, pop->transform()->localScale().x) << "uniform offset";
}

TEST_F(LerpScaleTest, LoopToCurveAddsARepeatingOffsetOnTopOfTheScale) {
  auto* beat = engine::GameObject::Create("Beat");
  beat->SetActive(false);
  beat->transform()->SetLocalScale({2, 2, 2});
  auto* ls = beat->AddComponent<LerpScale>();
  ls->lerpState = LerpState::LoopToCurve;
  ls->curve = AnimationCurves::BoomBox;  // built-in: 0 -> 0.15 -> 0
  beat->SetActive(true);
  float highest = 0;
  // At speed 2 a loop takes 0.5 s, so this covers four. A highest value near 2.15 shows that the
  // offset is replaced each frame and not added up.
  for (int i = 0; i < 64 * 2; ++i) {
    Step();
    highest = std::max(highest, beat->transform()->localScale().x);
  }
  EXPECT_GT(highest, 2.1f);
  EXPECT_LT(highest, 2.16f);
  EXPECT_EQ(ls->lerpState, LerpState::LoopToCurve);
  EXPECT_TRUE(LogContains("LerpScale: Beat has no curve holder"));
}

TEST_F(LerpScaleTest, DisablingPutsTheScaleBackToOne) {
  go->transform()->SetLocalScale({3, 3, 3});
  lerp->SetEnabled(false);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(LerpScaleTest, ContentConfiguresTheEffect) {
  LoadScene(R"({"objects": [
    {"id": "h", "name": "Holder", "components": [{"type": "AnimationCurvesHolder",
        "animationCurves": [{"keys": [[0, 0], [1, 2]]}]}]},
    {"name": "Badge", "scale": [1, 1, 1], "components": [{"type": "LerpScale", "lerpState": "Lerp",
        "scaleIncrease": 0.5, "pulsateSpeed": 10, "lerpCount": 2, "curveHolder": {"ref": "h"}, "curve": "Spring"}]}]})");
  auto* badge = engine::GameObject::Find("Badge")->GetComponent<LerpScale>();
  EXPECT_EQ(badge->lerpState, LerpState::Lerp);
  EXPECT_EQ(badge->cycle.lerpCount, 2);
  ASSERT_TRUE(badge->curveHolder);
  // Content gives one curve, which takes the place of the first, `Spring`; half way between 0 and
  // 2 it is 1.
  EXPECT_FLOAT_EQ(badge->curveHolder->GetCurveByType(AnimationCurves::Spring).Evaluate(0.5f), 1);
  EXPECT_EQ(badge->curveHolder->GetCurveByType(AnimationCurves::BoomBox).length(), 3) << "built-in kept";
  // At speed 10 the first rise is nearly done after 0.1 s, with the scale close to 1.5.
  StepSeconds(0.1);
  EXPECT_GT(engine::GameObject::Find("Badge")->transform()->localScale().x, 1.2f);
}

}  // namespace
