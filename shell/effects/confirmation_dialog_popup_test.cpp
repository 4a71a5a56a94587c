#include "shell/effects/confirmation_dialog_popup.h"

#include "shell/effects/display_kvp.h"
#include "shell/effects/not_breakable_text.h"
#include "shell/effects/scroll_rect_events.h"
#include "shell/testing/shell_fixture.h"

namespace {

class ConfirmationDialogPopupTest : public shell::testing::ShellFixture {};

TEST_F(ConfirmationDialogPopupTest, PresentShowsTheTextsAndEachButtonRunsItsActionOnce) {
  LoadScene(R"({"objects": [{"name": "Dialog", "active": false, "components": [{"type": "ConfirmationDialogPopup",
      "label": {"ref": "l"}, "cancelLabel": {"ref": "c"}, "confirmLabel": {"ref": "o"}}],
      "children": [{"id": "l", "name": "Label"}, {"id": "c", "name": "No"}, {"id": "o", "name": "Yes"}]}]})");
  auto* dialog = engine::FindObjectOfType<ConfirmationDialogPopup>(true);
  ASSERT_NE(dialog, nullptr);
  int cancelled = 0, confirmed = 0;
  dialog->Present("Delete snapshot?", "No", "Yes", [&] { ++cancelled; }, [&] { ++confirmed; });
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(ui->texts[dialog->label.get()], "Delete snapshot?");
  EXPECT_EQ(ui->texts[dialog->cancelLabel.get()], "No");
  EXPECT_EQ(ui->texts[dialog->confirmLabel.get()], "Yes");
  dialog->Confirm();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  dialog->Confirm();
  EXPECT_EQ(confirmed, 1) << "forgotten";
  dialog->Cancel();
  EXPECT_EQ(cancelled, 1);
}

TEST_F(ConfirmationDialogPopupTest, AnActionMayPresentTheDialogAgain) {
  auto* go = engine::GameObject::Create("Dialog");
  auto* dialog = go->AddComponent<ConfirmationDialogPopup>();
  int second = 0;
  dialog->Present("Sure?", "No", "Yes", nullptr, [&] {
    dialog->Present("Really sure?", "No", "Yes", nullptr, [&] { ++second; });
  });
  dialog->Confirm();
  EXPECT_TRUE(go->activeSelf()) << "the second question is showing";
  dialog->Confirm();
  EXPECT_EQ(second, 1);
}

TEST_F(ConfirmationDialogPopupTest, NotBreakableTextSwapsSpacesForNoBreakSpaces) {
  auto* go = engine::GameObject::Create("Title");
  ui->texts[go] = "Play with  pets";
  go->AddComponent<NotBreakableText>();
  Step();
  EXPECT_EQ(ui->texts[go], "Play\xC2\xA0with\xC2\xA0\xC2\xA0pets");
  auto* empty = engine::GameObject::Create("Empty");
  empty->AddComponent<NotBreakableText>();
  Step();
  EXPECT_TRUE(LogContains("NotBreakableText: Empty has no text"));
}

TEST_F(ConfirmationDialogPopupTest, SmallRecordsAndScrollFlag) {
  DisplayKVP<int> kvp("Cat", 3);
  EXPECT_EQ(kvp.Key, "Cat");
  EXPECT_EQ(kvp.Value, 3);
  EXPECT_TRUE(kvp.Guid.empty());
  auto* scroll = engine::GameObject::Create("Palette")->AddComponent<ScrollRectEvents>();
  EXPECT_FALSE(scroll->IsScrolling());
  scroll->OnBeginDrag();
  EXPECT_TRUE(scroll->IsScrolling());
  scroll->OnEndDrag();
  EXPECT_FALSE(scroll->IsScrolling());
}

}  // namespace
