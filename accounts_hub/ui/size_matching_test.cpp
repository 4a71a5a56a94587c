/*
 * Checks the size matchers by loading small JSON scenes, triggering the components and comparing
 * the rectangles with numbers worked out from the scene. The trigger matters: some components act
 * on a frame from `Step`, others on `Execute`, `SetText` or an invoked orientation event, and
 * several tests also check that nothing moves without it. The text tests extend the same fixture
 * and depend on fixed character widths.
 */
#include <cmath>
#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/ui/size_matching.h"
#include "engine/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;
using engine::Vector2;

class SizeMatchingTest : public accounts_hub::testing::HubFixture {
 protected:
  engine::RectTransform* RectOf(const char* name) { return GameObject::Find(name)->GetComponent<engine::RectTransform>(); }
};

// The 10 x 10 start sizes differ from the expected results, so a matcher that never ran would
// show. `Parent` has no scale set and counts as 1 in the width division.
const char* MATCH_SCENE = R"({"objects": [
  {"id": "reference", "name": "Reference", "scale": [0.5, 0.5, 1], "components": [{"type": "UI.RectTransform", "sizeDelta": [300, 300]}]},
  {"name": "Parent", "children": [
    {"name": "Tall", "components": [{"type": "UI.RectTransform", "sizeDelta": [10, 10]}, {"type": "MatchHeight", "referenceRect": {"ref": "reference"}}]},
    {"name": "Wide", "scale": [2, 1, 1], "components": [{"type": "UI.RectTransform", "sizeDelta": [10, 10]},
                                                      {"type": "MatchWidth", "referenceRect": {"ref": "reference"}}]}]}]})";

TEST_F(SizeMatchingTest, MatchHeightAndWidthTakeTheReferenceThroughTheScales) {
  LoadScene(MATCH_SCENE);
  Step();
  EXPECT_FLOAT_EQ(RectOf("Tall")->rect().height, 150);
  EXPECT_FLOAT_EQ(RectOf("Wide")->rect().width, 300) << "300 / own 2 / parent 1 / reference 0.5";
}

TEST_F(SizeMatchingTest, MatchHeightFollowsEveryFrameOnlyFromTheFirstOrientationEvent) {
  LoadScene(MATCH_SCENE);
  Step();
  auto* reference = RectOf("Reference");
  // Half of 500 would be 250, but `Update` returns at once while `updateNextFrame` is false, so
  // the three frames keep the earlier 150.
  reference->sizeDelta = {300, 500};
  Step(3);
  EXPECT_FLOAT_EQ(RectOf("Tall")->rect().height, 150) << "no orientation event yet";
  GameObject::Find("Tall")->GetComponent<MatchHeight>()->Execute();
  EXPECT_FLOAT_EQ(RectOf("Tall")->rect().height, 250);
  // This sets `updateNextFrame`, so the next two sizes arrive by frames alone, without `Execute`:
  // 800 x 0.5 = 400, then 100 x 0.5 = 50.
  SafeAreaHelper::OnScreenOrientationChanged().Invoke(engine::ScreenOrientation::Portrait);
  reference->sizeDelta = {300, 800};
  Step();
  EXPECT_FLOAT_EQ(RectOf("Tall")->rect().height, 400);
  reference->sizeDelta = {300, 100};
  Step();
  EXPECT_FLOAT_EQ(RectOf("Tall")->rect().height, 50);
  GameObject::Find("Tall")->SetActive(false);
  EXPECT_EQ(SafeAreaHelper::OnScreenOrientationChanged().Count(), 1u) << "only the width matcher listens now";
}

TEST_F(SizeMatchingTest, MatchWidthKeepsItsWidthWhileAScaleIsZero) {
  LoadScene(MATCH_SCENE);
  Step();
  // Without this event the loop would prove nothing: no frame would update the width, and it would
  // stay 300 whether or not zero scales were checked.
  SafeAreaHelper::OnScreenOrientationChanged().Invoke(engine::ScreenOrientation::Portrait);
  for (const char* zero : {"Wide", "Parent", "Reference"}) {
    auto* t = GameObject::Find(zero)->transform();
    auto kept = t->localScale();
    t->SetLocalScale({0, kept.y, kept.z});
    Step();
    float w = RectOf("Wide")->sizeDelta.x;
    EXPECT_TRUE(std::isfinite(w)) << zero;
    EXPECT_FLOAT_EQ(w, 300) << zero;
    t->SetLocalScale(kept);
  }
  // 300 / own 2 / parent 0.5 / reference 0.5 = 600.
  GameObject::Find("Parent")->transform()->SetLocalScale({0.5f, 1, 1});
  Step();
  EXPECT_FLOAT_EQ(RectOf("Wide")->sizeDelta.x, 600) << "updates again once the scales are back";
}

