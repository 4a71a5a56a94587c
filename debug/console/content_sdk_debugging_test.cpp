/*
 * Checks the SDK debugging tab, its switch rows and the SDK logs tab inside a whole console.
 * Services are registered before or after the console is made, switches are pressed, and titles,
 * saved integers, test mode and row visibility are read back. A switch takes its state from a
 * saved integer per service, so tests write that value before the console exists. Logged lines
 * wait in a queue until the logs tab is shown, and from then on the switch of a service decides
 * whether its rows are active.
 */
#include "debug/console/content_sdk_debugging.h"
#include "debug/console/sdk_debugging_entry.h"
#include "debug/console/sdk_debugging_log_entry.h"
#include "debug/testing/console_fixture.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;
using Service = SDKDebug::ServiceName;

class ContentSDKDebuggingTest : public ConsoleFixture {
 protected:
  // Follows the order of the entry registry, which lets the tests check that rows come in the
  // order of registration.
  std::vector<std::string> SwitchTitles() {
    std::vector<std::string> out;
    for (auto& s : SDKDebuggingEntry::instances()) out.push_back(s->textTitle->text);
    return out;
  }
  // Gives null for a service without a row. The callers use the result unchecked, so they ask only
  // for services they registered.
  SDKDebuggingEntry* Switch(Service s) {
    for (auto& e : SDKDebuggingEntry::instances())
      if (e->filter == static_cast<int>(s)) return e.get();
    return nullptr;
  }
  ContentText* LogsTab() { return Window()->content_sdk_debugging_logs.get(); }
  // The password has to be entered before the tab is picked; the frame afterwards lets the shown
  // tab settle.
  void ShowLogsTab() {
    OpenUnlockField();
    Enter(PASSWORD);
    Window()->ShowCustomTab(LogsTab()->gameObject());
    Step(1);
  }
  // The test messages are five characters long, so the cut leaves "k-one" and drops the timestamp
  // after it. The flag tells whether the row is visible.
  std::vector<std::pair<std::string, bool>> SdkRows() {
    std::vector<std::pair<std::string, bool>> out;
    for (auto* child : LogsTab()->transform_content_list->children())
      out.emplace_back(child->gameObject()->GetComponent<LogEntry>()->full_text.substr(0, 5),
                       child->gameObject()->activeSelf());
    return out;
  }
};

TEST_F(ContentSDKDebuggingTest, ServicesGetSwitchRowsBeforeAndAfterTheConsole) {
  SDKDebug::InitDebugService(Service::Kidoz);
  SDKDebug::InitDebugService(Service::PipAds);
  MakeConsole();
  EXPECT_EQ(SwitchTitles(), (std::vector<std::string>{"Kidoz", "PipAds"}));
  // Registered after the console was made, and its row is there without a frame step.
  SDKDebug::InitDebugService(Service::Subscription);
  EXPECT_EQ(SwitchTitles(), (std::vector<std::string>{"Kidoz", "PipAds", "Subscription"}));
  EXPECT_EQ(ContentSDKDebugging::instance(), Window()->content_sdk_debugging.get());
}

TEST_F(ContentSDKDebuggingTest, ASwitchShowsItsSavedStateAndSetsTestMode) {
  SavedData::SetInt("SDKDebugging_Kidoz_enabled", 1);
  SavedData::SetInt("SDKDebugging_PipAds_enabled", 2);  // only 1 is on
  for (auto s : {Service::Kidoz, Service::PipAds, Service::DeepLinking}) SDKDebug::InitDebugService(s);
  MakeConsole();
  OpenUnlockField();
  Enter(PASSWORD);
  Window()->ShowCustomTab(Window()->content_sdk_debugging->gameObject());
  struct Case {
    Service service;
    const char* label;
    engine::Color colour;
    bool testMode;
  };
  const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  // PipAds has a saved 2 and DeepLinking no saved value; both count as off.
  for (auto [service, label, colour, testMode] : std::initializer_list<Case>{
           {Service::Kidoz, "Enabled", green, true},
           {Service::PipAds, "Disabled", red, false},
           {Service::DeepLinking, "Disabled", red, false}}) {
    EXPECT_EQ(Switch(service)->textButton->text, label) << SDKDebug::ToString(service);
    EXPECT_EQ(Switch(service)->img->color, colour) << SDKDebug::ToString(service);
    EXPECT_EQ(SDKDebug::IsServiceInTestMode(service), testMode) << SDKDebug::ToString(service);
  }
  Switch(Service::DeepLinking)->btn->Press();
  EXPECT_EQ(Switch(Service::DeepLinking)->textButton->text, "Enabled");
  EXPECT_EQ(Switch(Service::DeepLinking)->img->color, green);
  // The default of -1 keeps a value that was never written apart from a saved 0.
  EXPECT_EQ(SavedData::GetInt("SDKDebugging_DeepLinking_enabled", -1), 1);
  EXPECT_TRUE(SDKDebug::IsServiceInTestMode(Service::DeepLinking));
  Switch(Service::Kidoz)->btn->Press();
  EXPECT_EQ(SavedData::GetInt("SDKDebugging_Kidoz_enabled", -1), 0);
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(Service::Kidoz));
}

