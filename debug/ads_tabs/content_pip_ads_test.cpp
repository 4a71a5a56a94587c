/*
 * Drives the packaged tab against the simulated ads library. The fixture starts the client, and
 * each test then makes the tab from its prefab, acts on it through its switches or by action name,
 * and compares the tab's texts with what the library has seen. The client answers asynchronously,
 * so a frame is stepped between an action and a check of a reloaded text.
 */
#include "debug/ads_tabs/content_pip_ads.h"

#include <gtest/gtest.h>

#include "ads/pip_ads/pip_ads.h"
#include "debug/debug_components.h"
#include "engine/content.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/app_config.h"
#include "platform/pipwick_ads/simulated_ads_library.h"

namespace Pipwick {
namespace {

using platform::SimulatedAdsLibrary;

class ContentPipAdsTest : public engine::testing::EngineFixture {
 protected:
  // The scene in SetUp names its component by a type string, so the type has to be registered
  // before that scene is loaded.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<PipAds>("PipAds");
    RegisterDebugComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "PipAdsObject", "components": [{"type": "PipAds"}]}]})");
    // The client is started before a test makes a tab, because the tab reads its lists from the
    // client when it starts.
    PipAds::instance()->InitNativeBridge();
    PipAds::instance()->Init();
    Step();
  }
  // The packaged tab, made as the network's client makes it.
  ContentPipAds* MakeTab() {
    auto* go = engine::Content::Instantiate(engine::Prefab::Load("DebugConsole_ContentPipAds"));
    auto* tab = go->GetComponent<ContentPipAds>();
    // These frames let the tab start and the client's answers arrive, so a test can read the texts
    // straight away.
    Step(2);
    return tab;
  }
};

TEST_F(ContentPipAdsTest, SetUpReadsTheClientAndTheCappingSettings) {
  // The filters and the campaign are set before the tab exists, so it can show them only by
  // reading the client.
  PipAds::AddFilter("f1");
  PipAds::AddFilter("f2");
  PipAds::SetTargetAdCampaign("c9");
  AppConfigSettings settings;
  // One switch of the three is on, so a setting wired to the wrong switch would be noticed.
  settings.pip_ads_capping_creative_capping_enabled = true;
  AppConfig::settings = settings;
  ContentPipAds* tab = MakeTab();
  EXPECT_EQ(tab->ad_filters_list_text->text, "f1\nf2\n");
  EXPECT_EQ(tab->target_campaign_text->text, "c9\n");
  EXPECT_FALSE(tab->campaign_capping_toggle->isOn());
  EXPECT_TRUE(tab->creative_capping_toggle->isOn());
  EXPECT_FALSE(tab->game_capping_toggle->isOn());
  EXPECT_EQ(SimulatedAdsLibrary::Seen().settings.count("setCreativeCappingState"), 0u) << "setting a switch calls nothing";

  tab->game_capping_toggle->SetIsOn(true);
  tab->campaign_capping_toggle->SetIsOn(true);
  // The campaign switch goes on and then off; the library keeps one value per setting, so "false"
  // below is the later of the two calls.
  tab->campaign_capping_toggle->SetIsOn(false);
  auto seen = SimulatedAdsLibrary::Seen().settings;
  EXPECT_EQ(seen.at("setGameCappingState"), "true");
  EXPECT_EQ(seen.at("setCampaignCappingState"), "false");
}

TEST_F(ContentPipAdsTest, ActionsValidateTheirInputAndReloadEveryTime) {
  ContentPipAds* tab = MakeTab();
  const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  struct Case {
    const char* filter_input;
    const char* method;
    const char* message;
    bool success;
    const char* filters;
  };
  // The rows run in order on one tab and build on each other: "puzzle" expects "kids\npuzzle\n"
  // because the row before it added "kids". Moving a row changes what the later ones must expect.
  for (const Case& c : std::initializer_list<Case>{
           {"   ", "OnAddFilter", "Ad Filter cannot be empty.", false, ""},
           {"kids", "OnAddFilter", "Successfully added filter.", true, "kids\n"},
           {"puzzle", "OnAddFilter", "Successfully added filter.", true, "kids\npuzzle\n"},
           {"", "OnRemoveFilter", "Ad Filter cannot be empty.", false, "kids\npuzzle\n"},
           {"kids", "OnRemoveFilter", "Successfully removed filter.", true, "puzzle\n"},
       }) {
    tab->input_ad_filter->SetText(c.filter_input);
    // The marker shows that even a rejected input rewrites the list: in the first row the text
    // goes from "<stale>" to empty.
    tab->ad_filters_list_text->text = "<stale>";
    ASSERT_TRUE(tab->InvokeAction(c.method));
    EXPECT_EQ(tab->action_message->text, c.message);
    EXPECT_EQ(tab->action_message->color, c.success ? green : red) << c.message;
    // The message is checked before this frame because the action sets it directly; the list is
    // checked after it because it waits for the client.
    Step();
    EXPECT_EQ(tab->ad_filters_list_text->text, c.filters) << "the list is reloaded after " << c.method;
    EXPECT_EQ(tab->input_ad_filter->text(), c.filter_input) << "inputs are kept";
  }

  tab->input_target_campaign->SetText(" \t");
  tab->InvokeAction("OnSetTargetCampaign");
  EXPECT_EQ(tab->action_message->text, "Ad Campaign cannot be empty.");
  tab->input_target_campaign->SetText("spring");
  tab->InvokeAction("OnSetTargetCampaign");
  Step();
  EXPECT_EQ(tab->action_message->text, "Successfully set the target campaign.");
  EXPECT_EQ(tab->target_campaign_text->text, "spring\n");
  tab->InvokeAction("OnClearTargetCampaign");
  Step();
  EXPECT_EQ(tab->action_message->text, "Cleared target ad campaign.");
  EXPECT_EQ(tab->action_message->color, green);
  // A cleared campaign is still one element, an empty one followed by its line break, so the text
  // is "\n" and not empty.
  EXPECT_EQ(tab->target_campaign_text->text, "\n");
  EXPECT_EQ(SimulatedAdsLibrary::Seen().filters, std::vector<std::string>{"puzzle"});
}

}  // namespace
}  // namespace Pipwick
