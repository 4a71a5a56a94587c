/*
 * Covers the confirmation dialog and several small interface helpers: text with no-break spaces, a
 * sound for clicks on disabled controls, a key and value record and a scroll flag. Some tests
 * build their objects from content text, which also exercises the loading of references, while
 * others add components in code. Pointer handlers are called directly, without simulated input.
 */
#include "shell/effects/confirmation_dialog_popup.h"

#include "engine/audio/audio.h"
#include "engine/ui/canvas.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/display_kvp.h"
#include "shell/effects/not_breakable_text.h"
#include "shell/effects/scroll_rect_events.h"
#include "shell/effects/ui_click_disabled.h"
#include "shell/testing/shell_fixture.h"

namespace {

class ConfirmationDialogPopupTest : public shell::testing::ShellFixture {};

TEST_F(ConfirmationDialogPopupTest, PresentShowsTheTextsAndEachButtonRunsItsActionOnce) {
  LoadScene(R"({"objects": [{"name": "Dialog", "active": false, "components": [{"type": "ConfirmationDialogPopup",
      "label": {"ref": "l"}, "cancelLabel": {"ref": "c"}, "confirmLabel": {"ref": "o"}}],
      "children": [{"id": "l", "name": "Label", "components": [{"type": "UI.Text"}]},
                   {"id": "c", "name": "No", "components": [{"type": "UI.Text"}]},
                   {"id": "o", "name": "Yes", "components": [{"type": "UI.Text"}]}]}]})");
  // The dialog starts inactive, and passing true lets the search find it all the same.
  auto* dialog = engine::FindObjectOfType<ConfirmationDialogPopup>(true);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->label);
  int cancelled = 0, confirmed = 0;
  dialog->Present("Delete snapshot?", "No", "Yes", [&] { ++cancelled; }, [&] { ++confirmed; });
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->label->text, "Delete snapshot?");
  EXPECT_EQ(dialog->cancelLabel->text, "No");
  EXPECT_EQ(dialog->confirmLabel->text, "Yes");
  dialog->Confirm();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  // The first press cleared the confirm action, so this one only hides the dialog. The cancel
  // action is held separately and still runs below.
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
    // Runs while the outer action is still executing. Confirm holds that action in a local
    // variable, so storing a new one here does not destroy the lambda being run.
    dialog->Present("Really sure?", "No", "Yes", nullptr, [&] { ++second; });
  });
  dialog->Confirm();
  // Confirm hides the dialog before running the action; the other order would hide the second
  // question.
  EXPECT_TRUE(go->activeSelf()) << "the second question is showing";
  dialog->Confirm();
  EXPECT_EQ(second, 1);
}

TEST_F(ConfirmationDialogPopupTest, NotBreakableTextSwapsSpacesForNoBreakSpaces) {
  auto* go = engine::GameObject::Create("Title");
  auto* text = go->AddComponent<engine::Text>();
  text->text = "Play with  pets";
  go->AddComponent<NotBreakableText>();
  Step();
  // C2 A0 is the UTF-8 form of the no-break space; the double space becomes two of them, so the
  // spacing is kept.
  EXPECT_EQ(text->text, "Play\xC2\xA0with\xC2\xA0\xC2\xA0pets");
  auto* empty = engine::GameObject::Create("Empty");
  empty->AddComponent<NotBreakableText>();
  Step();
  EXPECT_TRUE(LogContains("NotBreakableText: Empty has no text"));
}

TEST_F(ConfirmationDialogPopupTest, ClickOnADisabledGroupPlaysNotEnough) {
  LoadScene(R"({"objects": [{"template": "SoundController"},
      {"name": "Buy", "components": [{"type": "UI.CanvasGroup", "interactable": true}, {"type": "UIClickDisabled"}]}]})");
  auto* buy = engine::GameObject::Find("Buy");
  auto* group = buy->GetComponent<engine::CanvasGroup>();
  // Empties the history so that the checks below cover just the two clicks.
  engine::Audio::ClearHistory();
  engine::PointerEventData data;
  buy->GetComponent<UIClickDisabled>()->OnPointerClick(data);
  EXPECT_TRUE(engine::Audio::History().empty()) << "an enabled control says nothing";
  group->interactable = false;
  buy->GetComponent<UIClickDisabled>()->OnPointerClick(data);
  ASSERT_EQ(engine::Audio::History().size(), 1u);
  EXPECT_EQ(engine::Audio::History().back().clip, "NotEnough_01");
}

TEST_F(ConfirmationDialogPopupTest, SmallRecordsAndScrollFlag) {
  DisplayKVP<int> kvp("Cat", 3);
  EXPECT_EQ(kvp.Key, "Cat");
  EXPECT_EQ(kvp.Value, 3);
  // The constructor used here takes no Guid, which starts out empty.
  EXPECT_TRUE(kvp.Guid.empty());
  auto* scroll = engine::GameObject::Create("Palette")->AddComponent<ScrollRectEvents>();
  engine::PointerEventData data;
  EXPECT_FALSE(scroll->IsScrolling());
  scroll->OnBeginDrag(data);
  EXPECT_TRUE(scroll->IsScrolling());
  scroll->OnEndDrag(data);
  EXPECT_FALSE(scroll->IsScrolling());
}

}  // namespace