TEST_F(ContentSDKDebuggingTest, RowsFollowTheirServicesSwitchOldestFirst) {
  SavedData::SetInt("SDKDebugging_Kidoz_enabled", 1);
  SDKDebug::InitDebugService(Service::Kidoz);
  SDKDebug::InitDebugService(Service::PipAds);
  MakeConsole();
  // Taken right beside the first logged line, because the row's text ends with this timestamp and
  // the last check compares it in full.
  std::string loggedAt = ConsoleTimestamp(engine::WallClock::Now());
  SDKDebug::Log(Service::Kidoz, "k-one");
  SDKDebug::Log(Service::PipAds, "p-one");
  // Without a registration there is no switch, so this row is made but stays hidden through all
  // the presses below.
  SDKDebug::Log(Service::Chartboost, "c-one");  // never registered
  SDKDebug::Log(Service::Kidoz, "k-two");
  EXPECT_EQ(LogsTab()->RowCount(), 0) << "the hidden tab leaves the queue alone";
  ShowLogsTab();
  using Rows = std::vector<std::pair<std::string, bool>>;
  // Lines of services that are off become rows as well, only inactive ones, so a later press can
  // bring them back in their old place.
  EXPECT_EQ(SdkRows(), (Rows{{"k-one", true}, {"p-one", false}, {"c-one", false}, {"k-two", true}}));
  EXPECT_TRUE(SDKDebug::LogQueue().empty());
  Window()->ShowCustomTab(Window()->content_sdk_debugging->gameObject());
  // Kidoz starts as on from its saved value, so this first press turns it off and hides both of
  // its rows.
  Switch(Service::Kidoz)->btn->Press();
  EXPECT_EQ(SdkRows(), (Rows{{"k-one", false}, {"p-one", false}, {"c-one", false}, {"k-two", false}}));
  Switch(Service::PipAds)->btn->Press();
  Switch(Service::Kidoz)->btn->Press();
  EXPECT_EQ(SdkRows(), (Rows{{"k-one", true}, {"p-one", true}, {"c-one", false}, {"k-two", true}}));
  auto* first = LogsTab()->transform_content_list->GetChild(0)->gameObject()->GetComponent<LogEntry>();
  // The debug mark keeps SDK rows out of the export of ordinary logs.
  EXPECT_TRUE(first->is_debug_log);
  EXPECT_EQ(first->full_text, "k-one\n" + loggedAt + "\n");
}

TEST_F(ContentSDKDebuggingTest, RegistriesDropDestroyedRows) {
  SDKDebug::InitDebugService(Service::Kidoz);
  MakeConsole();
  ShowLogsTab();
  // A filter of 0 or more is what gives the row its marker component; with -1 the marker registry
  // would stay empty.
  LogsTab()->AddLog("marked", 0, static_cast<int>(Service::Kidoz));
  ASSERT_EQ(SDKDebuggingLogEntry::instances().size(), 1u);
  ASSERT_EQ(SDKDebuggingEntry::instances().size(), 1u);
  engine::Destroy(LogsTab()->transform_content_list->GetChild(0)->gameObject());
  engine::Destroy(SDKDebuggingEntry::instances()[0]->gameObject());
  // Destroy takes effect at the end of the frame, so the registries are read after a step.
  Step(1);
  EXPECT_TRUE(SDKDebuggingLogEntry::instances().empty());
  EXPECT_TRUE(SDKDebuggingEntry::instances().empty());
  // What remains must be exactly the rows of the Versions and Logs tabs, which shows that the
  // destroyed row left the general registry too.
  EXPECT_TRUE(LogEntry::instances().size() == Rows(Window()->content_versions.get()).size() + LogRows().size());
}

}  // namespace
}  // namespace Pipwick
