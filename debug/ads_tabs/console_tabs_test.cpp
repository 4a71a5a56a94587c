// The ad, statistics and integration-test tabs inside the packaged console.
#include <gtest/gtest.h>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "debug/ads_tabs/content_ads.h"
#include "debug/ads_tabs/content_pip_ads.h"
#include "engine/services.h"
#include "debug/integration_tests/integration_tests_tab.h"
#include "debug/integration_tests/integration_test_controller.h"
#include "debug/testing/console_fixture.h"
#include "engine/ui/graphic.h"

namespace Pipwick {
namespace {

// Adds nothing to the fixture; the derived name only groups these tests under their own suite.
class ConsoleTabsTest : public debug_console::testing::ConsoleFixture {};

TEST_F(ConsoleTabsTest, AFinishedAdWritesTheLastAdTextIntoTheAdsTab) {
  DebugConsole* console = MakeConsole();
  ASSERT_NE(console, nullptr);
  auto* ads = dynamic_cast<ContentAds*>(Window()->content_ads.get());
  ASSERT_NE(ads, nullptr) << "the Ads tab is the ad tab component";
  // The service and its slot are built by hand, with no placement or load behind them. The
  // expected text takes its network from this title and its type from the slot, so both are set
  // before the ad completes.
  AdService network;
  network.title = "Kidoz";
  network.ad_showing = std::make_shared<AdData>(4, "k", "", AdData::TYPE_VIDEO, nullptr);
  network.AdCompleted(true);
  EXPECT_EQ(ads->last_ad_info->text, "Last completed ad info:\nAd network: Kidoz\nAd type: video\nReward given: True\n");

  AdServices::allow_to_change_privacy_settings = true;
  AdServices::age_over_kids_protection_limit = true;
  AdServices::SetUserAge(40);  // the privacy lines follow while the tab is hidden
  // Searching backwards from position 0 can match only at index 0, so this is a prefix test. The
  // consent line that follows is left unchecked.
  EXPECT_EQ(ads->consent_age_info->text.rfind("Age over kids protection limit: True", 0), 0u) << ads->consent_age_info->text;
}

TEST_F(ConsoleTabsTest, TheRunnerFillsTheIntegrationTestsTab) {
  MakeConsole();
  auto* tab = dynamic_cast<ContentIntegrationTest*>(Window()->content_integration_tests.get());
  ASSERT_NE(tab, nullptr);
  StepSeconds(6, 0.125);
  ASSERT_EQ(tab->integration_test_entries.size(), 15u) << "five default tests, the nine packaged ones, the symbols";
  std::vector<std::string> headings;
  for (const auto& row : tab->integration_test_entries) headings.push_back(row->short_text);
  EXPECT_EQ(headings.front(), "<color=#00FF00FF>Compliant test passed</color>");
  // With rows in the order given by the message above, indexes 0 to 4 are the default tests, 5 to
  // 13 the packaged ones and 14 the symbols, so 7 is the third packaged test.
  EXPECT_EQ(headings[7], "<color=#FF0000FF>Engine Analytics Package</color>") << "the engine's services have not started";
  EXPECT_EQ(headings.back(), "<color=#00FF00FF>Scripting Define Symbols</color>");
  // The text goes on with a changing countdown, so only its start is compared.
  EXPECT_EQ(tab->status->text.rfind("Time till next attempt: ", 0), 0u) << tab->status->text;
  // Kept from the first run: a runner that appended its results again would end with 30 rows
  // instead of 15.
  size_t rows = tab->integration_test_entries.size();
  StepSeconds(10, 0.125);
  EXPECT_EQ(tab->integration_test_entries.size(), rows) << "the second run updates the rows in place";
}

TEST_F(ConsoleTabsTest, TheOwnNetworksTabJoinsTheConsoleThroughItsTabService) {
  MakeConsole();
  auto* tabs = engine::Services::Get<IConsoleTabs>("ConsoleTabsTest");
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->ConsoleExists());
  // Removing the tab first lets the count below be exactly one, whether or not the console already
  // had a tab of this name.
  tabs->RemoveTab("PipAds");
  tabs->AddTab("PipAds", engine::Prefab::Load("DebugConsole_ContentPipAds"));
  Step(1);
  int found = 0;
  // The loop goes on after a match, so a duplicate tab would give 2 and fail the check.
  for (const auto& tab : Window()->custom_tabs)
    if (tab && tab->name() == "Tab-PipAds") {
      ++found;
      EXPECT_NE(tab->GetComponent<ContentPipAds>(), nullptr);
    }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace Pipwick
