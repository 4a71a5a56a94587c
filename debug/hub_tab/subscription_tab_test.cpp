/*
 * Drives the packaged hub tab through real button presses and judges it by the log history, the
 * requests the loopback account service received and the label's text. Most tests start the
 * service, build the tab with MakeTab, pick a row by its setting name and compare what followed.
 * The log history is shared by everything running, so the tests clear it just before pressing and
 * read it back through TabLines, which filters out other lines.
 */
#include "debug/hub_tab/subscription_tab.h"

#include <cctype>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/database_connector.h"
#include "debug/console/debug_console.h"
#include "debug/debug_components.h"
#include "debug/testing/console_fixture.h"
#include "engine/content.h"
#include "engine/log.h"

namespace Pipwick {
namespace {

using testing::Route;

class SubscriptionTabTest : public testing::AccountFixture {
 protected:
  // The console's components are registered on top of the account ones because the prefabs loaded
  // here are built from them.
  void RegisterComponents() override {
    AccountFixture::RegisterComponents();
    RegisterDebugComponents();
    debug_console::testing::ConsoleFixture::UseTestKey();
  }
  /// The packaged hub tab in a scene of its own, after its first frame.
  engine::GameObject* MakeTab() {
    // The scene starts empty, so the rows found later come from this tab; the step gives them a
    // frame before a test presses one.
    LoadScene(R"({"objects": []})", "TabTest");
    engine::GameObject* tab = engine::Content::Instantiate(engine::Prefab::Load("DebugConsole/ContentSubscription"));
    Step(1);
    return tab;
  }
  // Gives the first row with that name, or null when there is none, which is why callers assert
  // before using it.
  static SubscriptionTabButtonWithAction* Row(engine::GameObject* tab, const std::string& name) {
    for (auto* row : tab->GetComponentsInChildren<SubscriptionTabButtonWithAction>())
      if (row->setting_name == name) return row;
    return nullptr;
  }
  /// The tab's own log lines (the button names and the nonce answers), in order.
  static std::vector<std::string> TabLines() {
    // rfind with position 0 is a prefix test: "Sign" covers SignIn, SignInSilently and SignOut,
    // and "nonce " with its space matches the answer line. "GetNonce" must match whole.
    std::vector<std::string> out;
    for (const auto& line : engine::Log::History())
      if (line.text == "GetNonce" || line.text.rfind("nonce ", 0) == 0 || line.text.rfind("Sign", 0) == 0 ||
          line.text.rfind("GetConsent", 0) == 0 || line.text.rfind("SetConsent", 0) == 0)
        out.push_back(line.text);
    return out;
  }
};

// The GetNonce button against the loopback account service: an answer is logged after the button's name;
// a failed request (5xx, garbage, slow, down) logs nothing more, and frames go on.
TEST_F(SubscriptionTabTest, TheNonceButtonLogsTheAnswerOrNothingMore) {
  // One row per way the service can behave; lines is the complete expected log, so an extra line
  // fails the case as surely as a missing one.
  struct Case {
    const char* name;
    Route route;
    bool down;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"answer", {200, R"({"nonce": 123, "expires": 456})"}, false, {"GetNonce", "nonce 123 expires 456"}},
           {"5xx", {503, "unavailable"}, false, {"GetNonce"}},
           {"garbage", {200, "<html>not json</html>"}, false, {"GetNonce"}},
           {"slow", {200, R"({"nonce": 1, "expires": 2})", true}, false, {"GetNonce"}},
           {"down", {200, R"({"nonce": 1, "expires": 2})"}, true, {"GetNonce"}},
       }) {
    // Each case gets a restarted process and service, so the single request counted below belongs
    // to this case alone.
    RestartProcess();
    StartAccounts();
    SetRoute("/getNonce", c.route);
    // The route still holds a good answer in this case, so a nonce line would show that the
    // request had reached the service after all.
    if (c.down) PointEndpointsAt("http://127.0.0.1:1");
    engine::GameObject* tab = MakeTab();
    SubscriptionTabButtonWithAction* button = Row(tab, "GetNonce");
    ASSERT_NE(button, nullptr) << c.name;
    // Cleared after the tab is built, so lines logged during start-up do not count.
    engine::Log::ClearHistory();

    button->btn->Press();
    // Waits for the request to begin before waiting for it to end; the second wait alone could
    // pass at once, before anything had been sent. The extra pumping afterwards gives a late line
    // time to appear before the exact comparison.
    ASSERT_TRUE(Pump([] { return DatabaseConnector::get_nonce_is_being_executed(); }, 5)) << c.name;
    ASSERT_TRUE(Pump([] { return !DatabaseConnector::get_nonce_is_being_executed(); }, 30)) << c.name;
    PumpFor(5);
    EXPECT_EQ(TabLines(), c.lines) << c.name;
    // A request to the dead endpoint never arrives, so there is nothing to inspect. In the other
    // cases exactly one is expected, even after a 5xx or garbage answer, which rules out a silent
    // retry.
    if (!c.down) {
      auto sent = ReceivedAt("/getNonce");
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(sent[0].field("pseudoId"), button->pseudoId) << c.name;
      EXPECT_EQ(sent[0].field("deviceId"), button->deviceId) << c.name;
    }
  }
}

