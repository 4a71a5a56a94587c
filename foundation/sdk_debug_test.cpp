/*
 * Checks the debug switches, the bounded log and the registrations without a console present. The
 * switch tests go through the save store, including a save and a restart, while the log and
 * registration tests use only the state held in memory.
 */
#include "foundation/sdk_debug.h"

#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

using Service = SDKDebug::ServiceName;

class SDKDebugTest : public testing::FoundationFixture {};

TEST_F(SDKDebugTest, ServiceNamesAndSwitchKeysAreFixed) {
  // The names are spelled out again here, so a renamed or reordered entry fails the test instead
  // of silently changing saved keys.
  const char* names[] = {"PipAds",      "Chartboost",      "SuperAwesome",      "Kidoz",       "IronSourceMediation",
                         "AdMobMediation", "ApplovinMAX",  "StatsTracker",      "HuaweiAds",   "Subscription",
                         "PipTools",    "HuaweiIAP",       "EngineMediation",   "IronSourceAnalytics", "DeepLinking",
                         "AddApptrMediation", "EngineAnalytics", "Mintegral",   "OdeeoPlayOn", "Playwire"};
  for (int i = 0; i < SDKDebug::SERVICE_COUNT; ++i)
    EXPECT_STREQ(SDKDebug::ToString(static_cast<Service>(i)), names[i]) << i;
  EXPECT_EQ(SDKDebug::SwitchKey(Service::PipAds), "SDKDebugging_PipAds_enabled");
  EXPECT_EQ(SDKDebug::SwitchKey(Service::Playwire), "SDKDebugging_Playwire_enabled");
}

TEST_F(SDKDebugTest, TestModeOnlyWhenTheSwitchIsExactlyOne) {
  SavedData::Init();
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(Service::PipAds)) << "absent";
  struct Case {
    const char* stored;
    bool on;
  };
  // The switch is stored as text here and read back as a number, which shows that other numbers,
  // and text that is no number, leave test mode off.
  for (auto [stored, on] : std::initializer_list<Case>{{"1", true}, {"0", false}, {"2", false}, {"-1", false},
                                                       {"yes", false}, {"", false}}) {
    SavedData::SetString("SDKDebugging_PipAds_enabled", stored);
    EXPECT_EQ(SDKDebug::IsServiceInTestMode(Service::PipAds), on) << stored;
  }
  EXPECT_FALSE(SDKDebug::IsServiceInTestMode(Service::Kidoz)) << "switches are per service";
  SavedData::SetInt("SDKDebugging_PipAds_enabled", 1);
  ASSERT_TRUE(SavedData::Save());
  RestartProcess();
  SavedData::Init();
  EXPECT_TRUE(SDKDebug::IsServiceInTestMode(Service::PipAds)) << "the switch is saved";
}

TEST_F(SDKDebugTest, LogKeepsTheNewestThousandLinesNewestFirst) {
  SDKDebug::Log(Service::DeepLinking, "before the console");
  ASSERT_EQ(SDKDebug::LogQueue().size(), 1u);
  EXPECT_EQ(SDKDebug::LogQueue()[0].message, "before the console");
  EXPECT_EQ(SDKDebug::LogQueue()[0].service_name, Service::DeepLinking);
  // This equality needs the test clock to stand still between the two calls.
  EXPECT_EQ(SDKDebug::LogQueue()[0].date, engine::WallClock::Now());
  for (int i = 0; i < 1500; ++i) SDKDebug::Log(Service::PipAds, "line " + std::to_string(i));
  auto queue = SDKDebug::LogQueue();
  ASSERT_EQ(queue.size(), SDKDebug::LOG_QUEUE_LIMIT);
  EXPECT_EQ(queue.front().message, "line 1499");
  EXPECT_EQ(queue.back().message, "line 500");
  auto taken = SDKDebug::TakeLogs();
  ASSERT_EQ(taken.size(), 1000u);
  EXPECT_EQ(taken.front().message, "line 500") << "oldest first";
  EXPECT_TRUE(SDKDebug::LogQueue().empty());
}

TEST_F(SDKDebugTest, RegistrationsWaitForTheConsole) {
  // Registered before anyone listens, so this service appears in the list but not in `shown`.
  SDKDebug::InitDebugService(Service::StatsTracker);
  std::vector<Service> shown;
  SDKDebug::serviceActivated().Add([&](Service s) { shown.push_back(s); });  // the tab now exists
  // The same service twice gives two entries and two events, since each registration counts for
  // itself.
  SDKDebug::InitDebugService(Service::PipTools);
  SDKDebug::InitDebugService(Service::PipTools);
  EXPECT_EQ(SDKDebug::activated_debug_services(),
            (std::vector<Service>{Service::StatsTracker, Service::PipTools, Service::PipTools}));
  EXPECT_EQ(shown, (std::vector<Service>{Service::PipTools, Service::PipTools}));
}

}  // namespace
}  // namespace Pipwick
