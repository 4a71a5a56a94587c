/*
 * Tests the small helpers of the hub's user interface: time texts, visibility on screen, the
 * render texture factory, conditions and event relays, and the passing on of drags to a scroll
 * view. The time tests are plain calls and need no scene. The others load scenes from JSON or use
 * the engine through HubFixture, and move it on with Step where a result takes a frame to appear.
 */
#include <cmath>
#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/conditions.h"
#include "accounts_hub/ui/event_relays.h"
#include "accounts_hub/ui/render_texture_extensions.h"
#include "accounts_hub/ui/renderer_extensions.h"
#include "accounts_hub/ui/time_formatter.h"
#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;

class UtilitiesTest : public accounts_hub::testing::HubFixture {};

// The text begins at the largest unit that is not zero and adds the unit directly below it, unless
// that one is zero. Smaller units do not move up to fill the gap: 3 days, 0 hours and 59 minutes
// give "3d", not "3d 59m".
TEST(TimeFormatterTest, TwoLargestUnitsWithoutAZeroSecondUnit) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  // Fractions of a second are cut, not rounded, so 0.75 gives "0s". A negative span is written
  // wholly in seconds, without larger units: minus one day is -86400 seconds.
  for (auto [span, expected] : std::initializer_list<Case>{
           {TimeSpan::FromParts(1, 5, 3, 0), "1d 5h"},
           {TimeSpan::FromParts(1, 0, 0, 0), "1d"},
           {TimeSpan::FromParts(10, 10, 0, 0), "10d 10h"},
           {TimeSpan::FromParts(3, 0, 59, 59), "3d"},
           {TimeSpan::FromParts(0, 2, 0, 40), "2h"},
           {TimeSpan::FromParts(0, 5, 20, 0), "5h 20m"},
           {TimeSpan::FromParts(0, 0, 12, 7), "12m 7s"},
           {TimeSpan::FromParts(0, 0, 59, 59), "59m 59s"},
           {TimeSpan::FromParts(0, 0, 12, 0), "12m"},
           {TimeSpan::FromParts(0, 0, 0, 45), "45s"},
           {TimeSpan::FromSeconds(0.75), "0s"},
           {TimeSpan{}, "0s"},
           {TimeSpan::FromSeconds(-5), "-5s"},
           {TimeSpan::FromSeconds(-90), "-90s"},  // its seconds component alone would read "-30s"
           {TimeSpan::FromParts(-1, 0, 0, 0), "-86400s"}})
    EXPECT_EQ(TimeFormatter::FormatTimespanToString(span), expected) << span.ticks;
}

// The check compares the minute and second components, not the total time. 1:05:07 and 2:05:07
// share 5 and 7, so they count as unchanged, and 7.1 and 7.9 seconds both have the seconds
// component 7.
TEST(TimeFormatterTest, TimeTextIsRewrittenWhenMinutesOrSecondsChange) {
  struct Case {
    TimeSpan previous, current;
    bool expected;
  };
  for (auto [previous, current, expected] : std::initializer_list<Case>{
           {TimeSpan::FromParts(0, 1, 5, 7), TimeSpan::FromParts(0, 2, 5, 7), false},  // an hour apart
           {TimeSpan::FromParts(0, 0, 5, 7), TimeSpan::FromParts(3, 0, 5, 7), false},  // days apart
           {TimeSpan::FromParts(0, 0, 5, 7), TimeSpan::FromParts(0, 0, 5, 8), true},
           {TimeSpan::FromParts(0, 0, 5, 7), TimeSpan::FromParts(0, 0, 6, 7), true},
           {TimeSpan::FromSeconds(7.1), TimeSpan::FromSeconds(7.9), false}})
    EXPECT_EQ(TimeFormatter::ShouldUpdateTimeString(previous, current), expected) << previous.ticks << " " << current.ticks;
}