// The packaged test identifiers have the forms the account service expects, and the other buttons only
// log their names.
TEST_F(SubscriptionTabTest, TheOtherButtonsLogTheirNames) {
  StartAccounts();
  engine::GameObject* tab = MakeTab();
  SubscriptionTabButtonWithAction* nonce = Row(tab, "GetNonce");
  ASSERT_NE(nonce, nullptr);
  ASSERT_EQ(nonce->pseudoId.size(), 30u);
  // The cast matters because std::isalnum is undefined for negative char values.
  for (char ch : nonce->pseudoId) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << nonce->pseudoId;
  ASSERT_EQ(nonce->deviceId.size(), 32u);
  // std::isxdigit also accepts A to F, so upper case is excluded separately.
  for (char ch : nonce->deviceId) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)) && !std::isupper(ch));
  EXPECT_EQ(nonce->textTitle->text, "GetNonce");

  engine::Log::ClearHistory();
  // The same list gives the order of the presses and the expected log, so a lost, doubled or
  // reordered line fails the comparison.
  const std::vector<std::string> names = {"SignIn", "SignInSilently", "SignOut", "GetConsent", "SetConsent"};
  for (const auto& name : names) {
    SubscriptionTabButtonWithAction* row = Row(tab, name);
    ASSERT_NE(row, nullptr) << name;
    row->btn->Press();
  }
  Step(2);
  EXPECT_EQ(TabLines(), names);
  // Logging the name is all these rows do: the service must have seen no request.
  EXPECT_TRUE(ReceivedPaths().empty());
}

// The hub data service of the intro adds the packaged tab to the console as "Subscription".
TEST_F(SubscriptionTabTest, TheHubDataServiceAddsTheTab) {
  StartAccounts();
  LoadScene(R"({"objects": [{"template": "DebugConsole"}, {"template": "SubscriptionDataConfig"}]})", "Intro");
  Step(2);
  std::vector<SubscriptionTabButtonWithAction*> rows;
  // Rows are counted by their root object, so only those that ended up inside the console are
  // taken.
  for (auto* row : engine::FindObjectsOfType<SubscriptionTabButtonWithAction>(true))
    if (row->transform()->root()->gameObject()->name() == "DebugConsole") rows.push_back(row);
  // Six is GetNonce plus the five names that are only logged.
  EXPECT_EQ(rows.size(), 6u);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->transform()->parent()->gameObject()->name(), "Tab-Subscription");
}

// The provider label follows the sign-in provider while the console window is open.
TEST_F(SubscriptionTabTest, TheProviderLabelNamesTheProviderWhileTheWindowIsOpen) {
  StartAccounts();
  LoadScene(R"({"objects": []})", "TabTest");
  engine::Content::Instantiate(engine::Prefab::Load("DebugConsole"));
  Step(1);
  DebugConsole* console = DebugConsole::instance();
  ASSERT_NE(console, nullptr);
  engine::GameObject* tab = engine::Content::Instantiate(engine::Prefab::Load("DebugConsole/ContentSubscription"));
  auto* label = tab->GetComponentInChildren<SubscriptionTabTextUpdate>();
  ASSERT_NE(label, nullptr);

  // The provider is changed while the window is still closed, so an empty label proves that Update
  // skipped it.
  Authentication::set_authentication_provider(1);
  Step(1);
  EXPECT_EQ(label->textTitle->text, "") << "the window is closed";

  console->Show();
  // 0, 1 and 3 lie inside the five names, 5 is the first value past them and 8 lies further out.
  // Each value needs its own step because the label changes only in Update.
  for (auto [provider, text] : std::initializer_list<std::pair<int, const char*>>{
           {0, "Authentication provider: None"},
           {1, "Authentication provider: Google"},
           {3, "Authentication provider: Local Google Play"},
           {5, "Authentication provider: Error"},
           {8, "Authentication provider: Error"}}) {
    Authentication::set_authentication_provider(provider);
    Step(1);
    EXPECT_EQ(label->textTitle->text, text) << provider;
  }
}

}  // namespace
}  // namespace Pipwick
