/*
 * Checks the settings record by passing different visitors through its Fields method. One visitor
 * collects the keys, one builds a JSON document with a value for each field, and one compares a
 * parsed record with that document. The parsing itself goes through engine::json::FromText, so key
 * names, value types and defaults are all covered. Adding or removing a setting means changing
 * KEYS and both counts of 113.
 */
#include "foundation/app_config_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"

namespace Pipwick {
namespace {

// The wire keys of the settings, in document order.
const std::vector<std::string> KEYS = {
    "ad_priorities", "ab_tests", "adjust_app_token", "pip_ads_debug_enabled", "pip_ads_cache_idle_timeout",
    "pip_ads_cache_failed_timeout", "pip_ads_cache_handle_timeout", "pip_ads_connection_speed_limit",
    "pip_ads_connection_timeout", "pip_ads_speed_test_packet_url", "pip_ads_speed_test_packet_size",
    "pip_ads_vast_url", "pip_ads_cache_static_limit", "pip_ads_cache_video_limit", "pip_ads_cache_panel_limit",
    "pip_ads_auto_cache_static_enabled", "pip_ads_auto_cache_video_enabled", "pip_ads_auto_cache_panel_enabled",
    "pip_ads_install_tracking_url", "pip_ads_closable_video_enabled", "pip_ads_video_interstitial_duration",
    "pip_ads_capping_campaign_capping_enabled", "pip_ads_capping_creative_capping_enabled",
    "pip_ads_capping_game_capping_enabled", "pip_ads_campaigns_in_a_row_capping_enabled",
    "pip_ads_capping_creative_in_a_row_capping_enabled", "pip_ads_capping_game_in_a_row_capping_enabled",
    "pip_ads_capping_max_campaigns_per_session_capping_enabled",
    "pip_ads_capping_max_creatives_per_session_capping_enabled",
    "pip_ads_capping_max_game_per_session_capping_enabled", "pip_ads_capping_campaigns_capped_by_ad_type",
    "pip_ads_capping_creatives_capped_by_ad_type", "pip_ads_capping_games_by_ad_type",
    "pip_ads_capping_limit_campaigns_in_a_row", "pip_ads_capping_limit_creatives_in_a_row",
    "pip_ads_capping_limit_games_in_row", "pip_ads_capping_by_campaign_limit",
    "pip_ads_capping_by_creative_limit", "pip_ads_capping_by_game_limit", "pip_ads_shared_data_suite_name",
    "pip_ads_singular_enabled", "ads_enabled", "ad_tracker_enabled", "ad_tracker_link",
    "branch_lock_with_video_ad_timeout", "branch_tracker_enabled", "branch_video_ad_count",
    "chartboost_restrict_data_collection", "disable_external_ads", "first_ad_delay", "first_banner_delay",
    "forced_video_ad_interval", "gift_box_item_frequent", "gift_box_item_infrequent", "gift_box_item_special",
    "gift_box_item_very_rare", "kidoz_app_token", "kidoz_enabled", "kidoz_publisher_id", "more_apps_enabled",
    "next_ad_delay", "next_banner_delay", "ownership", "players_tracker_enabled", "privacy_policy_link",
    "promo_tracker_enabled", "rate_dialog_interval", "rewarded_video_reward", "show_privacy_policy",
    "show_rate_us", "stats_tracker_enabled", "target_age", "target_gender", "tracker_enabled", "tracker_link",
    "unlock_all_video_ad_count", "flurry_app_key", "flurry_id", "ga_id", "ga_track_amount", "global_ga_id",
    "push_notifications", "override_privacy_comp", "override_data_settings", "override_age_settings",
    "rewarded_ads_enabled", "interstitial_ads_enabled", "subscription_data_url", "subscription_test_data_url",
    "subscription_data_url_v2", "subscription_test_data_url_v2", "subscription_landing_page_link",
    "ad_requests_tracker_enabled", "singular_api_key", "singular_api_secret", "soomla_app_key",
    "quillog_enabled", "quillog_url", "quillog_max_events", "super_awesome_skipable_ads", "quillog_init_amount",
    "fb_app_id", "app_version_live", "update_image_live", "ad_reward_time", "sk_ad_network_controller_type",
    "sk_ad_network_controller_measurement_period", "unscaled_delta_time_cap", "iron_source_analytics_app_key",
    "mintegral_api_key", "mintegral_interstitial_placement_id", "mintegral_rewarded_placement_id", "app_key",
};

// The call operator is a template that ignores the value, so one visitor accepts every field type
// and records just the names in visiting order.
struct KeyCollector {
  std::vector<std::string> keys;
  template <class V>
  void operator()(const char* key, V&) {
    keys.push_back(key);
  }
};

// The vectors are compared element by element, so a misspelt, missing, repeated or reordered key
// fails, not just a wrong total.
TEST(AppConfigSettingsTest, HasEveryWireKeyOnce) {
  AppConfigSettings s;
  KeyCollector c;
  s.Fields(c);
  EXPECT_EQ(c.keys, KEYS);
  EXPECT_EQ(c.keys.size(), 113u) << "112 settings and app_key";
}

TEST(AppConfigSettingsTest, AnEmptyDocumentGivesTheDefaults) {
  AppConfigSettings s;
  ASSERT_TRUE(engine::json::FromText("{}", s));
  EXPECT_FLOAT_EQ(s.ad_reward_time, 10.0f);
  EXPECT_FLOAT_EQ(s.unscaled_delta_time_cap, 5.0f);
  EXPECT_DOUBLE_EQ(s.ga_track_amount, 1.0) << "every installation is sampled";
  EXPECT_DOUBLE_EQ(s.quillog_init_amount, 0.0);
  EXPECT_FALSE(s.ads_enabled);
  EXPECT_FALSE(s.rewarded_ads_enabled);
  EXPECT_EQ(s.first_ad_delay, 0);
  EXPECT_FALSE(s.soomla_app_key.has_value());
  EXPECT_FALSE(s.privacy_policy_link.has_value());
  EXPECT_FALSE(s.app_key.has_value());
  EXPECT_FALSE(s.ad_priorities.has_value());
  EXPECT_FALSE(s.ab_tests.has_value());
}

// Gives every field a value that differs from its default, keyed by its position, and checks it back.
struct Filler {
  nlohmann::json doc = nlohmann::json::object();
  // Counts the visited fields from 1 and makes the numbers distinct: pip_ads_cache_idle_timeout is
  // the fifth field and gets 1005, the next one 1006. Two keys bound to the same numeric member
  // would then fail the check for one of them.
  int n = 1;
  void operator()(const char* key, bool&) { doc[key] = true, ++n; }
  void operator()(const char* key, int&) { doc[key] = 1000 + n++; }
  // Halves, and the quarters used for float, are exact in binary, so the values survive the trip
  // through text and can be compared with plain equality.
  void operator()(const char* key, double&) { doc[key] = n++ + 0.5; }
  void operator()(const char* key, float&) { doc[key] = n++ + 0.25; }
  void operator()(const char* key, std::optional<std::string>&) { doc[key] = std::string("v_") + key, ++n; }
  void operator()(const char* key, std::optional<std::vector<AppConfigAdPriorities>>&) {
    doc[key] = nlohmann::json::parse(R"([{"type": "video", "campaign_id": 3, "campaign_title": "c",
        "campaign_priority": 2, "ad_networks": [7, 1, 3]}])");
    ++n;
  }
  void operator()(const char* key, std::optional<AppConfigABTests>&) {
    // The null stands for an absent optional. Checker compares whole JSON values, so the record
    // has to write the absent field back as null to match.
    doc[key] = nlohmann::json::parse(R"({"enabled_countries": "DE;FR", "tests": [{"test_id": 4, "percentage": 0.5, "enabled_countries": null,
        "variants": [{"variant_id": 1, "parameters": "p=1"}]}]})");
    ++n;
  }
};

