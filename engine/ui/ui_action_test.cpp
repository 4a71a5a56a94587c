/*
 * Drives bound controls from finger input down to a handler component and checks which operations
 * ran and what was logged. The fixture registers the handler type, sets the screen size and loads
 * the scene, in that order, since the scene names the type and the taps rely on the size. Each
 * test then works on the same three controls: one button that works, one switch, and one button
 * naming an unknown operation.
 */
#include "engine/ui/ui_action.h"

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// A handler object as a scene controller stands: two operations it knows by name.
class Handlers : public Component, public IUIActionTarget {
 public:
  // Returning false for an unknown name is what lets UIAction go on searching and finally log its
  // warning.
  bool InvokeAction(const std::string& method) override {
    if (method != "Play" && method != "Flip") return false;
    calls.push_back(method);
    return true;
  }
  std::vector<std::string> calls;
};

// A 1000 x 500 screen with a button in the lower left corner and a switch beside it, both bound in
// content to the handler object; a third button names an operation nobody has.
const char* SCENE = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]},
  {"id": "handlers", "name": "Handlers", "components": [{"type": "Handlers"}]},
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}], "children": [
    {"name": "Play", "components": [
       {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
       {"type": "UI.Image"}, {"type": "UI.Button", "onClick": [{"target": {"ref": "handlers"}, "method": "Play"}]}]},
    {"name": "Switch", "components": [
       {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [200, 0], "sizeDelta": [100, 100]},
       {"type": "UI.Image"}, {"type": "UI.Toggle", "isOn": true,
        "onValueChanged": [{"target": {"ref": "handlers"}, "method": "Flip"}, {"method": "NoTarget"}]}]},
    {"name": "Broken", "components": [
       {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [400, 0], "sizeDelta": [100, 100]},
       {"type": "UI.Image"}, {"type": "UI.Button", "onClick": [{"target": {"ref": "handlers"}, "method": "Jump"}]}]}]}]})";

class UIActionTest : public testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<Handlers>("Handlers");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    Application::Facts().screenWidth = 1000;
    Application::Facts().screenHeight = 500;
    LoadScene(SCENE);
    Step();
    handlers = GameObject::Find("Handlers")->GetComponent<Handlers>();
  }
  // Down and up fall in separate steps, so that the event system sees a press and then a release
  // at the same point, which makes a click.
  void Tap(Vector2 at) {
    InputFeed::Push({FingerEvent::Kind::Down, 0, at});
    Step();
    InputFeed::Push({FingerEvent::Kind::Up, 0, at});
    Step(2);
  }
  Handlers* handlers = nullptr;
};

TEST_F(UIActionTest, ContentBoundOperationsRunOnClicksAndSwitchChanges) {
  // Logged while the scene loaded. Only the entry without a target is dropped; the Flip entry
  // beside it still runs below.
  EXPECT_TRUE(LogContains("UI.Toggle.onValueChanged has an unexpected entry")) << "an entry without a target";
  Tap({50, 50});
  // The switch covers x 200 to 300 and starts on, so this tap turns it off and reports one change.
  Tap({250, 50});
  EXPECT_EQ(handlers->calls, (std::vector<std::string>{"Play", "Flip"}));
  EXPECT_FALSE(GameObject::Find("Switch")->GetComponent<Toggle>()->isOn());

  // Lands on the third button, at x 400 to 500; its handler object exists but refuses "Jump".
  Tap({450, 50});
  EXPECT_TRUE(LogContains("UI.Button: Handlers has no operation Jump"));

  auto* play = GameObject::Find("Play")->GetComponent<Button>();
  // Clear removes the listener that content bound, so the next tap adds no call and the count
  // stays at 2.
  play->onClick.Clear();
  Tap({50, 50});
  EXPECT_EQ(handlers->calls.size(), 2u) << "bound actions are replaced like any other";
}

TEST_F(UIActionTest, AGoneOrDisabledTargetIsOneWarning) {
  auto* play = GameObject::Find("Play")->GetComponent<Button>();
  // A disabled component is passed over, so the warning is the one for an unknown operation, not
  // the one for a lost target.
  handlers->SetEnabled(false);
  play->Press();
  EXPECT_TRUE(LogContains("UI.Button: Handlers has no operation Play"));
  // Destroyed at once, so the binding's reference is already empty at the next press.
  DestroyImmediate(GameObject::Find("Handlers"));
  play->Press();
  EXPECT_TRUE(LogContains("UI.Button: the target of Play is gone"));
}

}  // namespace
}  // namespace engine
