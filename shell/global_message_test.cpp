/*
 * Checks the panel through its static calls, with and without a panel in the scene. The scene text
 * holds one panel whose button is bound to "HideOnClick" on the panel itself, so the click test
 * covers the binding as well as the handler. Loading the same text a second time provides the
 * rival panel for the last test.
 */
#include "shell/global_message.h"

#include "engine/testing/engine_fixture.h"
#include "engine/ui/selectable.h"
#include "shell/shell_components.h"

using engine::GameObject;

namespace {

// A panel whose own button hides it.
const char* SCENE = R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
  {"id": "panel", "name": "Panel", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"},
     {"type": "GlobalMessage"}, {"type": "UI.Button", "onClick": [{"target": {"ref": "panel"}, "method": "HideOnClick"}]}],
   "children": [{"name": "Text", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text", "text": "Saved!"}]}]}]}]})";

class GlobalMessageTest : public engine::testing::EngineFixture {
 protected:
  // The scene names the panel by its type string, so the shell's components have to be registered
  // next to the engine's own.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

TEST_F(GlobalMessageTest, WithoutAPanelNothingShows) {
  EXPECT_FALSE(GlobalMessage::IsActive());
  // Without a panel, `Show` logs a warning and `Hide` does nothing.
  GlobalMessage::Show("x");
  GlobalMessage::Hide();
  EXPECT_FALSE(GlobalMessage::IsActive());
  EXPECT_TRUE(LogContains("GlobalMessage::Show: there is no message panel"));
}

TEST_F(GlobalMessageTest, APanelStartsHiddenAndStaysThreeSecondsAfterTheLastShow) {
  LoadScene(SCENE);
  Step();
  EXPECT_FALSE(GlobalMessage::IsActive());
  GlobalMessage::Show("ignored");
  EXPECT_TRUE(GlobalMessage::IsActive());
  StepSeconds(2);
  GlobalMessage::Show("again");
  // 4.5 s after the first show but only 2.5 s after the second, so the panel is still up.
  StepSeconds(2.5);
  EXPECT_TRUE(GlobalMessage::IsActive()) << "the second show restarted the timer";
  // Completes the three seconds counted from the second show.
  StepSeconds(0.5);
  EXPECT_FALSE(GlobalMessage::IsActive());
  // The timeout hides through `SetShown`, which also zeroes the timer.
  EXPECT_FLOAT_EQ(GlobalMessage::instance()->visibleTimer, 0);
}

TEST_F(GlobalMessageTest, ItsButtonHidesIt) {
  LoadScene(SCENE);
  Step();
  GlobalMessage::Show("x");
  GameObject::Find("Panel")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(GlobalMessage::IsActive());
}

TEST_F(GlobalMessageTest, ALaterPanelReplacesTheEarlierOne) {
  LoadScene(SCENE);
  engine::Ref<GlobalMessage> first(GlobalMessage::instance());
  // Loaded additively, so the first panel stays alive and the two can be compared.
  engine::SceneManager::LoadSceneFromText("Other", SCENE, engine::LoadSceneMode::Additive);
  ASSERT_TRUE(first);
  GlobalMessage* second = GlobalMessage::instance();
  ASSERT_NE(second, first.get());
  GlobalMessage::Show("x");
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_FALSE(first->gameObject()->activeSelf());
}

}  // namespace
