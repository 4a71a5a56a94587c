/*
 * Moves a dragged object over and away from a bed in simulated frames and checks the depth
 * multiplier and the number of events. Giving the fake room a `dragged` object is what makes a
 * drag, and the feedback sees it in the next step. Each test steps once before it hovers anything,
 * so that the resting multiplier has been taken. The spring curve comes from the tunables, so a
 * test that expects a swell loads or creates them first.
 */
#include "shell/depth/hover_feedback.h"

#include <algorithm>

#include "engine/content.h"
#include "shell/depth/depth_test_support.h"
#include "shell/global_variables.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;

class HoverFeedbackTest : public shell::testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    room = GameObject::Create("World")->AddComponent<shell::testing::FakeRoom>();
    // The feedback asks for the room in every update, so it has to be set before the first step.
    HouseServices::Set(HouseServices::room, room);
    bed = Instantiate(R"({"objects": [{"name": "Bed", "position": [0, 0, 2], "components": [
        {"type": "BoxCollider2D", "size": [2, 1]}, {"type": "ScaleByZ"}, {"type": "HoverFeedback"}]}]})");
    hover = bed->GetComponent<HoverFeedback>();
    depth = bed->GetComponent<ScaleByZ>();
    hover->OnHoverStart.Add([this] { ++starts; });
    hover->OnHoverEnd.Add([this] { ++ends; });
    food = GameObject::Create("Food");
  }
  // The game's tunables with their spring curve (it overshoots to 1.12 and settles at 1).
  static void LoadTunables() { engine::Content::Instantiate(engine::Prefab::Load("GlobalVariables")); }
  // The room keeps the food as its dragged object afterwards, so a later call moves a running
  // drag.
  void DragFoodTo(float x) {
    food->transform()->SetPosition({x, 0, 0});
    room->dragged = food;
  }
  // The largest multiplier over `seconds`.
  float Peak(double seconds) {
    float peak = 0;
    // Looks at every frame, because the overshoot is over by the end and a single look there would
    // miss it.
    for (double t = 0; t < seconds; t += FRAME) {
      Step();
      peak = std::max(peak, depth->scaleMultiplier);
    }
    return peak;
  }
  shell::testing::FakeRoom* room = nullptr;
  GameObject* bed = nullptr;
  GameObject* food = nullptr;
  HoverFeedback* hover = nullptr;
  ScaleByZ* depth = nullptr;
  int starts = 0, ends = 0;
};

TEST_F(HoverFeedbackTest, DraggingFoodOverABedSwellsItByATenthAndMovingAwaySettlesIt) {
  LoadTunables();
  Step();
  DragFoodTo(0.5f);
  float peak = Peak(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(hover->hovering);
  EXPECT_GT(peak, 1.1f) << "the spring overshoots";
  // The curve's top of 1.12 allows at most 1 + 0.1 x 1.12 = 1.112.
  EXPECT_LE(peak, 1.1125f);
  EXPECT_NEAR(depth->scaleMultiplier, 1.1f, 0.001f) << "held at a tenth";
  // The bed lies at depth 2, where the factor is 0.9, so the scale is about 0.99.
  EXPECT_NEAR(bed->transform()->localScale().x, 1.1f * 0.9f, 0.001f) << "times the depth factor";

  // The drag goes on without an overlap: the bed ends at x 1, and the box around the food begins
  // at 2.75.
  DragFoodTo(3);  // beside the bed
  Step();
  EXPECT_EQ(ends, 1);
  StepSeconds(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(hover->scalingUp);
  EXPECT_NEAR(depth->scaleMultiplier, 1, 0.005f) << "settled back";

  room->dragged = nullptr;  // dropped elsewhere
  DragFoodTo(0);
  Step();
  // The start flag was cleared when the food left the bed, so its return counts as a second hover.
  EXPECT_EQ(starts, 2) << "a new hover";
}

TEST_F(HoverFeedbackTest, TheSwellFollowsTheCurveUpToATenth) {
  auto* tunables = GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>();
  // A straight curve does not overshoot, so 1.1 is the ceiling here.
  tunables->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Step();
  DragFoodTo(0);
  Step(4);
  float early = depth->scaleMultiplier;
  EXPECT_GT(early, 1);
  EXPECT_LT(early, 1.1f) << "a quarter of a second to full size";
  EXPECT_LE(Peak(1), 1.1f);
  // The swell stops where the damping had got to when the curve ended; it lags a rising curve a little.
  EXPECT_GT(depth->scaleMultiplier, 1.09f);
}

TEST_F(HoverFeedbackTest, AFingerHoverLastsUntilTheFingerLifts) {
  LoadTunables();
  Step();
  auto finger = std::make_shared<PipTouch>(0.0f, 0.0f, nullptr);
  finger->touch.phase = engine::TouchPhase::Moved;
  hover->hoverTouch = finger;
  hover->hovering = true;
  // Without this flag the next update would find neither a drag nor a finger and clear `hovering`.
  hover->hoveringTouch = true;
  StepSeconds(0.5);
  EXPECT_NEAR(depth->scaleMultiplier, 1.1f, 0.002f);
  // Neither counter can be negative, so a sum of 0 means that both are 0.
  EXPECT_EQ(starts + ends, 0) << "finger hovers raise no events";
  finger->touch.phase = engine::TouchPhase::Ended;
  Step();
  EXPECT_FALSE(hover->hovering);
  EXPECT_FALSE(hover->hoveringTouch);
  StepSeconds(0.5);
  EXPECT_NEAR(depth->scaleMultiplier, 1, 0.005f);
}

TEST_F(HoverFeedbackTest, ATakenSeatNeitherSwellsNorRaisesEvents) {
  LoadTunables();
  Step();
  hover->canHover = false;
  DragFoodTo(0);
  StepSeconds(0.5);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(depth->scaleMultiplier, 1);
  // The food is still over the bed, so lifting the ban is enough to start the hover in the next
  // frame.
  hover->canHover = true;
  Step();
  EXPECT_EQ(starts, 1);
}

TEST_F(HoverFeedbackTest, TheSwellScalesTheMultiplierTheObjectStartedWith) {
  LoadTunables();
  depth->scaleMultiplier = 2;
  hover->startZScale = 0;
  GameObject* other = Instantiate(R"({"objects": [{"name": "Slide", "position": [5, 0, 0], "components": [
      {"type": "BoxCollider2D"}, {"type": "ScaleByZ", "scaleMultiplier": 1.5}, {"type": "HoverFeedback"}]}]})");
  Step();
  EXPECT_FLOAT_EQ(other->GetComponent<HoverFeedback>()->startZScale, 1.5f);
  DragFoodTo(5);
  StepSeconds(1);
  // The resting 1.5 swells by a tenth: 1.5 x 1.1 = 1.65.
  EXPECT_NEAR(other->GetComponent<ScaleByZ>()->scaleMultiplier, 1.65f, 0.002f);
}

TEST_F(HoverFeedbackTest, WithoutTheTunablesNothingSwells) {
  Step();
  DragFoodTo(0);
  StepSeconds(0.5);
  // The start event depends on the overlap and the two permission flags, not on the curve, so it
  // comes even though the size stays at rest.
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(depth->scaleMultiplier, 1);
}

}  // namespace
