/*
 * Tests the toast, the hub's screen root and the copy button on a portrait screen with a notch.
 * The toast tests move time forward in fixed amounts and look at position, opacity and existence
 * at the moments where the toast changes phase. The static accessors currentView and instance must
 * give null once their object is gone, and the tests check that too.
 */
#include <string>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/hub_widgets.h"
#include "accounts_hub/ui/toast_system.h"
#include "engine/clipboard.h"
#include "engine/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;

class WidgetsTest : public accounts_hub::testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    engine::Device::SetScreenSize(1000, 2000);
    engine::Device::SetSafeArea({0, 0, 1000, 1900});  // a 100-pixel notch at the top
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}]}]})");
  }
};

TEST_F(WidgetsTest, ToastDropsInBelowTheNotchFadesFromTwoSecondsAndGoesAtThree) {
  ToastSystem::Show("Saved");
  auto* view = ToastSystem::currentView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), GameObject::Find("Canvas")->transform());
  auto* rt = view->GetComponent<engine::RectTransform>();
  // The text is reckoned at 18 pixels a character, half the font size: 5 * 18 = 90, and 140 with
  // the padding. The height is 65 + 50 = 115.
  EXPECT_EQ(rt->sizeDelta, (engine::Vector2{90 + 50, 65 + 50})) << "five characters at font size 36, and the paddings";
  auto* label = GameObject::Find("Label")->GetComponent<engine::Text>();
  EXPECT_EQ(label->text, "Saved");
  StepSeconds(0.375);
  // The drop has ended by now, at -157.5: the notch's 100 plus half the toast's height of 115.
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -(100 + 115.0f / 2));
  StepSeconds(2 - 0.375);
  EXPECT_FLOAT_EQ(label->color.a, 1);
  StepSeconds(0.5);
  // Halfway through the one-second fade. The background starts from 0.9, so it stands at 0.45
  // while the label is at 0.5.
  EXPECT_NEAR(label->color.a, 0.5, 0.02);
  EXPECT_NEAR(GameObject::Find("Background")->GetComponent<engine::Image>()->color.a, 0.45, 0.02) << "from its own 0.9";
  StepSeconds(0.5);
  Step();
  EXPECT_EQ(ToastSystem::currentView(), nullptr);
  EXPECT_EQ(GameObject::Find("ToastMessage"), nullptr);
}

TEST_F(WidgetsTest, ANewToastReplacesTheOneOnScreenAtOnce) {
  ToastSystem::Show("First");
  auto* first = ToastSystem::currentView()->gameObject();
  // The Ref turns empty when its object is destroyed, which the plain pointer cannot show.
  engine::Ref<GameObject> firstRef(first);
  StepSeconds(1);
  ToastSystem::Show("Second");
  EXPECT_FALSE(firstRef) << "destroyed at once, not at the end of the frame";
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<engine::Text>()->text, "Second");
  // 3.5 seconds after the first toast and 2.5 after the second, so the first one's end must not
  // take the second down.
  StepSeconds(2.5);
  EXPECT_NE(ToastSystem::currentView(), nullptr) << "the second has its own three seconds";
  StepSeconds(0.5 + 2 * FRAME);
  EXPECT_EQ(ToastSystem::currentView(), nullptr);
}

TEST_F(WidgetsTest, ScreenRootIsTheFirstAndALaterOneRemovesItself) {
  auto* first = GameObject::Create("Root");
  first->AddComponent<SubscriptionScreenRoot>();
  GameObject::Create("Second")->AddComponent<SubscriptionScreenRoot>();
  // The later root is gone only after a frame has passed, so the lookup has to wait for it.
  Step();
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(SubscriptionScreenRoot::instance()->gameObject(), first);
  SubscriptionScreenRoot::SetEnabled(false);
  EXPECT_FALSE(first->activeSelf());
  SubscriptionScreenRoot::SetEnabled(true);
  EXPECT_TRUE(first->activeSelf());
  engine::Destroy(first);
  Step();
  EXPECT_EQ(SubscriptionScreenRoot::instance(), nullptr);
  SubscriptionScreenRoot::SetEnabled(true);  // none: nothing happens
}

TEST_F(WidgetsTest, CopyButtonPutsItsTextOnTheClipboard) {
  LoadScene(R"({"objects": [{"id": "code", "name": "Code", "components": [{"type": "UI.Text", "text": "K7-PQ2"}]},
    {"name": "Copy", "components": [{"type": "CopyToClipboardUtility", "textField": {"ref": "code"}}]},
    {"name": "Broken", "components": [{"type": "CopyToClipboardUtility"}]}]})");
  // Goes by the action name, as a button bound in content does; the call further down uses the
  // method directly.
  GameObject::Find("Copy")->GetComponent<CopyToClipboardUtility>()->InvokeAction("CopyCodeToClipboard");
  EXPECT_EQ(engine::Clipboard::GetText(), "K7-PQ2");
  GameObject::Find("Broken")->GetComponent<CopyToClipboardUtility>()->CopyCodeToClipboard();
  // Without a text field the clipboard keeps its earlier content, and the log names the object at
  // fault.
  EXPECT_EQ(engine::Clipboard::GetText(), "K7-PQ2");
  EXPECT_TRUE(LogContains("CopyToClipboardUtility::CopyCodeToClipboard: no text field on Broken"));
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
