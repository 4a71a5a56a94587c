/*
 * Runs the saved data tab against snapshot folders on disk and scripted web replies. A test
 * instantiates the packaged template as a local or online tab, acts through its dropdowns, popups,
 * login form or handlers, and then reads back rows, message lines and colours. Much of that work
 * finishes on a later frame, so steps or waits stand between an action and its check. For the
 * online tests the replies must be in place before the action that sends the request, and a reply
 * set again for the same address takes the place of the former one.
 */
#include "debug/console/content_saved_data.h"

#include "debug/console/create_snapshot_popup.h"
#include "debug/console/login_form.h"
#include "debug/console/saved_data_snapshot_entry.h"
#include "debug/testing/snapshot_fixture.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "shell/effects/confirmation_dialog_popup.h"

namespace {

using Pipwick::ContentSavedData;
using Pipwick::CreateSnapshotPopup;
using Pipwick::GameSnapshotController;
using Pipwick::LoginForm;
using Pipwick::SavedDataSnapshotEntry;
using engine::testing::ScriptedReply;

// The message lines tell success from failure by colour: GREEN goes with a finished action, RED
// with a refusal or a failed exchange.
constexpr engine::Color GREEN{0, 1, 0, 1};
constexpr engine::Color RED{1, 0, 0, 1};

class ContentSavedDataTest : public debug_console::testing::SnapshotFixture {
 protected:
  void SetUp() override {
    SnapshotFixture::SetUp();
    SeedData();
  }
  // The packaged tab, of the given storage kind.
  ContentSavedData* MakeTab(const char* kind) {
    std::string text;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(engine::Files::ReadText(engine::Content::Root() + "/templates/DebugConsole/ContentSavedData.json", text));
    std::string local = R"("storage_type": "Local")";
    // The template must hold the storage type in exactly this spelling, one space included.
    // Otherwise find gives npos and replace throws std::out_of_range.
    text.replace(text.find(local), local.size(), std::string(R"("storage_type": ")") + kind + "\"");
    auto* go = Instantiate(text, std::string("SavedData") + kind);
    // One frame passes before the tab is handed over, so a local tab already has its rows when the
    // caller looks.
    Step();
    return go ? go->GetComponent<ContentSavedData>() : nullptr;
  }
  // Walks the children of the group instead of `entries`, so the result is the order on screen.
  // Destroyed rows stay attached until the frame ends and have to be skipped, or a name could
  // appear twice after a rebuild.
  std::vector<std::string> RowNames(ContentSavedData* tab) {
    std::vector<std::string> names;
    for (auto* child : tab->snapshots_group->transform()->children()) {
      auto* row = child->gameObject()->GetComponent<SavedDataSnapshotEntry>();
      if (row && !child->gameObject()->IsDestroyPending() && row->snapshot) names.push_back(row->snapshot->name);
    }
    return names;
  }
  std::string Base() { return GameSnapshotController::server_url() + "/saved_data_manager/"; }
  // Names and dates are picked so that the two sort keys disagree: by date the order is b, C, a,
  // by name a, b, C. The capital C also shows whether case matters, since plain byte order would
  // put it first.
  void AnswerList() {
    Web().On(Base() + "get", ScriptedReply::Ok(
        R"({"status":"success","files":[{"creation_date":"2026-03-10 08:00:00","name":"b","url":"https://f/b.zip"},)"
        R"({"creation_date":"2026-03-12 08:00:00","name":"a","url":"https://f/a.zip"},)"
        R"({"creation_date":"2026-03-11 08:00:00","name":"C","url":"https://f/c.zip"}]})"));
  }
  // Submits through the form's own handler, so its check for empty fields runs as well.
  void LogIn(LoginForm* form, const std::string& user, const std::string& password) {
    form->username_input->SetText(user);
    form->password_input->SetText(password);
    form->OnSubmitForm();
  }
};

TEST_F(ContentSavedDataTest, ALocalTabListsCreatesAndDeletesSnapshots) {
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("b"));
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("a"));
  auto* tab = MakeTab("Local");
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->sort_parameter_dropdown->options(), (std::vector<std::string>{"Name", "Date"}));
  EXPECT_EQ(tab->sort_order_dropdown->options(), (std::vector<std::string>{"ASC", "DSC"}));
  // Index 1 is Date in the first dropdown and DSC in the second, which makes newest first the
  // starting order.
  EXPECT_EQ(tab->sort_parameter_dropdown->value(), 1);
  EXPECT_EQ(tab->sort_order_dropdown->value(), 1);
  // Two snapshots are made above; the third, "old", comes from the fixture.
  ASSERT_EQ(tab->entries.size(), 3u);