// A counts as 200 x 200, since its y scale of 2 applies to the width too; with B the sum is 250 x
// 500. Using the x scale for the width would give 150, raised to the minimum of 200. C brings the
// sum to 1250 x 1500, which the limits cut to 1000 x 750. An expected 5 is the box's starting size
// on an axis whose flag is off.
TEST_F(SizeMatchingTest, MinMaxSizeSumsTheTargetsWithTheirYScaleAddsPaddingAndClamps) {
  struct Case {
    const char* what;
    std::string fields;
    Vector2 expected;  // size offset of the box
  };
  // Targets: 100 x 100 at y scale 2, 50 x 300 at y scale 1, and a hidden 1000 x 1000.
  for (const auto& c : std::initializer_list<Case>{
           {"defaults, no targets", R"("targets": [])", {5, 200}},
           {"defaults", R"("targets": [{"ref": "a"}, {"ref": "b"}])", {5, 500}},
           {"both axes", R"("targets": [{"ref": "a"}, {"ref": "b"}], "width": true, "maxWidth": 1000)", {250, 500}},
           {"padding", R"("targets": [{"ref": "a"}, {"ref": "b"}], "width": true, "maxWidth": 1000,
                         "padding": {"left": 10, "right": 20, "top": 30, "bottom": 40})", {280, 570}},
           {"clamped", R"("targets": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}], "width": true, "maxWidth": 1000)", {1000, 750}},
           {"hidden skipped", R"("targets": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}], "width": true, "maxWidth": 1000,
                                "checkIfActiveRT": true)", {250, 500}},
           {"width only", R"("targets": [{"ref": "a"}], "width": true, "height": false, "maxWidth": 1000)", {200, 5}}}) {
    // `fields` is spliced in after a comma, so it must hold at least one entry and not begin with
    // a comma. Loading per case starts the box at 5 x 5 again.
    LoadScene(R"({"objects": [
      {"id": "a", "name": "A", "scale": [1, 2, 1], "components": [{"type": "UI.RectTransform", "sizeDelta": [100, 100]}]},
      {"id": "b", "name": "B", "components": [{"type": "UI.RectTransform", "sizeDelta": [50, 300]}]},
      {"id": "c", "name": "C", "active": false, "components": [{"type": "UI.RectTransform", "sizeDelta": [1000, 1000]}]},
      {"id": "box", "name": "Box", "components": [{"type": "UI.RectTransform", "sizeDelta": [5, 5]},
        {"type": "MinMaxRectSizeBasedOnTargets", "local": {"ref": "box"}, )" + c.fields + "}]}]}");
    Step();
    EXPECT_EQ(RectOf("Box")->sizeDelta, c.expected) << c.what;
  }
}

TEST_F(SizeMatchingTest, MinMaxSizeSetsALayoutElementsPreferredSizeAndTargetsAreListedOnce) {
  LoadScene(R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "UI.RectTransform", "sizeDelta": [300, 400]}]},
    {"id": "box", "name": "Box", "components": [{"type": "UI.RectTransform"}, {"type": "UI.LayoutElement"},
      {"type": "MinMaxRectSizeBasedOnTargets", "isLayoutElement": true, "layoutElement": {"ref": "box"}, "maxWidth": 1000, "width": true}]}]})");
  auto* sizer = GameObject::Find("Box")->GetComponent<MinMaxRectSizeBasedOnTargets>();
  sizer->AddTargetRectTransform(RectOf("A"));
  // The repeated call must change nothing: counted twice, the target would give 600 x 750 under
  // the default `maxHeight`, not 300 x 400.
  sizer->AddTargetRectTransform(RectOf("A"));
  Step();
  auto* element = GameObject::Find("Box")->GetComponent<engine::LayoutElement>();
  EXPECT_FLOAT_EQ(element->preferredWidth, 300);
  EXPECT_FLOAT_EQ(element->preferredHeight, 400);
  sizer->RemoveTargetRectTransform(RectOf("A"));
  Step();
  EXPECT_FLOAT_EQ(element->preferredWidth, 200);
  EXPECT_FLOAT_EQ(element->preferredHeight, 200);
}

