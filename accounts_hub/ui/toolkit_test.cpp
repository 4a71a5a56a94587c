/*
 * Checks layout, toggle and effect components by loading small JSON scenes, advancing frames or
 * seconds, and comparing the resulting rects, scales, colours and events. Where the screen shape
 * matters, the device is set before the scene is loaded, so the components start with the intended
 * size and cut-outs. `ToolkitTest` supplies the shared lookup, and `ToggleHeightTest` builds on it
 * with a ready scene and an event log. Time moves when a test steps it, which makes delays and
 * mid-animation states repeatable.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/screen_shape_fitters.h"
#include "accounts_hub/ui/effects.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/ui/toggles.h"
#include "engine/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::Device;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

class ToolkitTest : public accounts_hub::testing::HubFixture {
 protected:
  // The lookup is not checked for null: the named object must exist in the loaded scene and carry
  // a RectTransform.
  engine::RectTransform* RectOf(const char* name) { return GameObject::Find(name)->GetComponent<engine::RectTransform>(); }
};

// A canvas with a safe-area frame, a header that reacts to the top cut-out and a footer that reacts to the
// bottom one.
const char* SAFE_AREA_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"name": "Frame", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "SafeAreaHelper", "callScreenOrientationChangeEvent": true}]},
    {"id": "header", "name": "Header", "components": [{"type": "UI.RectTransform", "anchoredPosition": [10, 300]}]},
    {"id": "footer", "name": "Footer", "components": [{"type": "UI.RectTransform", "anchoredPosition": [10, -300]}]},
    {"name": "Reactions", "components": [{"type": "ReactToTopNotch", "target": {"ref": "header"}},
                                         {"type": "ReactToBottomNotch", "target": {"ref": "footer"}}]}]}]})";

// Side cut-outs inset the frame equally on both sides by the larger of the two, while top and
// bottom keep their own insets. With left 30 and right 80 on a width of 2000, the frame starts at
// 80 and is 2000 - 2 * 80 = 1840 wide. Rects are x, y, width and height with y counted from the
// bottom, so a top cut-out of 100 shortens the height to 1900 and leaves y at 0.
TEST_F(ToolkitTest, SafeAreaFrameAndNotchHeightsOverCutOuts) {
  struct Case {
    const char* what;
    int width, height;
    Rect safeArea;
    Rect frame;  // on the screen
    float top, bottom;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"none", 2000, 1000, {0, 0, 2000, 1000}, {0, 0, 2000, 1000}, 0, 0},
           {"left 100", 2000, 1000, {100, 0, 1900, 1000}, {100, 0, 1800, 1000}, 0, 0},
           {"right 80", 2000, 1000, {0, 0, 1920, 1000}, {80, 0, 1840, 1000}, 0, 0},
           {"left 30 right 80", 2000, 1000, {30, 0, 1890, 1000}, {80, 0, 1840, 1000}, 0, 0},
           {"top 100", 1000, 2000, {0, 0, 1000, 1900}, {0, 0, 1000, 1900}, 100, 0},
           {"bottom 40", 1000, 2000, {0, 40, 1000, 1960}, {0, 40, 1000, 1960}, 0, 40},
           {"top 100 bottom 40", 1000, 2000, {0, 40, 1000, 1860}, {0, 40, 1000, 1860}, 100, 40}}) {
    Device::SetScreenSize(c.width, c.height);
    Device::SetSafeArea(c.safeArea);
    // No step follows, so the frame and both reactions must already be applied when loading
    // returns.
    LoadScene(SAFE_AREA_SCENE);
    EXPECT_EQ(RectOf("Frame")->GetWorldRect(), c.frame) << c.what;
    EXPECT_FLOAT_EQ(SafeAreaHelper::GetTopNotchHeight(), c.top) << c.what;
    EXPECT_FLOAT_EQ(SafeAreaHelper::GetBottomNotchHeight(), c.bottom) << c.what;
    // The header moves by the whole inset and the footer by half of its own: 100 at the top takes
    // 300 to 200, and 40 at the bottom takes -300 to -280.
    EXPECT_EQ(RectOf("Header")->anchoredPosition, (Vector2{10, 300 - c.top})) << c.what;
    EXPECT_EQ(RectOf("Footer")->anchoredPosition, (Vector2{10, -300 + c.bottom / 2})) << c.what << ": half the inset";
  }
}

TEST_F(ToolkitTest, OrientationEventOnEachFlaggedHelpersFirstFrameOnATurnAndOnResume) {
  Device::SetScreenSize(2000, 1000);
  Device::SetSafeArea({100, 0, 1900, 1000});
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"name": "Flagged", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "SafeAreaHelper", "callScreenOrientationChangeEvent": true}]},
    {"name": "Quiet", "components": [{"type": "UI.RectTransform"}, {"type": "SafeAreaHelper"}]}]}]})");
  std::vector<engine::ScreenOrientation> seen;
  // Subscribed after loading but before the first step, so the event of the first frame is caught.
  auto listening = SafeAreaHelper::OnScreenOrientationChanged().Subscribe([&](engine::ScreenOrientation o) { seen.push_back(o); });
  // Three frames with two helpers yield a single event: the flagged helper does not repeat it, and
  // the unflagged one adds none.
  Step(3);
  EXPECT_EQ(seen, (std::vector{engine::ScreenOrientation::LandscapeLeft}));
  // The turn takes two frames to work through: the first moves the frame to the new safe area, the
  // second raises the event. The screen becomes 1000 x 2000 and the left inset of 100 becomes a
  // top inset, hence the height of 1900.
  Device::Turn(engine::DeviceOrientation::Portrait);
  Step();
  EXPECT_EQ(seen.size(), 1u) << "the frame after the turn applies the moved safe area";
  EXPECT_EQ(RectOf("Flagged")->GetWorldRect(), (Rect{0, 0, 1000, 1900})) << "the cut-out is now at the top";
  Step();
  EXPECT_EQ(seen, (std::vector{engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::Portrait}));
  Step(3);
  // No frame is stepped after the resume, so the third event has to come from the call itself. The
  // count also shows that the three frames before it raised nothing.
  engine::Engine::SendApplicationPause(true);
  engine::Engine::SendApplicationPause(false);
  EXPECT_EQ(seen.size(), 3u) << "a resume raises it again";
}

// Aspect-family members on a camera; narrowest aspect 0.5 (portrait), widest 2.
const char* ASPECT_SCENE = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"id": "box", "name": "Box", "scale": [1, 1, 1], "components": [{"type": "UI.RectTransform", "anchoredPosition": [7, 0]},
                                                   {"type": "UI.Text", "fontSize": 10}]},
    {"name": "Family", "components": [
      {"type": "AspectRatioScaler", "targetTransform": {"ref": "box"}, "narrowestAspect": 0.5, "widestAspect": 2, "z": false},
      {"type": "AspectPositionInterpolator", "targetTransform": {"ref": "box"}, "narrowestAspect": 0.5, "widestAspect": 2,
       "positionAtNarrowestResolution": [0, 100], "positionAtWidestResolution": [0, -200], "affectX": false},
      {"type": "SizeDeltaBasedOnAspectRatio", "targetTransform": {"ref": "box"}, "narrowestAspect": 0.5, "widestAspect": 2,
       "sizeDeltaAtNarrowestResolution": [300, 600], "sizeDeltaAtWidestResolution": [600, 300]},
      {"type": "RichTextFontSizeBasedOnAspectRatio", "targetText": {"ref": "box"}, "narrowestAspect": 0.5, "widestAspect": 2,
       "sizeAtNarrowestResolution": 40, "sizeAtWidestResolution": 20}]}]}]})";

// The weight is (2 - aspect) / (2 - 0.5), held between 0 and 1. An aspect of 1.5 gives 1/3, so the
// font size is 20 + 20 / 3 = 26.67, rounded to 27; a square screen gives 2/3 and 33.33, rounded to
// 33. Aspects 3 and 0.25 lie outside the range and take the values at the nearer end.
TEST_F(ToolkitTest, AspectFamilyInterpolatesInsideItsRangeAndHoldsTheNearerEndOutside) {
  struct Case {
    int width, height;
    float t;  // weight of the value at the narrowest aspect
    int fontSize;
  };
  for (auto c : std::initializer_list<Case>{{2000, 1000, 0, 20},       // the widest
                                            {1000, 2000, 1, 40},       // the narrowest
                                            {1500, 1000, 1.0f / 3, 27},
                                            {1000, 1000, 2.0f / 3, 33},
                                            {3000, 1000, 0, 20},       // wider than the widest
                                            {1000, 4000, 1, 40}}) {    // narrower than the narrowest
    Device::SetScreenSize(c.width, c.height);
    LoadScene(ASPECT_SCENE);
    Step();
    auto* box = GameObject::Find("Box");
    // The scene sets no scales for the ends, so 0.6 at the widest and 1 at the narrowest are the
    // scaler's own defaults.
    float scale = 0.6f + 0.4f * c.t;
    auto s = box->transform()->localScale();
    EXPECT_NEAR(s.x, scale, 1e-5) << c.width << "x" << c.height;
    EXPECT_NEAR(s.y, scale, 1e-5);
    EXPECT_FLOAT_EQ(s.z, 1) << "z is not flagged";
    auto* rt = box->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 7) << "x is not affected";
    // At a weight of 1/3 this expects y = -100, and the size checks below expect 500 x 400.
    EXPECT_NEAR(rt->anchoredPosition.y, -200 + 300 * c.t, 1e-3);
    EXPECT_NEAR(rt->sizeDelta.x, 600 - 300 * c.t, 1e-3);
    EXPECT_NEAR(rt->sizeDelta.y, 300 + 300 * c.t, 1e-3);
    EXPECT_EQ(box->GetComponent<engine::Text>()->fontSize, c.fontSize);
  }
}

// The scaler is given no aspects, which leaves a range of zero width: there is nothing to
// interpolate over, and 0.6, the value for the widest end, is expected.
TEST_F(ToolkitTest, AspectScalerWithEqualEndsTakesTheWidestValueAndReappliesAfterAnOrientationEvent) {
  LoadScene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"id": "box", "name": "Box"}, {"name": "Scaler", "components": [{"type": "AspectRatioScaler", "targetTransform": {"ref": "box"}}]}]})");
  auto* scaler = GameObject::Find("Scaler")->GetComponent<AspectRatioScaler>();
  int changes = 0;
  // Added before the first step so that the first application is counted too.
  scaler->onScaleChanged.listeners.Add([&] { ++changes; });
  Step();
  EXPECT_EQ(GameObject::Find("Box")->transform()->localScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(changes, 1);
  // A scale the scaler would not produce serves as a marker: it survives the next frame as long as
  // the scaler writes nothing.
  GameObject::Find("Box")->transform()->SetLocalScale({2, 2, 2});
  Step();
  EXPECT_EQ(GameObject::Find("Box")->transform()->localScale().x, 2) << "the aspect did not change";
  SafeAreaHelper::OnScreenOrientationChanged().Invoke(engine::ScreenOrientation::LandscapeLeft);
  // The event clears the remembered aspect at once. No real screen has aspect 0, so the next frame
  // sees a change and applies the scale again although the screen is the same.
  EXPECT_FLOAT_EQ(scaler->previousAspect, 0);
  Step();
  EXPECT_FLOAT_EQ(GameObject::Find("Box")->transform()->localScale().x, 0.6f);
  EXPECT_EQ(changes, 2);
}

// Starts contracted, with the panel's height already equal to `contractedHeight`, so that events
// and movement come from the test's own calls. Both events write to one list, which records their
// order relative to each other.
class ToggleHeightTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    LoadScene(R"({"objects": [{"id": "panel", "name": "Panel", "components": [{"type": "UI.RectTransform", "sizeDelta": [50, 100]}]},
      {"name": "Toggle", "components": [{"type": "ToggleHeight", "target": {"ref": "panel"}, "predefinedHeights": true,
        "contractedHeight": 100, "expandedHeight": 300, "time": 0.25}]}]})");
    toggle = GameObject::Find("Toggle")->GetComponent<ToggleHeight>();
    toggle->ExpandStateChangeStarted.Add([this](bool e) { events.push_back(std::string("started ") + (e ? "1" : "0")); });
    toggle->ExpandStateChangeEnded.Add([this](bool e) { events.push_back(std::string("ended ") + (e ? "1" : "0")); });
  }
  float Height() { return RectOf("Panel")->sizeDelta.y; }
  ToggleHeight* toggle = nullptr;
  std::vector<std::string> events;
};

// No time is stepped between the call and the checks, so an animated change would fail here.
TEST_F(ToggleHeightTest, SetExpandedIsImmediateWithBothEvents) {
  toggle->SetExpanded(true);
  EXPECT_FLOAT_EQ(Height(), 300);
  EXPECT_TRUE(toggle->Expanded());
  EXPECT_EQ(events, (std::vector<std::string>{"started 1", "ended 1"}));
}

TEST_F(ToggleHeightTest, ExpandAnimatesOnlyToAnotherStateAndRefreshAnimatesToTheCurrentOne) {
  toggle->Expand(false);
  EXPECT_TRUE(events.empty()) << "already contracted";
  toggle->Expand(true);
  EXPECT_EQ(events, (std::vector<std::string>{"started 1"}));
  EXPECT_TRUE(toggle->Expanded()) << "the state is stored when the animation starts";
  // Half of the 0.25 s. The checks ask just for a height between the ends, so they do not depend
  // on the easing curve.
  StepSeconds(0.125);
  EXPECT_GT(Height(), 100);
  EXPECT_LT(Height(), 300);
  StepSeconds(0.125);
  // One frame beyond the animation's length leaves room for the arrival and its event.
  Step();
  EXPECT_FLOAT_EQ(Height(), 300);
  EXPECT_FLOAT_EQ(RectOf("Panel")->sizeDelta.x, 50);
  EXPECT_EQ(events, (std::vector<std::string>{"started 1", "ended 1"}));
  toggle->Expand(true);
  EXPECT_EQ(events.size(), 2u);

  events.clear();
  // Moves the height away from the state while `expanded` stays true. `Expand(true)` would do
  // nothing now, whereas `Refresh` animates from 120 back to 300.
  toggle->SetTargetHeight(120);
  toggle->Refresh();
  StepSeconds(0.25);
  Step();
  EXPECT_FLOAT_EQ(Height(), 300);
  EXPECT_EQ(events, (std::vector<std::string>{"started 1", "ended 1"}));
}

// The second toggle comes halfway through the expansion and turns it back. The missing "ended 1"
// shows that the cancelled tween never completed, and waiting 0.5 s, twice the animation's length,
// would have given it time to do so.
TEST_F(ToggleHeightTest, ToggleDuringAnAnimationCancelsItSoOnlyTheLastOneEnds) {
  toggle->Toggle();
  StepSeconds(0.125);
  toggle->Toggle();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Height(), 100);
  EXPECT_FALSE(toggle->Expanded());
  EXPECT_EQ(events, (std::vector<std::string>{"started 1", "started 0", "ended 0"}));
}

TEST_F(ToolkitTest, ToggleSpriteStartsInItsDefaultStateAndFlips) {
  // The image starts with "x", which is neither of the two sprites, so "sound_on" can appear only
  // if the default state was applied on loading.
  LoadScene(R"({"objects": [{"id": "icon", "name": "Icon", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "sprite": "x"}]},
    {"name": "Switch", "components": [{"type": "ToggleSprite", "image": {"ref": "icon"}, "onSprite": "sound_on", "offSprite": "sound_off",
      "defaultState": true}]}]})");
  auto* sw = GameObject::Find("Switch")->GetComponent<ToggleSprite>();
  auto* image = GameObject::Find("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite, "sound_on");
  EXPECT_TRUE(sw->On());
  sw->Toggle();
  EXPECT_EQ(image->sprite, "sound_off");
  EXPECT_FALSE(sw->On());
}

// Both pulse components sit on one object and write the same scale, which is why starting one has
// to stop the other. The badge begins at 2 rather than 1, so a pulse that ended at a fixed scale
// of 1 would be noticed.
TEST_F(ToolkitTest, PulseRefusesWhileRunningOrHiddenAndEndsAtItsInitialScale) {
  LoadScene(R"({"objects": [{"name": "Badge", "scale": [2, 2, 1], "components": [{"type": "PulseEffect"}, {"type": "LoopingPulseEffect"}]}]})");
  auto* badge = GameObject::Find("Badge");
  auto* pulse = badge->GetComponent<PulseEffect>();
  auto* loop = badge->GetComponent<LoopingPulseEffect>();
  EXPECT_EQ(pulse->initialScale, (engine::Vector3{2, 2, 1}));
  loop->Setup({0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}, 0.25f, 0.25f, {2, 2, 1});
  loop->DoLoopingPulseEffect();
  EXPECT_TRUE(loop->Active());

  pulse->DoPulseEffect();
  EXPECT_TRUE(pulse->Active());
  EXPECT_FALSE(loop->Active()) << "a pulse cancels the looping pulse";
  StepSeconds(0.0625);
  float during = badge->transform()->localScale().x;
  pulse->DoPulseEffect();  // ignored: the same pulse goes on
  // One frame of 1/64 s. The scale must still be growing, as it would not be if the second call
  // had started the pulse over or stopped it.
  StepSeconds(0.015625);
  EXPECT_GT(badge->transform()->localScale().x, during);
  StepSeconds(0.125);
  // The scale dips below its initial 2 before the pulse settles there, so a value under 2 places
  // the pulse in its second part.
  EXPECT_LT(badge->transform()->localScale().x, 2) << "the pulse is on its way down";
  StepSeconds(0.25);
  EXPECT_FALSE(pulse->Active());
  EXPECT_EQ(badge->transform()->localScale(), (engine::Vector3{2, 2, 1}));

  badge->SetActive(false);
  pulse->DoPulseEffect();
  EXPECT_FALSE(pulse->Active()) << "hidden";
  // Shown again before the component is disabled, so that the last check meets one reason for
  // refusal and not two.
  badge->SetActive(true);
  pulse->SetEnabled(false);
  pulse->DoPulseEffect();
  EXPECT_FALSE(pulse->Active()) << "disabled";
}

// A depth scale of 0 is raised to 0.01 within the first frame, without a pulse being started; x
// and y stay as they were.
TEST_F(ToolkitTest, PulseKeepsADepthScaleAboveZero) {
  LoadScene(R"({"objects": [{"name": "Badge", "scale": [1, 1, 0], "components": [{"type": "PulseEffect"}]}]})");
  Step();
  EXPECT_EQ(GameObject::Find("Badge")->transform()->localScale(), (engine::Vector3{1, 1, 0.01f}));
}

TEST_F(ToolkitTest, GradientColoursTheFirstQuadOnly) {
  LoadScene(R"({"objects": [{"name": "Picture", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "imageType": "Sliced"},
    {"type": "ImageGradient", "topLeftColor": [1, 0, 0, 1], "topRightColor": [0, 1, 0, 1], "bottomLeftColor": [0, 0, 1, 1],
     "bottomRightColor": [0, 0, 0, 1]}]}]})");
  auto mesh = GameObject::Find("Picture")->GetComponent<engine::Image>()->BuildMesh();
  // A sliced image is a grid of 3 x 3 quads, each made of two triangles: 9 * 6 = 54 vertices.
  ASSERT_EQ(mesh.size(), 54u);
  engine::Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
  engine::Color32 white{255, 255, 255, 255};
  std::vector<engine::Color32> first;
  for (int i = 0; i < 6; ++i) first.push_back(mesh[i].color);
  // The vertices run bottom left, top left, top right, then top right, bottom right, bottom left.
  // The two triangles share a diagonal, so green and blue appear twice.
  EXPECT_EQ(first, (std::vector<engine::Color32>{blue, red, green, green, black, blue}));
  // The other eight quads keep the image's own white.
  for (size_t i = 6; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].color, white) << i;
}

TEST_F(ToolkitTest, ScaleBasedPositionFollowsTheScaleAndRotateZTurnsByGameTime) {
  LoadScene(R"({"objects": [{"name": "Tag", "components": [{"type": "UI.RectTransform"},
    {"type": "ScaleBasedAnchoredPosition", "anchoredPosition": [100, 40]}]},
    {"id": "wheel", "name": "Wheel"}, {"name": "Spinner", "components": [{"type": "RotateZ", "target": {"ref": "wheel"}, "anglesPerSecond": 90}]}]})");
  Step();
  // The configured position of (100, 40) is not applied until the scale changes, so the tag still
  // stands at the origin.
  EXPECT_EQ(RectOf("Tag")->anchoredPosition, (Vector2{0, 0})) << "no scale change yet";
  GameObject::Find("Tag")->transform()->SetLocalScale({0.5f, 2, 1});
  Step();
  // The position is multiplied by the scale per axis: 100 * 0.5 = 50 and 40 * 2 = 80.
  EXPECT_EQ(RectOf("Tag")->anchoredPosition, (Vector2{50, 80}));
  // Two frames have been stepped already; taking them off makes the total 0.5 s, in which 90
  // degrees per second turns the wheel by 45.
  StepSeconds(0.5 - 2 * FRAME);
  EXPECT_NEAR(GameObject::Find("Wheel")->transform()->localEulerAngles().z, 45, 1e-3);
}

// One round is 0.25 s up, 0.25 s down and 1 s of cooldown, after a first delay of 0.5 s. The
// scene's own position of (5, 5) is replaced by the down position as soon as the component is
// enabled.
TEST_F(ToolkitTest, BounceHopsUpAndDownThenWaitsItsCooldownAndStopsWhenDisabled) {
  LoadScene(R"({"objects": [{"name": "Arrow", "components": [{"type": "UI.RectTransform", "anchoredPosition": [5, 5]},
    {"type": "BounceUpAnimation", "upPosition": [0, 40, 0], "downPosition": [0, 10, 0], "upTime": 0.25, "downTime": 0.25,
     "cooldown": 1, "initialDelay": 0.5}]}]})");
  auto* rt = RectOf("Arrow");
  EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 10})) << "enabled, it stands at the down position";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 10) << "the initial delay";
  float peak = 0;
  // Stepped frame by frame because the arrow is at its top for a moment only, which a longer step
  // could pass over.
  for (int i = 0; i < 40; ++i) {  // 0.625 s: up and down
    Step();
    peak = std::max(peak, rt->anchoredPosition.y);
  }
  EXPECT_FLOAT_EQ(peak, 40) << "up";
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 10) << "down";
  // Counted from the start of the hop, this is 0.625 + 0.75 = 1.375 s, still before the cooldown
  // ends at 1.5 s. The next 0.5 s leads to 1.875 s, which is 0.375 s into the second hop.
  StepSeconds(0.75);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 10) << "the cooldown";
  StepSeconds(0.5);
  EXPECT_GT(rt->anchoredPosition.y, 10) << "the next hop";
  GameObject::Find("Arrow")->GetComponent<BounceUpAnimation>()->SetEnabled(false);
  float stopped = rt->anchoredPosition.y;
  // Longer than a full round of 1.5 s, so a hop that went on or began again would have moved the
  // arrow.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, stopped);
}

TEST_F(ToolkitTest, FadeSetsTheStartingColourThenFadesAfterItsDelayAndCancelsWhenDisabled) {
  LoadScene(R"({"objects": [{"id": "cover", "name": "Cover", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "color": [1, 1, 1, 1]}]},
    {"name": "Fader", "components": [{"type": "FadeRTEffect", "objectToFade": {"ref": "cover"}, "initialDelay": 0.25, "overTime": 0.5}]}]})");
  auto* fader = GameObject::Find("Fader")->GetComponent<FadeRTEffect>();
  auto* image = GameObject::Find("Cover")->GetComponent<engine::Image>();
  fader->PerformFade();
  // The image was white, so a clear colour within two frames shows that the starting colour does
  // not wait for the delay.
  Step(2);
  EXPECT_EQ(image->color, engine::Color::clear()) << "the starting colour at once";
  StepSeconds(0.25);
  // The two earlier frames put this 2/64 s past the delay. Over a fade of 0.5 s that is about 0.06
  // of the way, which is why the check allows a little alpha instead of 0.
  EXPECT_LT(image->color.a, 0.1f) << "still waiting";
  StepSeconds(0.25);
  EXPECT_NEAR(image->color.a, 0.5f, 0.1f);
  // The two extra frames make sure the fade has ended, so the final colour can be compared
  // exactly.
  StepSeconds(0.25 + 2 * FRAME);
  EXPECT_EQ(image->color, engine::Color::black());

  // The overload with explicit colours is stopped partway. The colour is read after disabling and
  // must be identical a second later, neither jumping to the end colour nor returning to the
  // start.
  fader->PerformFade({1, 0, 0, 1}, {0, 0, 1, 1}, 1, 0);
  StepSeconds(0.25);
  fader->SetEnabled(false);
  engine::Color held = image->color;
  StepSeconds(1);
  EXPECT_EQ(image->color, held) << "disabling cancels the fade";
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