  // Setting a dropdown sorts the rows at once, so no frame step is needed before the check.
  tab->sort_parameter_dropdown->SetValue(0);
  tab->sort_order_dropdown->SetValue(0);
  EXPECT_EQ(RowNames(tab), (std::vector<std::string>{"a", "b", "old"}));
  // A label is the date, a space and the name. A date such as "2026-03-12 08:00:00" has 19
  // characters, so cutting there leaves " a" whatever the clock says.
  EXPECT_EQ(tab->entries[0]->label->text.substr(19), " a");

  // The outer spaces are dropped and the inner one is kept, so the folder is "new one". Its row
  // also lands in sorted place, between "b" and "old".
  tab->OnSaveSnapshot("  new one  ");
  Step();
  EXPECT_TRUE(engine::Files::DirectoryExists(Path("game_snapshots/new one")));
  EXPECT_EQ(RowNames(tab), (std::vector<std::string>{"a", "b", "new one", "old"}));

  // Under ascending names the first entry is "a". The click only opens the dialog; the folder goes
  // once the confirm button is pressed.
  tab->entries[0]->OnClickDelete();
  auto* dialog = tab->GetPopup();
  EXPECT_EQ(dialog->label->text, "Delete 'a' snapshot?");
  EXPECT_EQ(dialog->cancelLabel->text, "Cancel");
  EXPECT_EQ(dialog->confirmLabel->text, "Delete");
  dialog->transform()->Find("ConfirmButton")->gameObject()->GetComponent<engine::Button>()->Press();
  Step();
  EXPECT_FALSE(engine::Files::DirectoryExists(Path("game_snapshots/a")));
  EXPECT_EQ(tab->info_text->text, "Deleted 'a' snapshot");
  EXPECT_EQ(tab->info_text->color, GREEN);
  EXPECT_EQ(RowNames(tab), (std::vector<std::string>{"b", "new one", "old"}));

  // An online snapshot's deletion is not this tab's.
  GameSnapshotController::OnSnapshotDeletedEvent().Invoke({Pipwick::SnapshotStorageType::Online, {}, "b", "u"});
  // A local row named "b" exists too, so the storage kind alone tells this event apart.
  EXPECT_EQ(tab->info_text->text, "Deleted 'a' snapshot");

  // Hiding the tab drops its rows, and the step lets the pending destruction finish so that the
  // child count reaches 0.
  tab->gameObject()->SetActive(false);
  Step();
  EXPECT_TRUE(tab->entries.empty());
  EXPECT_EQ(tab->snapshots_group->transform()->childCount(), 0);
}

TEST_F(ContentSavedDataTest, TheNamePopupAcceptsOnlyAFolderName) {
  auto* tab = MakeTab("Local");
  auto* popup = tab->create_snapshot_popup.get();
  tab->OnCreateClicked();
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  struct Case {
    const char* text;
    bool usable;
  };
  // " .. " is refused although it has spaces around it, so the text is trimmed before the dot
  // names are checked.
  for (auto [text, usable] : std::initializer_list<Case>{{"", false}, {"   ", false}, {"a/b", false}, {"a\\b", false},
                                                         {".", false}, {" .. ", false}, {"  ok  ", true}}) {
    EXPECT_EQ(CreateSnapshotPopup::ValidateInput(text), usable) << "'" << text << "'";
    popup->input_field->SetText(text);
    EXPECT_EQ(popup->confirm_button->interactable, usable) << "'" << text << "'";
  }
  // The length is given because a string built from the bare literal would end at the NUL and test
  // only "a".
  EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::string("a\0b", 3)));
  // The last case of the loop left "  ok  " in the field and the button enabled. This press
  // depends on it, and the saved folder is the trimmed "ok".
  popup->confirm_button->Press();
  Step();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(engine::Files::DirectoryExists(Path("game_snapshots/ok")));
}

