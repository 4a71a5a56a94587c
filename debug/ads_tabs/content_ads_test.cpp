/*
 * Checks the Ads and Stats tabs against ad and configuration states that are mostly set by hand.
 * Tabs and rows are built from small JSON prefabs, then driven by frame steps or direct calls, and
 * the label texts are compared. The states are static members shared with the code under test, so
 * each test sets the ones it depends on before it steps. The cases cover the waiting messages, the
 * making of rows, the row texts and buttons, and the stats lines.
 */
#include "debug/ads_tabs/content_ads.h"

#include <gtest/gtest.h>

#include "ads/ad_data.h"
#include "ads/ad_services.h"
#include "ads/testing/ads_fixture.h"
#include "ads/testing/test_ad_service.h"
#include "debug/debug_components.h"
#include "engine/ui/graphic.h"
#include "foundation/app_config.h"

namespace Pipwick {
namespace {

class ContentAdsTest : public testing::AdsFixture {
 protected:
  void RegisterComponents() override {
    // The base registration is kept and the debug components are added to it, so the prefabs can
    // name types such as ContentAds and AdServiceData.
    AdsFixture::RegisterComponents();
    RegisterDebugComponents();
  }

  // The Ads tab with a waiting text, a privacy label, and rows of a title and a button.
  ContentAds* MakeAdsTab(bool with_rows = true) {
    // The child names must match those AdServiceData::Init searches for, and the label must sit
    // below button_obj, where Init looks for the button's text.
    std::string row = R"({"objects": [{"name": "Row", "components": [{"type": "AdServiceData"}], "children": [
        {"name": "title_obj", "components": [{"type": "UI.Text"}]},
        {"name": "button_obj", "components": [{"type": "UI.Image"}], "children": [
          {"name": "label", "components": [{"type": "UI.Text"}]}]}]}]})";
    std::string status = R"({"objects": [{"name": "Waiting", "components": [{"type": "UI.Text"}]}]})";
    // The tab's references are wired by id, through the same keys that ContentAds::Load reads. The
    // two templates are not part of this prefab and are set on the component afterwards.
    std::string tab = std::string(R"({"objects": [{"name": "Tab-Ads", "children": [
        {"id": "panel", "name": "Panel"},
        {"id": "consent", "name": "Consent", "components": [{"type": "UI.Text"}]},
        {"id": "last", "name": "Last", "components": [{"type": "UI.Text"}]}],
      "components": [{"type": "ContentAds", "scroll_panel": {"ref": "panel"}, "consent_age_info": {"ref": "consent"},
                      "last_ad_info": {"ref": "last"}}]}]})");
    auto* go = engine::Content::Instantiate(engine::Prefab::FromText("AdsTab", tab));
    auto* ads = go->GetComponent<ContentAds>();
    // Set before the first frame step, in time for Start, which makes the waiting object from this
    // template.
    ads->status_text_template = engine::Prefab::FromText("Status", status);
    if (with_rows) ads->row_template = engine::Prefab::FromText("Row", row);
    // WaitingText and Rows read this pointer, so MakeAdsTab has to run before either of them.
    panel = go->transform()->Find("Panel");
    return ads;
  }
  std::string WaitingText() {
    // Accepts the instance's name with or without a "(Clone)" suffix.
    auto* waiting = panel->Find("Waiting(Clone)") ? panel->Find("Waiting(Clone)") : panel->Find("Waiting");
    // A missing object becomes a text of its own, so a test can compare for its absence without
    // touching a null pointer.
    return waiting ? waiting->gameObject()->GetComponent<engine::Text>()->text : "<none>";
  }
  int Rows() {
    int rows = 0;
    // Counts only children that carry the row component, so the waiting object under the same
    // panel is not taken for a row.
    for (int i = 0; i < panel->childCount(); ++i)
      if (panel->GetChild(i)->gameObject()->GetComponent<AdServiceData>()) ++rows;
    return rows;
  }
  engine::Transform* panel = nullptr;
};

