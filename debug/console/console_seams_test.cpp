/*
 * Checks the console from the outside, through the service interfaces by which other libraries
 * reach it and through the enable hooks of an event trigger. The first test follows one console
 * from before its creation until after its destruction, so its steps depend on their order.
 */
#include "ads/ad_services.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "debug/console/event_trigger.h"
#include "debug/testing/console_fixture.h"
#include "engine/services.h"

namespace Pipwick {
namespace {

using debug_console::testing::ConsoleFixture;

// An Ads tab as the ad tabs' library makes one.
struct FakeAdsTab : ConsoleTab, IConsoleAdsTab {
  std::string lastAd;
  // Counts calls, so that one refresh can be told from several.
  int refreshed = 0;
  void SetLastAdInfo(const std::string& text) override { lastAd = text; }
  void UpdateInfo() override { ++refreshed; }
};

class ConsoleSeamsTest : public ConsoleFixture {};

TEST_F(ConsoleSeamsTest, TheAdServicesAndTheHubReachTheConsoleWhileItLives) {
  // With no console yet the service must be null, which shows that the later one comes from
  // MakeConsole.
  EXPECT_EQ(engine::Services::Get<IConsoleTabs>("test"), nullptr);
  MakeConsole();
  auto* tabs = engine::Services::Get<IConsoleTabs>("test");
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->ConsoleExists());
  // No tab of this name exists yet, so the removal finds nothing and does not change the count
  // below.
  tabs->RemoveTab(PipAdsWrapper::CONSOLE_TAB_NAME);
  tabs->AddTab(PipAdsWrapper::CONSOLE_TAB_NAME, engine::Prefab::Load(PipAdsWrapper::CONSOLE_TAB_TEMPLATE));
  EXPECT_EQ(Window()->custom_tabs.back()->name(), "Tab-PipAds");
  tabs->AddTab("Subscription", engine::Prefab());  // a hub without its tab template
  EXPECT_TRUE(LogContains("Console::AddTab: no template for the tab Subscription"));
  // The eight default tabs and PipAds make nine; the Subscription tab without a template added
  // none.
  EXPECT_EQ(Window()->custom_tabs.size(), 9u);

  auto* ads = engine::Services::Get<IAdsConsole>("test");
  ASSERT_NE(ads, nullptr);
  ads->UpdateLastAdInfo("Kidoz", "video", true);  // no Ads tab of that library yet: nothing to write
  auto* fake = Window()->content_ads->gameObject()->AddComponent<FakeAdsTab>();
  // The console writes to the tab that the window's ref names, so adding the component alone is
  // not enough.
  Window()->content_ads = fake;
  ads->UpdateLastAdInfo("Kidoz", "video", true);
  EXPECT_EQ(fake->lastAd, "Last completed ad info:\nAd network: Kidoz\nAd type: video\nReward given: True\n");
  // The static call has to reach the same tab as the service did, and its text replaces the
  // earlier one.
  DebugConsole::UpdateLastAdInfo("PipAds", "interstitial", false);
  EXPECT_EQ(fake->lastAd, "Last completed ad info:\nAd network: PipAds\nAd type: interstitial\nReward given: False\n");
  ads->RefreshAdsInfo();  // the privacy settings changed
  EXPECT_EQ(fake->refreshed, 1);

  engine::Destroy(DebugConsole::instance()->gameObject());
  // Destruction is completed by the frame step, so the services are looked up only after it.
  Step(1);
  EXPECT_EQ(engine::Services::Get<IConsoleTabs>("test"), nullptr);
  EXPECT_EQ(engine::Services::Get<IAdsConsole>("test"), nullptr);
  EXPECT_FALSE(PackageVersionRegistry::addSdkVersion());
}

TEST_F(ConsoleSeamsTest, AnEventTriggerReportsShowAndHide) {
  LoadScene(R"({"objects": [{"name": "Panel", "components": [{"type": "EventTrigger"}]}]})");
  auto* panel = engine::GameObject::Find("Panel");
  auto* trigger = panel->GetComponent<EventTrigger>();
  std::vector<std::string> seen;
  // The handlers are added after the scene is loaded, so the panel's first enabling is not
  // recorded and the list starts with "hidden".
  trigger->EnabledEvent.Add([&] { seen.push_back("shown"); });
  trigger->DisabledEvent.Add([&] { seen.push_back("hidden"); });
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"hidden", "shown"}));
}

}  // namespace
}  // namespace Pipwick