TEST_F(ContentSavedDataTest, AnOnlineTabLogsInFirstThenListsNewestFirst) {
  Web().On(Base() + "login", ScriptedReply::Ok(R"({"status":"success","SID":"sid-1"})"));
  AnswerList();
  auto* tab = MakeTab("Online");
  auto* form = tab->login_screen.get();
  ASSERT_TRUE(form->gameObject()->activeSelf());
  EXPECT_TRUE(tab->entries.empty());

  // A password of one space counts as empty, and the form answers by itself without sending a
  // request.
  LogIn(form, "dev", " ");
  EXPECT_EQ(form->info_message->text, "Username/password cannot be empty.");
  EXPECT_EQ(form->info_message->color, RED);
  EXPECT_TRUE(Web().requests().empty());

  LogIn(form, "dev", "secret");
  EXPECT_EQ(form->info_message->text, "Authenticating...");
  // The login and the list are two exchanges, one after the other, so the rows need several frames
  // to appear.
  ASSERT_TRUE(StepUntil([&] { return tab->entries.size() == 3; }));
  EXPECT_EQ(form->info_message->text, "Authenticated successfully.");
  EXPECT_EQ(form->info_message->color, GREEN);
  EXPECT_EQ(RowNames(tab), (std::vector<std::string>{"a", "C", "b"}));
  EXPECT_EQ(tab->entries[0]->label->text, "2026-03-12 08:00:00 a");
  // The form may stay up for a moment with its success line, so half a second passes before it
  // must be gone.
  StepSeconds(0.5);
  EXPECT_FALSE(form->gameObject()->activeSelf());

  struct Order {
    int parameter, order;
    std::vector<std::string> rows;
  };
  // Each pair is the parameter and order index. {0, 0} gives a, b, C because names compare without
  // regard to case, and {1, 0} gives b, C, a for the 10th, 11th and 12th.
  for (const auto& o : std::initializer_list<Order>{{0, 0, {"a", "b", "C"}}, {0, 1, {"C", "b", "a"}},
                                                    {1, 0, {"b", "C", "a"}}, {1, 1, {"a", "C", "b"}}}) {
    tab->sort_parameter_dropdown->SetValue(o.parameter);
    tab->sort_order_dropdown->SetValue(o.order);
    EXPECT_EQ(RowNames(tab), o.rows) << o.parameter << " " << o.order;
  }
  // Name order differs from the starting order, so the check after the failed refresh also shows
  // that the rows kept their sorting.
  tab->sort_parameter_dropdown->SetValue(0);
  tab->sort_order_dropdown->SetValue(0);

  // A list that cannot be read keeps the rows; a call for a login brings the form back.
  Web().On(Base() + "get", ScriptedReply::Ok("<html>"));
  tab->OnRefreshEntriesClicked();
  // No request in flight means that the reply is in; the further step gives the tab a frame to act
  // on it.
  StepUntil([] { return engine::WebRequest::InFlight() == 0; });
  Step();
  EXPECT_EQ(tab->info_text->text, "Failed communicating with server.");
  EXPECT_EQ(tab->info_text->color, RED);
  EXPECT_EQ(RowNames(tab), (std::vector<std::string>{"a", "b", "C"}));
  Web().On(Base() + "get", ScriptedReply::Ok(R"({"status":"unauthenticated"})"));
  tab->OnRefreshEntriesClicked();
  StepUntil([] { return engine::WebRequest::InFlight() == 0; });
  EXPECT_TRUE(form->gameObject()->activeSelf());
  EXPECT_EQ(form->info_message->text, "Not authenticated");
  EXPECT_EQ(form->info_message->color, RED);
}

TEST_F(ContentSavedDataTest, TheLoginFormShowsEveryOutcome) {
  auto* tab = MakeTab("Online");
  auto* form = tab->login_screen.get();
  struct Case {
    ScriptedReply reply;
    const char* line;
    bool emptied;
  };
  // Only a plain refusal empties the password. An unknown status, an unreadable or empty body and
  // a lost connection leave it in the field for another try.
  const Case cases[] = {
      {ScriptedReply::Ok(R"({"status":"failed"})"), "Authentication failed.", true},
      {ScriptedReply::Ok(R"({"status":"weird"})"), "Unhandled response from server.", false},
      {ScriptedReply::Ok("not json"), "Failed communicating with server.", false},
      {ScriptedReply::Ok(""), "Failed communicating with server.", false},
      {ScriptedReply::Offline(), "Failed communicating with server.", false},
  };
  for (const auto& c : cases) {
    // Drops the reply of the case before, so that each login meets its own.
    Web().Clear();
    Web().On(Base() + "login", c.reply);
    LogIn(form, "dev", "secret");
    StepUntil([] { return engine::WebRequest::InFlight() == 0; });
    Step();
    EXPECT_EQ(form->info_message->text, c.line) << c.reply.body;
    EXPECT_EQ(form->info_message->color, RED) << c.reply.body;
    EXPECT_EQ(form->password_input->text().empty(), c.emptied) << c.reply.body;
    EXPECT_TRUE(form->gameObject()->activeSelf());
  }
  // The unknown status is named in the log, while the form shows just a general line.
  EXPECT_TRUE(LogContains("Unhandled login response with status: weird"));
  EXPECT_FALSE(GameSnapshotController::HasSessionToken());
}

}  // namespace