struct Checker {
  // Held by reference, so the document must outlive the checker.
  const nlohmann::json& doc;
  int checked = 0;
  template <class V>
  void operator()(const char* key, V& value) {
    // Writing the field back to JSON lets one template compare scalars, lists and nested records
    // alike. The at call throws for a key that Filler did not write, so such a field can't slip
    // through.
    EXPECT_EQ(nlohmann::json(engine::json::detail::WriteValue(value)), doc.at(key)) << key;
    ++checked;
  }
};

TEST(AppConfigSettingsTest, AFullDocumentSetsEverySetting) {
  // Supplies only the field types that select Filler's overloads; its values are neither read nor
  // changed.
  AppConfigSettings blank;
  Filler filler;
  blank.Fields(filler);
  // Added after the visit, so it matches no field: the parse must succeed in spite of it, and the
  // checked count stays at 113.
  filler.doc["key_this_app_does_not_know"] = {{"nested", true}};

  AppConfigSettings s;
  std::string error;
  ASSERT_TRUE(engine::json::FromText(filler.doc.dump(), s, &error)) << error;
  Checker checker{filler.doc};
  s.Fields(checker);
  // Without this count, a Fields method that visited too few members would pass unnoticed.
  EXPECT_EQ(checker.checked, 113);

  EXPECT_TRUE(s.rewarded_ads_enabled);
  EXPECT_EQ(s.soomla_app_key, std::optional<std::string>("v_soomla_app_key"));
  ASSERT_TRUE(s.ad_priorities.has_value());
  // The ids are deliberately unsorted, because their order is the order of preference and must be
  // kept.
  EXPECT_EQ((*s.ad_priorities)[0].ad_networks, (std::optional<std::vector<int>>{{7, 1, 3}}));
  ASSERT_TRUE(s.ab_tests && s.ab_tests->tests);
  EXPECT_EQ((*s.ab_tests->tests)[0].test_id, 4);
  EXPECT_EQ((*(*s.ab_tests->tests)[0].variants)[0].parameters, std::optional<std::string>("p=1"));
}

TEST(AppConfigSettingsTest, AMissingCapOrShareKeepsItsDefaultWhileOthersAreSet) {
  AppConfigSettings s;
  ASSERT_TRUE(engine::json::FromText(R"({"ads_enabled": true, "ad_reward_time": 12.5})", s));
  EXPECT_TRUE(s.ads_enabled);
  EXPECT_FLOAT_EQ(s.ad_reward_time, 12.5f);
  EXPECT_FLOAT_EQ(s.unscaled_delta_time_cap, 5.0f);
  EXPECT_DOUBLE_EQ(s.ga_track_amount, 1.0);
}

}  // namespace
}  // namespace Pipwick
