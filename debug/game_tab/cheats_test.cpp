#include "debug/game_tab/cheats.h"

#include <string>

#include "debug/testing/console_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace {

class CheatsTest : public debug_console::testing::ConsoleFixture {
 protected:
  // An interface with an opaque image, a half-transparent image, a text and a switched-off badge, and a
  // hider over it.
  static std::string Scene() {
    return R"({"objects": [
      {"id": "ui", "name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
       "children": [
         {"id": "opaque", "name": "Opaque", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "color": [1, 0, 0, 1]}]},
         {"id": "half", "name": "Half", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "color": [0, 1, 0, 0.5]}]},
         {"id": "label", "name": "Label", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text", "text": "7", "color": [0, 0, 1, 0.75]}]},
         {"id": "badge", "name": "Badge", "active": false, "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "color": [1, 1, 0, 0.25]}]}
       ]},
      {"name": "Hider", "components": [{"type": "CheatDisableUIVisibility", "targetTransforms": [{"ref": "ui"}]}]}
    ]})";
  }
  static engine::Graphic* G(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<engine::Graphic>() : nullptr;
  }
  static float Alpha(const char* name) { return G(name)->color.a; }
};

// Hidden in one scene, the interface stays hidden in the next one, a part switched on later is hidden in
// the frame it shows, and showing again gives every part its own alpha and colour back.
TEST_F(CheatsTest, TheHiddenInterfaceStaysHiddenAcrossScenesAndComesBackExactly) {
  LoadScene(Scene(), "First");
  Step(1);
  ASSERT_NE(CheatDisableUIVisibility::Instance(), nullptr);
  CheatDisableUIVisibility::Instance()->ToggleUIVisibility();
  EXPECT_FALSE(CheatDisableUIVisibility::visible());
  for (const char* name : {"Opaque", "Half", "Label"}) EXPECT_EQ(Alpha(name), 0.0f) << name;
  EXPECT_EQ(G("Opaque")->color.r, 1.0f) << "the colour is kept";

  LoadScene(Scene(), "Second");
  Step(1);
  for (const char* name : {"Opaque", "Half", "Label"}) EXPECT_EQ(Alpha(name), 0.0f) << "next scene: " << name;
  engine::GameObject::Find("Canvas")->transform()->Find("Badge")->gameObject()->SetActive(true);
  Step(1);
  EXPECT_EQ(Alpha("Badge"), 0.0f) << "shown later, hidden within one frame";

  CheatDisableUIVisibility::Instance()->ToggleUIVisibility();
  EXPECT_TRUE(CheatDisableUIVisibility::visible());
  EXPECT_EQ(Alpha("Opaque"), 1.0f);
  EXPECT_EQ(Alpha("Half"), 0.5f);
  EXPECT_EQ(Alpha("Label"), 0.75f);
  EXPECT_EQ(Alpha("Badge"), 0.25f);
  Step(2);
  EXPECT_EQ(Alpha("Half"), 0.5f) << "no longer hidden each frame";
}

// A part recorded while hidden and then switched off still gets its alpha back when the interface shows.
TEST_F(CheatsTest, APartSwitchedOffWhileHiddenComesBackWhenShown) {
  LoadScene(Scene(), "First");
  Step(1);
  CheatDisableUIVisibility::Instance()->ToggleUIVisibility();
  engine::GameObject::Find("Half")->SetActive(false);
  CheatDisableUIVisibility::Instance()->ToggleUIVisibility();
  engine::GameObject* half = engine::GameObject::Find("Canvas")->transform()->Find("Half")->gameObject();
  half->SetActive(true);
  EXPECT_EQ(half->GetComponent<engine::Graphic>()->color.a, 0.5f);
}

// One hider per scene, and cheat objects never exist in the running game.
TEST_F(CheatsTest, ASecondHiderAndCheatObjectsRemoveThemselves) {
  LoadScene(R"({"objects": [
    {"name": "HiderA", "components": [{"type": "CheatDisableUIVisibility"}]},
    {"name": "HiderB", "components": [{"type": "CheatDisableUIVisibility"}]},
    {"name": "EditorOnly", "components": [{"type": "CheatObject"}]}
  ]})", "Cheats");
  Step(1);
  EXPECT_EQ(CheatDisableUIVisibility::Instance()->gameObject()->name(), "HiderA");
  EXPECT_EQ(engine::GameObject::Find("HiderB"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("EditorOnly"), nullptr);
  LoadScene(R"({"objects": []})", "Empty");
  Step(1);
  EXPECT_EQ(CheatDisableUIVisibility::Instance(), nullptr) << "the scene's hider went with it";
}

}  // namespace
