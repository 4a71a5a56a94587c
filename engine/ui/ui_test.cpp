/*
 * Drives the interface system from outside: scenes are loaded from JSON, finger events are pushed
 * into InputFeed and frames are stepped, and the results are read back as rectangles, raycast
 * hits, listener counts or the strings in Trace(). The two fixtures hold separate scenes: UiTest
 * has two overlapping canvases for geometry, hit order and clicks, and ScrollTest has a wide strip
 * inside a narrower view. A pushed event is followed by a Step before the next one is pushed, so
 * press, moves and release fall in separate frames. Finger positions are screen pixels, while
 * RectTransform values are canvas units.
 */
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The function-local static outlives each fixture object, so UiTest::SetUp has to empty it;
// otherwise entries of one test would show up in the next.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Notes the pointer events it gets.
class PointerProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // An entry is the object's name plus the phase, such as "Panel.down", so one list shows both who
  // got an event and in what order.
  void OnPointerDown(PointerEventData&) override { Trace().push_back(name() + ".down"); }
  void OnPointerUp(PointerEventData&) override { Trace().push_back(name() + ".up"); }
  void OnPointerClick(PointerEventData&) override { Trace().push_back(name() + ".click"); }
};

// A 1000 x 500 screen; a canvas with a full-screen panel, a button in its lower left quarter and a
// second canvas above it with one small image.
const char* SCENE = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "UI.EventSystem", "pixelDragThreshold": 20}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "UI.Canvas", "sortingOrder": 0, "scaleFactor": 2},
     {"type": "UI.GraphicRaycaster"}],
   "children": [
     {"name": "Panel", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "UI.Image", "sprite": "panel"}],
      "children": [
        {"id": "button", "name": "Button", "components": [
           {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
           {"type": "UI.Image", "sprite": "button"}, {"type": "UI.Button"}],
         "children": [{"name": "Label", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "UI.Text", "text": "Play"}]}]}]}]},
  {"name": "Overlay", "components": [{"type": "UI.Canvas", "sortingOrder": 5}, {"type": "UI.GraphicRaycaster"}],
   "children": [{"name": "Badge", "components": [
     {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [30, 30]},
     {"type": "UI.Image", "fillAmount": 0.5, "imageType": "Filled"}]}]}]})";

class UiTest : public testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<PointerProbe>("PointerProbe");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
    // The screen size is set before the scene is loaded and stepped, because Panel stretches over
    // the whole screen and its expected 1000 x 500 rectangle depends on it.
    Application::Facts().screenWidth = 1000;
    Application::Facts().screenHeight = 500;
    LoadScene(SCENE);
    Step();
  }
  // Keeps the order of RaycastAll, so a test can compare the whole stack under a screen point,
  // front to back.
  static std::vector<std::string> Hits(Vector2 p) {
    std::vector<RaycastResult> r;
    EventSystem::current()->RaycastAll(p, r);
    std::vector<std::string> names;
    for (auto& h : r) names.push_back(h.gameObject->name());
    return names;
  }
  // One finger presses at `down`, moves once to `up` and is released there. With the scene's drag
  // threshold of 20, going from (50, 50) to (60, 55) is about 11.2 pixels and still a tap.
  void Tap(Vector2 down, Vector2 up) {
    InputFeed::Push({FingerEvent::Kind::Down, 0, down});
    Step();
    InputFeed::Push({FingerEvent::Kind::Move, 0, up});
    Step();
    InputFeed::Push({FingerEvent::Kind::Up, 0, up});
    Step(2);
  }
};

// With scale factor 2 the Button's position (10, 10) becomes (20, 20) and its size 100 x 50
// becomes 200 x 100. Label is anchored from 0 to 1 with a zero sizeDelta, so it must match the
// Button's rectangle at either scale.
TEST_F(UiTest, RectanglesFollowAnchorsPivotScaleFactorAndObjectScale) {
  auto* button = GameObject::Find("Button")->GetComponent<RectTransform>();
  EXPECT_EQ(button->GetWorldRect(), (Rect{20, 20, 200, 100})) << "canvas units are two pixels";
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<RectTransform>()->GetWorldRect(), (Rect{20, 20, 200, 100}));
  EXPECT_EQ(GameObject::Find("Panel")->GetComponent<RectTransform>()->GetWorldRect(), (Rect{0, 0, 1000, 500}));
  button->transform()->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(button->GetWorldRect(), (Rect{20, 20, 100, 50})) << "scaled about its pivot";
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<RectTransform>()->GetWorldRect(), (Rect{20, 20, 100, 50}));
  // At scale zero the rectangle has no area, so even the pivot point itself must not count as
  // inside.
  button->transform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(button->ContainsScreenPoint({20, 20}));
}

// The point (30, 30) lies in all three images, since the Button covers x 20 to 220 and y 20 to
// 120, while (500, 300) is over the Panel alone. The steps build on one another: once the Badge
// stops being a target it stays out of the later checks.
TEST_F(UiTest, RaycastReturnsHitsTopmostFirst) {
  EXPECT_EQ(Hits({30, 30}), (std::vector<std::string>{"Badge", "Button", "Panel"})) << "higher canvas first, text not a target";
  EXPECT_EQ(Hits({500, 300}), (std::vector<std::string>{"Panel"}));
  GameObject::Find("Badge")->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Hits({30, 30}), (std::vector<std::string>{"Button", "Panel"}));
  auto* group = GameObject::Find("Panel")->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_TRUE(Hits({30, 30}).empty()) << "a group that does not block hides its whole branch";
  // Blocking is switched on again first, so the empty result below comes from the disabled Canvas
  // and not from the group.
  group->blocksRaycasts = true;
  GameObject::Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Hits({30, 30}).empty());
}

