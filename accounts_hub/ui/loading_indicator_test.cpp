/*
 * Drives a loading indicator and its four circling dots through simulated frames and checks where
 * they are at each stage. The fixture loads a small scene and keeps pointers to the indicator and
 * to the dot animation it controls. The first test runs the animation on its own through one round
 * and into the next. The other two go through the indicator, which also fades its canvas group and
 * switches its object on and off.
 */
#include <cmath>
#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/loading_indicator.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;
using engine::Vector2;

// An indicator (switched off, as packaged) with four dots on a holder; every step of the dots takes 1/8 s.
const char* INDICATOR = R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
  {"id": "indicator", "name": "Indicator", "active": false, "components": [{"type": "UI.RectTransform"}, {"type": "UI.CanvasGroup"},
     {"type": "LoadingIndicatorController", "rootCanvasGroup": {"ref": "indicator"}, "loadingAnim": {"ref": "anim"}}],
   "children": [{"id": "anim", "name": "Anim", "components": [{"type": "UI.RectTransform"},
       {"type": "CircularLoadingAnimation", "holder": {"ref": "holder"}, "moveInOutTime": 0.125, "rotateTime": 0.125}]},
     {"id": "holder", "name": "Holder", "components": [{"type": "UI.RectTransform"}], "children": [
       {"name": "Dot0", "components": [{"type": "UI.RectTransform"}]}, {"name": "Dot1", "components": [{"type": "UI.RectTransform"}]},
       {"name": "Dot2", "components": [{"type": "UI.RectTransform"}]}, {"name": "Dot3", "components": [{"type": "UI.RectTransform"}]}]}]}]}]})";

class LoadingIndicatorTest : public accounts_hub::testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    LoadScene(INDICATOR);
    auto* canvas = GameObject::Find("Canvas");
    indicator = canvas->transform()->Find("Indicator")->gameObject()->GetComponent<LoadingIndicatorController>();
    anim = indicator->loadingAnim.get();
  }
  std::vector<Vector2> Dots() {
    std::vector<Vector2> out;
    // Rounding to hundredths lets a coordinate that comes out as a tiny float instead of 0 still
    // equal the whole numbers the tests compare with; a rounded -0 equals 0 as well.
    for (auto& d : anim->children) out.push_back({std::round(d->anchoredPosition.x * 100) / 100, std::round(d->anchoredPosition.y * 100) / 100});
    return out;
  }
  // Whole degrees, so a wait for 180 is met by an angle of, say, 179.8.
  float HolderTurn() { return std::round(anim->holder->transform()->localEulerAngles().z); }
  // Steps until `done`, at most `seconds`; the seconds it took.
  double Until(const std::function<bool()>& done, double seconds = 2) {
    // The condition is tested before each step: if it already holds, the result is 0 and no frame
    // passes. If it is never met, the result is about `seconds`, far outside the tolerances used
    // below.
    double t = 0;
    while (!done() && t < seconds) {
      Step();
      t += FRAME;
    }
    return t;
  }
  LoadingIndicatorController* indicator = nullptr;
  CircularLoadingAnimation* anim = nullptr;
};

TEST_F(LoadingIndicatorTest, DotsGoOutToTheCircleTurnComeBackAndLoop) {
  anim->StartAnimation();
  ASSERT_EQ(anim->children.size(), 4u);
  // Four dots at 0, 90, 180 and 270 degrees on a circle of radius 50.
  const std::vector<Vector2> out{{50, 0}, {0, 50}, {-50, 0}, {0, -50}}, home(4, Vector2{0, 0});
  EXPECT_EQ(Dots(), home);
  StepSeconds(0.125);
  EXPECT_EQ(Dots(), out) << "a starts at 0 degrees and grows by 90 from dot to dot";
  EXPECT_EQ(HolderTurn(), 0);
  double turned = Until([&] { return HolderTurn() == 180; });
  EXPECT_NEAR(turned, 0.125, 2 * FRAME) << "the holder turns once the last dot arrived";
  EXPECT_EQ(Dots(), out);
  double back = Until([&] { return Dots() == home; });
  EXPECT_NEAR(back, 0.125, 2 * FRAME);
  double again = Until([&] { return Dots() == out; });
  EXPECT_NEAR(again, 0.125, 2 * FRAME) << "and the loop starts again";
}

TEST_F(LoadingIndicatorTest, SwitchedOffTheDotsStopAtHome) {
  indicator->Enable();
  // A round has three steps of 0.125 s, 0.375 s together, so 0.5 s is longer than one whole round
  // and the loop is running when it is cut off.
  StepSeconds(0.5);
  indicator->InstantDisable();
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(Dots(), std::vector<Vector2>(4, Vector2{0, 0}));
  EXPECT_FALSE(engine::Tweens::IsTweening(anim->holder->gameObject()));
  EXPECT_FALSE(indicator->rootCanvasGroup->blocksRaycasts);
}

TEST_F(LoadingIndicatorTest, EnableFadesInFromOffOnlyAndDisableDropsASecondCompletion) {
  indicator->Enable();
  EXPECT_TRUE(indicator->gameObject()->activeSelf());
  // No frame has passed yet: Enable sets the starting alpha and scale at once.
  EXPECT_FLOAT_EQ(indicator->rootCanvasGroup->alpha, 0);
  EXPECT_EQ(anim->holder->transform()->localScale().x, 0);
  StepSeconds(0.375);
  EXPECT_FLOAT_EQ(indicator->rootCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(anim->holder->transform()->localScale().x, 1);
  EXPECT_TRUE(indicator->rootCanvasGroup->interactable);

  std::vector<std::string> done;
  indicator->Disable([&] { done.push_back("first"); });
  EXPECT_TRUE(indicator->IsDisabling());
  EXPECT_FALSE(indicator->rootCanvasGroup->interactable);
  StepSeconds(0.125);
  // This call comes 0.125 s into the fade. Its callback is dropped, not queued, so `done` ends
  // with "first" alone.
  indicator->Disable([&] { done.push_back("second"); });
  indicator->Enable();  // still on: ignored
  // 0.125 + 0.25 s make up the same 0.375 s the fade-in was given; the extra Step leaves a frame
  // for the completion.
  StepSeconds(0.25);
  Step();
  EXPECT_EQ(done, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(indicator->disableAnimationID, -1);
  EXPECT_FALSE(indicator->IsDisabling());
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