TEST_F(ContentAdsTest, WaitsByTheConfigurationAndManagerStatesThenMakesItsRowsOnce) {
  UseTestNetwork(4);
  Network(4, "Kidoz");
  Placement("home", 4, "k-int", AdData::TYPE_INTERSTITIAL);
  Placement("home", 4, "k-vid", AdData::TYPE_VIDEO);
  ContentAds* ads = MakeAdsTab();
  struct Case {
    int config, manager;
    const char* text;
  };
  // The manager's state matters only once the configuration is loaded: the first and third cases
  // have it enabled and still show a configuration message. The pair loaded and enabled is left
  // out because it would end the wait, and all six cases share one tab.
  for (const Case& c : std::initializer_list<Case>{{AppConfig::STATE_LOADING, AdServices::STATE_ENABLED, "Loading AppConfig..."},
                                                   {AppConfig::STATE_FAILED, AdServices::STATE_DISABLED, "Failed to load AppConfig."},
                                                   {AppConfig::STATE_DISABLED, AdServices::STATE_ENABLED, "AppConfig is disabled."},
                                                   {AppConfig::STATE_LOADED, AdServices::STATE_DISABLED, "Ad services are disabled."},
                                                   {AppConfig::STATE_LOADED, AdServices::STATE_LOADING_CONFIG, "Loading ad services"},
                                                   {AppConfig::STATE_LOADED, AdServices::STATE_SHOWING_AD, "Loading ad services"}}) {
    AppConfig::state = c.config;
    AdServices::state = c.manager;
    Step();
    EXPECT_EQ(WaitingText(), c.text) << c.config << " " << c.manager;
    EXPECT_EQ(Rows(), 0);
  }
  StartEnabled();
  Step(2);
  EXPECT_FALSE(ads->waiting_for_app_config);
  EXPECT_EQ(WaitingText(), "<none>") << "the waiting text is gone";
  // The two placements above give two slots.
  EXPECT_EQ(Rows(), 2) << "one row per slot";
  EXPECT_EQ(ads->consent_age_info->text, "Age over kids protection limit: False\nConsent to collect data: False");
  // This slot joins the list after the tab has stopped waiting. The list is now one longer than
  // the rows, so a tab that built its rows again would fail the next check.
  AdServices::unique_ads.push_back(std::make_shared<AdData>(4, "late", "", AdData::TYPE_VIDEO, nullptr));
  Step(2);
  EXPECT_EQ(Rows(), 2) << "rows are made once";

  AdServices::age_over_kids_protection_limit = true;
  // With the tab inactive, the new text can only come from the direct call below.
  ads->gameObject()->SetActive(false);
  ads->UpdateInfo();  // called while hidden, as the manager does when the age changes
  EXPECT_EQ(ads->consent_age_info->text, "Age over kids protection limit: True\nConsent to collect data: False");
}

