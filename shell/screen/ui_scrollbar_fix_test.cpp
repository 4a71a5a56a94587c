/*
 * Checks that the scroll view takes its vertical position from the bar's value less half the
 * handle size, both for the loaded value and after a change made in code.
 */
#include "shell/screen/ui_scrollbar_fix.h"

#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "shell/testing/shell_fixture.h"

namespace {

class UIScrollbarFixTest : public shell::testing::ShellFixture {};

TEST_F(UIScrollbarFixTest, TheViewFollowsTheHandleCentre) {
  // The list is 1400 high in a view of 400, which leaves 1000 to scroll, so a normalised position
  // has a real range to map to. Inertia is off so that no leftover motion shifts the position
  // between steps.
  LoadScene(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
      {"id": "view", "name": "View", "components": [
         {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 400]},
         {"type": "UI.ScrollRect", "content": {"ref": "list"}, "horizontal": false, "movementType": "Unrestricted",
          "inertia": false}],
       "children": [{"id": "list", "name": "List", "components": [
         {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 1400]}]}]},
      {"id": "bar", "name": "Bar", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Scrollbar", "value": 0.6, "size": 0.4}]},
      {"name": "Fix", "components": [{"type": "UIScrollbarFix", "scrollRect": {"ref": "view"}, "scrollbar": {"ref": "bar"}}]}]}]})");
  auto* scroll = engine::GameObject::Find("View")->GetComponent<engine::ScrollRect>();
  auto* bar = engine::GameObject::Find("Bar")->GetComponent<engine::Scrollbar>();
  Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f - 0.2f, 1e-5);
  // The bar holds 1 after this, so the view goes to 1 - 0.4 / 2 = 0.8.
  bar->SetValue(1.5f);
  Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 0.2f, 1e-5) << "the bar's value is clamped to 1";
}

}  // namespace