TEST_F(UiTest, ButtonClicksRunTheirCurrentActions) {
  // The Badge sits on the canvas with the higher sorting order and starts at (20, 20), so it is
  // taken out to keep it from catching taps meant for the Button.
  GameObject::Find("Badge")->SetActive(false);
  auto* button = GameObject::Find("Button")->GetComponent<Button>();
  int first = 0, second = 0;
  // The counters are running totals, so a later check of the same value proves that the listener
  // stayed silent in between.
  button->onClick.Add([&] { first++; });
  Tap({50, 50}, {60, 55});
  EXPECT_EQ(first, 1);
  button->onClick.Clear();
  button->onClick.Add([&] { second++; });
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "actions replaced at run time";
  Tap({50, 50}, {900, 400});
  EXPECT_EQ(second, 1) << "released elsewhere: no click";
  button->interactable = false;
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(second, 1);
  // The Button's own flag is restored, so the group on its parent is the only thing left to stop
  // the click.
  button->interactable = true;
  GameObject::Find("Panel")->AddComponent<CanvasGroup>()->interactable = false;
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(second, 1) << "a group that is not interactable";
}

TEST_F(UiTest, PointerHandlersGetDownUpAndClickFromTheNearestHandler) {
  GameObject::Find("Badge")->SetActive(false);
  GameObject::Find("Panel")->AddComponent<PointerProbe>();
  // This point is clear of the Button, so the Panel is hit directly, and the 10-pixel move stays
  // under the threshold, which lets the click follow the up.
  Tap({600, 300}, {610, 300});
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Panel.down", "Panel.up", "Panel.click"}));
  Trace().clear();
  InputFeed::Push({FingerEvent::Kind::Down, 4, {600, 300}});
  Step();
  // Cancel still balances the down with an up, so a handler that keeps a pressed state gets the
  // chance to let go of it.
  InputFeed::Push({FingerEvent::Kind::Cancel, 4, {600, 300}});
  Step(2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Panel.down", "Panel.up"})) << "a cancelled finger does not click";
}

TEST_F(UiTest, ToggleFlipsAndReportsAndShowsItsMark) {
  GameObject::Find("Badge")->SetActive(false);
  auto* go = GameObject::Find("Button");
  // Removed at once, so the Toggle added next is the only one of the two controls on the object
  // when the taps arrive.
  DestroyImmediate(go->GetComponent<Button>());
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphic = GameObject::Find("Label")->GetComponent<Text>();
  // Done before the listener is added, so `seen` holds only what the two taps cause: off to on,
  // then back to off.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->graphic->enabled());
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Tap({50, 50}, {50, 50});
  Tap({50, 50}, {50, 50});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle->isOn());
}

class ScrollTest : public testing::EngineFixture {
 protected:
  // Movement is clamped and inertia is off, so the strip rests where the finger leaves it and the
  // tests can compare exact positions.
  void SetUp() override {
    EngineFixture::SetUp();
    Application::Facts().screenWidth = 1000;
    Application::Facts().screenHeight = 500;
    // A 400-pixel view over a 1000-pixel strip, with a button on the strip.
    LoadScene(R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "UI.EventSystem", "pixelDragThreshold": 10}]},
      {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}], "children": [
        {"id": "view", "name": "View", "components": [
           {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 100]},
           {"type": "UI.Image"}, {"type": "UI.ScrollRect", "content": {"ref": "strip"}, "vertical": false,
            "movementType": "Clamped", "inertia": false}],
         "children": [{"id": "strip", "name": "Strip", "components": [
           {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 100]}],
           "children": [{"name": "Item", "components": [
             {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
             {"type": "UI.Image"}, {"type": "UI.Button"}]}]}]}]}]})");
    Step();
    scroll = GameObject::Find("View")->GetComponent<ScrollRect>();
    item = GameObject::Find("Item")->GetComponent<Button>();
    item->onClick.Add([this] { clicks++; });
  }
  // Moves the finger along y = 50 in steps of at most 5 pixels, one frame each, so that crossing
  // the 10-pixel threshold happens at a known point.
  void Drag(float fromX, float toX) {
    InputFeed::Push({FingerEvent::Kind::Down, 0, {fromX, 50}});
    Step();
    for (float x = fromX; x != toX;) {
      // Limiting the step to the remaining distance makes the last one land on toX, which the
      // loop's exact float comparison relies on; the whole-number positions used here keep that
      // exact.
      x += (toX > x ? 1 : -1) * std::min(5.0f, std::fabs(toX - x));
      InputFeed::Push({FingerEvent::Kind::Move, 0, {x, 50}});
      Step();
    }
    InputFeed::Push({FingerEvent::Kind::Up, 0, {toX, 50}});
    Step(2);
  }
  ScrollRect* scroll = nullptr;
  Button* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DraggingScrollsClampedAndTakesTheClickAway) {
  Drag(50, 45);
  EXPECT_EQ(clicks, 1) << "below the drag threshold it is a click";
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, 0);
  // The moves go 50, 45, 40, and at 40 the distance reaches the threshold and the drag begins.
  // From there to -150 is 190 pixels, hence -190. The Item travels along to -190..-90, so the
  // finger is still within its bounds at the end and it is the drag that withholds the click.
  Drag(50, -150);
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -190) << "follows the finger from where the drag began";
  // The 1000-pixel strip in the 400-pixel view leaves 600 pixels to scroll, which is the range the
  // normalized position divides by.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 190.0f / 600.0f);
  // Unclamped, this would take the strip from -190 to about -880, well past the end at -600.
  Drag(300, -400);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -600) << "clamped at the far end";
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -300);
  scroll->SetEnabled(false);
  Drag(300, 200);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -300) << "a disabled view does not scroll";
}

}  // namespace
}  // namespace engine