TEST_F(SizeMatchingTest, FitRemainingSpaceMatchSizeDeltaAnchorTopAndRotatedFitter) {
  // Set before the scene loads, since the rotated fitter measures the canvas as soon as it is
  // enabled.
  engine::Device::SetScreenSize(1600, 900);
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"id": "parent", "name": "Parent", "components": [{"type": "UI.RectTransform", "sizeDelta": [400, 1000]}], "children": [
      {"id": "top", "name": "Top", "components": [{"type": "UI.RectTransform", "sizeDelta": [400, 250]}]},
      {"id": "rest", "name": "Rest", "components": [{"type": "UI.RectTransform", "sizeDelta": [400, 10]},
        {"type": "FitRemainingSpace", "local": {"ref": "rest"}, "target": {"ref": "top"}, "targetParent": {"ref": "parent"}},
        {"type": "AdjustAnchorTopBasedOnTargetsHeight", "local": {"ref": "rest"}, "targets": [{"ref": "top"}]}]}]},
    {"id": "copy", "name": "Copy", "components": [{"type": "UI.RectTransform"},
      {"type": "MatchSizeDelta", "target": {"ref": "copy"}, "reference": {"ref": "top"}}]},
    {"name": "Turned", "components": [{"type": "UI.RectTransform"}, {"type": "RotatedRTFitter"}]}]}]})");
  Step();
  // The parent's 1000 less the 250 of `Top`; the same 250 gives the position below. Both
  // components on `Rest` read only sizes that neither of them changes, so their order doesn't
  // matter.
  EXPECT_FLOAT_EQ(RectOf("Rest")->rect().height, 750);
  EXPECT_FLOAT_EQ(RectOf("Rest")->rect().width, 400) << "widths are left alone";
  EXPECT_EQ(RectOf("Rest")->anchoredPosition, (Vector2{0, -250}));
  GameObject::Find("Copy")->GetComponent<MatchSizeDelta>()->Execute();
  EXPECT_EQ(RectOf("Copy")->sizeDelta, (Vector2{400, 250}));
  EXPECT_EQ(RectOf("Turned")->sizeDelta, (Vector2{900, 1600}));
  engine::Device::Turn(engine::DeviceOrientation::Portrait);
  // The fitter has no `Update`, so it measures the turned canvas only when this event reaches it.
  SafeAreaHelper::OnScreenOrientationChanged().Invoke(engine::ScreenOrientation::Portrait);
  EXPECT_EQ(RectOf("Turned")->sizeDelta, (Vector2{1600, 900}));
}

class DynamicLayoutTextTest : public SizeMatchingTest {
 protected:
  // `fields` directly follows the last entry, so it must be empty or begin with a comma. The two
  // texts differ in font size, so a result tells which one was measured.
  DynamicLayoutText* Bubble(const std::string& fields) {
    LoadScene(R"({"objects": [{"id": "bubble", "name": "Bubble", "components": [{"type": "UI.RectTransform"},
      {"type": "DynamicLayoutText", "rectTransform": {"ref": "bubble"}, "text": {"ref": "label"}, "richText": {"ref": "rich"})" +
              fields + R"(}], "children": [
      {"id": "label", "name": "Label", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text", "fontSize": 20}]},
      {"id": "rich", "name": "Rich", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text", "fontSize": 10}]}]}]})");
    return GameObject::Find("Bubble")->GetComponent<DynamicLayoutText>();
  }
  // Gives 5n - 1 characters for n above 0: 14 words make 69, more than the 65 that fit into 650
  // units.
  static std::string Words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " abcd" : "abcd");
    return s;
  }
};

// At 65 characters the width is 650, not below the maximum, so the height is one line of 25
// instead of `minHeight`. With padding the text wraps at 630: 12 words fit on the first line and 2
// go to the second, so 50 + 10 = 60. Rich text at size 10 takes 5 units a character without its
// tags, so 40 characters give 200.
TEST_F(DynamicLayoutTextTest, GrowsWithItsTextUpToTheMaximumWidthThenWraps) {
  struct Case {
    const char* what;
    std::string fields;
    std::string text;
    Vector2 expected;
  };
  // 10 units a character at font size 20, 25 a line.
  for (const auto& c : std::initializer_list<Case>{
           {"one line", "", std::string(40, 'a'), {400, 65}},
           {"one line, padded", R"(, "padding": [20, 10])", std::string(40, 'a'), {420, 75}},
           {"just below the maximum", "", std::string(64, 'a'), {640, 65}},
           {"at the maximum", "", std::string(65, 'a'), {650, 25}},
           {"wrapped", "", Words(14), {650, 50}},                          // 69 characters: 13 words and 1
           {"wrapped, padded", R"(, "padding": [20, 10])", Words(14), {650, 60}},
           {"rich text component", R"(, "regularText": false)", "<b>" + std::string(40, 'a') + "</b>", {200, 65}}}) {
    auto* bubble = Bubble(c.fields);
    bubble->SetText(c.text);
    EXPECT_EQ(RectOf("Bubble")->sizeDelta, c.expected) << c.what;
    EXPECT_EQ(bubble->MessageText()->text, c.text);
  }
}

TEST_F(DynamicLayoutTextTest, ATextChangeIsLaidOutAtOnceAndOnceMoreOnTheNextFrame) {
  auto* bubble = Bubble("");
  // Uses up the pass a new component still owes, as `sizeUpdated` starts false.
  Step();
  EXPECT_TRUE(bubble->sizeUpdated);
  bubble->SetText("hello");
  EXPECT_FALSE(bubble->sizeUpdated);
  EXPECT_EQ(RectOf("Bubble")->sizeDelta, (Vector2{50, 65}));
  bubble->Text()->text = "hello there";  // changed behind its back before the next frame
  // The pass still owed after `SetText` measures the text as it is now: 11 characters x 10 = 110.
  Step();
  EXPECT_TRUE(bubble->sizeUpdated);
  EXPECT_EQ(RectOf("Bubble")->sizeDelta, (Vector2{110, 65}));
  bubble->Text()->text = "x";
  Step();
  EXPECT_EQ(RectOf("Bubble")->sizeDelta, (Vector2{110, 65})) << "one pass only";
  bubble->SetColor({1, 0, 0, 1});
  EXPECT_EQ(bubble->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(bubble->Text()->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