TEST_F(ContentAdsTest, WithoutARowTemplateNoRowsAreMade) {
  UseTestNetwork(4);
  Network(4, "Kidoz");
  Placement("home", 4, "k-int", AdData::TYPE_INTERSTITIAL);
  // Leaves row_template unset. The placement does provide a slot, so zero rows shows that the
  // missing template is what stops them.
  MakeAdsTab(false);
  StartEnabled();
  Step(2);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(ContentAdsTest, RowTextsAndButtons) {
  AdService service;
  service.title = "Kidoz";
  struct Case {
    int state, max_attempts, attempt;
    double preload_timeout;
    const char* text;
  };
  // The cases pair up the limits: attempts left, used up, unlimited, and not yet started (attempt
  // -1). The loading case has a timeout of 4.25 and the loaded case 0, yet both expect "0.00s",
  // because the state decides before the timeout is read.
  for (const Case& c : std::initializer_list<Case>{
           {AdData::STATE_EMPTY, 3, 1, 6, "Kidoz, type: video, max load attempts: 3, loads left: 2, next load: 6s."},
           {AdData::STATE_EMPTY, 3, 3, 6, "Kidoz, type: video, max load attempts: 3, loads left: 0, next load: next session."},
           {AdData::STATE_LOADING, -1, 2, 4.25, "Kidoz, type: video, max load attempts: unlimited, loads left: unlimited, next load: 0.00s."},
           {AdData::STATE_EMPTY, -1, 0, 0.5, "Kidoz, type: video, max load attempts: unlimited, loads left: unlimited, next load: 0.5s."},
           {AdData::STATE_LOADED, 2, -1, 0, "Kidoz, type: video, max load attempts: 2, loads left: 2, next load: 0.00s."},
           {AdData::STATE_EMPTY, 2, -1, 3.14159, "Kidoz, type: video, max load attempts: 2, loads left: 2, next load: 3.14s."},
       }) {
    AdData slot(4, "k", "", AdData::TYPE_VIDEO, nullptr);
    // The slot holds a plain pointer, so the service is declared outside the loop and outlives
    // each slot.
    slot.ad_service = &service;
    slot.state = c.state;
    slot.max_attempts = c.max_attempts;
    slot.attempt = c.attempt;
    slot.preload_timeout = c.preload_timeout;
    EXPECT_EQ(AdServiceData::RowText(slot), c.text);
  }

  auto behaviour = UseTestNetwork(4);
  // Loads are left pending, so that no finished load competes with the states set by hand below.
  behaviour->load = testing::TestAdBehaviour::Load::Pending;
  Network(4, "Kidoz");
  Placement("home", 4, "k-vid", AdData::TYPE_VIDEO);
  MakeAdsTab();
  StartEnabled();
  Step(2);
  // The waiting object is gone by now, so the panel's first child is the row.
  auto* row = panel->GetChild(0)->gameObject()->GetComponent<AdServiceData>();
  ASSERT_NE(row, nullptr);
  struct Look {
    int state;
    const char* label;
    engine::Color color;
  };
  // Loaded comes last on purpose: the list of shows must still be empty while the other two states
  // are tried.
  for (const Look& l : {Look{AdData::STATE_EMPTY, "Empty", {1, 1, 1, 1}}, Look{AdData::STATE_LOADING, "Loading", {1, 0.92f, 0.016f, 1}},
                        Look{AdData::STATE_LOADED, "Loaded", {0, 1, 0, 1}}}) {
    row->ad_data->state = l.state;
    row->ShowAd();
    if (l.state != AdData::STATE_LOADED) {
      EXPECT_TRUE(behaviour->shows.empty()) << "nothing shown for " << l.label;
    }
    // Set again because ShowAd may have changed the slot; the frame step then draws the state this
    // case is about.
    row->ad_data->state = l.state;
    Step();
    EXPECT_EQ(row->button_text->text, l.label);
    EXPECT_EQ(row->button_image->color, l.color) << l.label;
  }
  // Three ShowAd calls leave exactly one entry, so the empty and loading slots were refused.
  EXPECT_EQ(behaviour->shows, std::vector<std::string>{"k-vid/video"}) << "the loaded slot was shown";
  // The row sets this itself, and only after the service accepted the show.
  EXPECT_EQ(AdServices::active_service, row->ad_data->ad_service);
}

TEST_F(ContentAdsTest, StatsLines) {
  // The ids a to f are bound in the same order in which the lines are listed below, so a wrongly
  // wired key shows up as a text in the wrong place.
  std::string tab = R"({"objects": [{"name": "Tab-Stats", "children": [
      {"id": "a", "name": "a", "components": [{"type": "UI.Text"}]}, {"id": "b", "name": "b", "components": [{"type": "UI.Text"}]},
      {"id": "c", "name": "c", "components": [{"type": "UI.Text"}]}, {"id": "d", "name": "d", "components": [{"type": "UI.Text"}]},
      {"id": "e", "name": "e", "components": [{"type": "UI.Text"}]}, {"id": "f", "name": "f", "components": [{"type": "UI.Text"}]}],
    "components": [{"type": "ContentStats", "text_forced_ads_timeout": {"ref": "a"},
      "text_forced_ads_branch_end_timeout": {"ref": "b"}, "text_interstitial_show_counter": {"ref": "c"},
      "text_interstitial_video_show_counter": {"ref": "d"}, "text_rewarded_show_counter": {"ref": "e"},
      "text_total_ads_shown_counter": {"ref": "f"}}]}]})";
  auto* stats = engine::Content::Instantiate(engine::Prefab::FromText("Stats", tab))->GetComponent<ContentStats>();
  auto lines = [&] {
    return std::vector<std::string>{stats->text_forced_ads_timeout->text, stats->text_forced_ads_branch_end_timeout->text,
                                    stats->text_interstitial_show_counter->text, stats->text_interstitial_video_show_counter->text,
                                    stats->text_rewarded_show_counter->text, stats->text_total_ads_shown_counter->text};
  };
  // Start writes the placeholders, and they survive this step because the tab updates its numbers
  // only when both states are ready.
  Step();
  EXPECT_EQ(lines(), (std::vector<std::string>{"Forced Ads Timeout: AdServices Not Initialized",
                                               "Forced Ads Branch End Timeout: AdServices Not Initialized",
                                               "Interstitials Shown: AdServices Not Initialized",
                                               "Interstitial Videos Shown: AdServices Not Initialized",
                                               "Rewarded Videos Shown: AdServices Not Initialized",
                                               "Total Ads Shown: AdServices Not Initialized"}));
  AppConfig::state = AppConfig::STATE_LOADED;
  AdServices::state = AdServices::STATE_ENABLED;
  // A value below 1 checks that no zero is written before the point, and the zero timer on the
  // next line checks "Ready To Show".
  AdServices::forced_ads_timeout = 0.5;
  AdServices::forced_location_branch_end_timeout = 0;
  AdServices::interstitials_shown = 2;
  AdServices::interstitial_videos_shown = 1;
  AdServices::rewarded_videos_shown = 3;
  // The total is a value of its own; the tab prints it and does not add up the three counts.
  AdServices::total_shown = 6;
  // Called directly rather than through a frame step, so the lines are made from exactly the
  // values set above.
  stats->UpdateAdStats();
  EXPECT_EQ(lines(), (std::vector<std::string>{"Forced Ads Timeout: .5", "Forced Ads Branch End Timeout: Ready To Show",
                                               "Interstitials Shown: 2", "Interstitial Videos Shown: 1",
                                               "Rewarded Videos Shown: 3", "Total Ads Shown: 6"}));
  // More than two decimals: 12.3456 has to be rounded up to 12.35, where cutting it off would give
  // 12.34.
  AdServices::forced_ads_timeout = 12.3456;
  stats->UpdateAdStats();
  EXPECT_EQ(stats->text_forced_ads_timeout->text, "Forced Ads Timeout: 12.35");
}

}  // namespace
}  // namespace Pipwick