// With anchors and pivot at the lower left, anchoredPosition is the box's lower left corner, so
// the cases can be read as screen pixels.
TEST_F(UtilitiesTest, CornersCountAgainstTheScreenEdgesIncluded) {
  engine::Device::SetScreenSize(1000, 500);
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"name": "Box", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]}]}]}]})");
  auto* box = GameObject::Find("Box")->GetComponent<engine::RectTransform>();
  struct Case {
    engine::Vector2 position, size;
    int corners;
    bool full, partial;
  };
  // A corner lying exactly on an edge counts, which gives the full-screen box its 4. The box at
  // (900, 450) reaches to (1100, 550), so its lower left corner alone is inside. The last box
  // spans -300 to 1300 across and -300 to 800 up: it covers the whole screen, but none of its
  // corners is on it, so it counts as not even partially visible.
  for (auto c : std::initializer_list<Case>{
           {{100, 100}, {200, 100}, 4, true, true},
           {{-100, 100}, {200, 100}, 2, false, true},   // half off the left edge
           {{900, 450}, {200, 100}, 1, false, true},    // off the top right
           {{0, 0}, {1000, 500}, 4, true, true},        // the whole screen
           {{1200, 100}, {200, 100}, 0, false, false},  // right of the screen
           {{-300, -300}, {1600, 1100}, 0, false, false}}) {
    box->anchoredPosition = c.position;
    box->sizeDelta = c.size;
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(box), c.corners) << c.position.x << "," << c.position.y;
    EXPECT_EQ(RendererExtensions::IsFullyVisible(box), c.full) << c.position.x;
    EXPECT_EQ(RendererExtensions::IsPartiallyVisible(box), c.partial) << c.position.x;
  }
  // Back to the first case's box, which was fully visible, so that hiding the object is the one
  // difference.
  box->anchoredPosition = {100, 100};
  box->sizeDelta = {200, 100};
  box->gameObject()->SetActive(false);
  // The corner count is geometry alone and ignores whether the object is active; the two
  // visibility checks take that into account as well.
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(box), 4);
  EXPECT_FALSE(RendererExtensions::IsFullyVisible(box)) << "a hidden element is not visible";
  EXPECT_FALSE(RendererExtensions::IsPartiallyVisible(box));
}

TEST_F(UtilitiesTest, OptimalRenderTextureIsATemporaryRgb565WithDepthOneCreatedAtOnce) {
  auto texture = RenderTextureExtensions::CreateNewOptimalRenderTexture(640, 360);
  EXPECT_EQ(texture->width(), 640);
  EXPECT_EQ(texture->height(), 360);
  EXPECT_EQ(texture->format(), engine::RenderTextureFormat::RGB565);
  EXPECT_EQ(texture->depth(), 1);
  EXPECT_TRUE(texture->IsCreated());
}

TEST_F(UtilitiesTest, ConditionsAndRelaysRaiseTheirSceneEvents) {
  LoadScene(R"({"objects": [
    {"id": "android", "name": "Android", "components": [{"type": "IsAndroidCondition"}]},
    {"id": "ios", "name": "IOS", "components": [{"type": "IsIOSCondition"}]},
    {"name": "OnEnable", "components": [{"type": "EvaluateCondition", "condition": {"ref": "android"}, "evaluateOnEnable": true}]},
    {"name": "Asked", "components": [{"type": "EvaluateCondition", "condition": {"ref": "ios"}}]},
    {"name": "Relays", "components": [{"type": "ActionOnEnable"}, {"type": "ActionOnDisable"},
      {"type": "UI.RectTransform"}, {"type": "OnRectTransformDimensionsChanged"}]}]})");
  EXPECT_TRUE(IsAndroidCondition::GetValue());
  EXPECT_FALSE(IsIOSCondition::GetValue() || IsAmazonCondition::GetValue() || IsEditorCondition::GetValue());
  // A plain BaseCondition is met, so a condition that overrides nothing lets the true event
  // through.
  EXPECT_TRUE(BaseCondition().Met());

  // One shared list keeps the order across all components, so the final comparison checks sequence
  // and number as well as the events themselves. The listeners are added after the scene has
  // loaded, so nothing raised during loading is in it.
  std::vector<std::string> seen;
  auto* onEnable = GameObject::Find("OnEnable")->GetComponent<EvaluateCondition>();
  onEnable->conditionTrue.listeners.Add([&] { seen.push_back("android true"); });
  onEnable->conditionFalse.listeners.Add([&] { seen.push_back("android false"); });
  auto* asked = GameObject::Find("Asked")->GetComponent<EvaluateCondition>();
  asked->conditionTrue.listeners.Add([&] { seen.push_back("ios true"); });
  asked->conditionFalse.listeners.Add([&] { seen.push_back("ios false"); });
  auto* relays = GameObject::Find("Relays");
  relays->GetComponent<ActionOnEnable>()->action.listeners.Add([&] { seen.push_back("enabled"); });
  relays->GetComponent<ActionOnDisable>()->action.listeners.Add([&] { seen.push_back("disabled"); });
  relays->GetComponent<OnRectTransformDimensionsChanged>()->onChanged.listeners.Add([&] { seen.push_back("resized"); });

  // Two rounds of hiding and showing give "android true" twice, as that object has
  // evaluateOnEnable set. The other object goes through the same rounds but lacks the setting, so
  // it adds nothing until Evaluate is called below and then reports "ios false" once.
  for (int i = 0; i < 2; ++i) {
    onEnable->gameObject()->SetActive(false);
    onEnable->gameObject()->SetActive(true);
    asked->gameObject()->SetActive(false);
    asked->gameObject()->SetActive(true);
  }
  asked->Evaluate();
  relays->SetActive(false);
  relays->SetActive(true);
  Step(2);
  // A new size must raise the event. The move that follows leaves the size alone, so the list ends
  // with a single "resized".
  relays->GetComponent<engine::RectTransform>()->sizeDelta = {10, 20};
  Step();
  relays->GetComponent<engine::RectTransform>()->anchoredPosition = {10, 20};
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"android true", "android true", "ios false", "disabled", "enabled", "resized"}));
}

// A 400-pixel view over a 1000-pixel strip; the strip's cell carries an event trigger, which takes the
// drags that start on it.
class PropagateDragTest : public accounts_hub::testing::HubFixture {
 protected:
  // The two variants differ in one component on the cell. Its JSON text starts with a comma
  // because it is appended to the end of the cell's component list. Inertia is off, so the strip
  // does not run on after the finger lifts, and clamping leaves it 600 pixels of travel (1000 less
  // 400), more than the drag uses.
  void Build(bool propagate) {
    engine::Device::SetScreenSize(1000, 500);
    std::string cell = propagate ? R"(, {"type": "PropagateDrag", "scrollView": {"ref": "view"}})" : "";
    LoadScene(R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "UI.EventSystem", "pixelDragThreshold": 10}]},
      {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}], "children": [
        {"id": "view", "name": "View", "components": [
           {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 100]},
           {"type": "UI.Image"}, {"type": "UI.ScrollRect", "content": {"ref": "strip"}, "vertical": false,
            "movementType": "Clamped", "inertia": false}],
         "children": [{"id": "strip", "name": "Strip", "components": [
           {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 100]}],
           "children": [{"name": "Cell", "components": [
             {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
             {"type": "UI.Image"}, {"type": "UI.Button"}, {"type": "UI.EventTrigger"})" + cell + R"(]}]}]}]}]})");
    Step();
  }
  // Drags one finger from x = 50 to x = -150 and returns where the strip ended up; 0 means that it
  // never moved.
  float DragOnCell() {
    using engine::FingerEvent;
    engine::InputFeed::Push({FingerEvent::Kind::Down, 0, {50, 50}});
    Step();
    // Steps of 5 pixels with a frame after each let the drag begin at a known place: the first
    // move covers 5 pixels, the second reaches x = 40 and with it the threshold of 10.
    for (float x = 45; x >= -150; x -= 5) {
      engine::InputFeed::Push({FingerEvent::Kind::Move, 0, {x, 50}});
      Step();
    }
    engine::InputFeed::Push({FingerEvent::Kind::Up, 0, {-150, 50}});
    Step(2);
    return GameObject::Find("Strip")->GetComponent<engine::RectTransform>()->anchoredPosition.x;
  }
};

TEST_F(PropagateDragTest, DragOnACellWithAnEventTriggerScrollsTheListOnlyWhenPropagated) {
  Build(false);
  EXPECT_FLOAT_EQ(DragOnCell(), 0) << "the trigger takes the drag and keeps it";
  Build(true);
  // The drag begins at x = 40 and ends at x = -150, so the strip moves by -150 - 40 = -190. The 10
  // pixels spent on reaching the threshold are not made up.
  EXPECT_FLOAT_EQ(DragOnCell(), -190) << "follows the finger from where the drag began";
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
