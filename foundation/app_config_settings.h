#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pipwick {

/// The network order of one ad type (and campaign): network ids, first choice first.
struct AppConfigAdPriorities {
  std::optional<std::string> type;  // ad type
  int campaign_id = 0;
  std::optional<std::string> campaign_title;
  int campaign_priority = 0;
  std::optional<std::vector<int>> ad_networks;

  template <class F>
  void Fields(F& f) {
    f("type", type);
    f("campaign_id", campaign_id);
    f("campaign_title", campaign_title);
    f("campaign_priority", campaign_priority);
    f("ad_networks", ad_networks);
  }
};

/// One variant of an A/B test; its parameters are handed on to the game unchanged.
struct AppConfigABTestVariant {
  int variant_id = 0;
  std::optional<std::string> parameters;

  template <class F>
  void Fields(F& f) {
    f("variant_id", variant_id);
    f("parameters", parameters);
  }
};

/// One A/B test: its share of new installations (a fraction of 1), its countries and its variants.
struct AppConfigABTest {
  int test_id = 0;
  double percentage = 0;
  std::optional<std::string> enabled_countries;  // "ALL" or codes separated by ';'; absent: the global list
  std::optional<std::vector<AppConfigABTestVariant>> variants;

  template <class F>
  void Fields(F& f) {
    f("test_id", test_id);
    f("percentage", percentage);
    f("enabled_countries", enabled_countries);
    f("variants", variants);
  }
};

struct AppConfigABTests {
  std::optional<std::string> enabled_countries;  // absent: every country
  std::optional<std::vector<AppConfigABTest>> tests;

  template <class F>
  void Fields(F& f) {
    f("enabled_countries", enabled_countries);
    f("tests", tests);
  }
};

/// The `settings` of the app configuration: one flat object of SDK and game switches, keys, limits and
/// addresses. Each field's name is its JSON key. A key missing from the document leaves the default: texts,
/// lists and records absent, numbers 0, flags false, except the three defaults given below. Fields without
/// a comment are carried with the document and read by nothing in this app.
struct AppConfigSettings {
  std::optional<std::vector<AppConfigAdPriorities>> ad_priorities;  // ad manager: network order per ad type and campaign
  std::optional<AppConfigABTests> ab_tests;  // A/B assignment
  std::optional<std::string> adjust_app_token;
  bool pip_ads_debug_enabled = false;  // own ad network: debug mode
  int pip_ads_cache_idle_timeout = 0;  // own ad network client setting
  int pip_ads_cache_failed_timeout = 0;
  int pip_ads_cache_handle_timeout = 0;
  int pip_ads_connection_speed_limit = 0;
  int pip_ads_connection_timeout = 0;
  std::optional<std::string> pip_ads_speed_test_packet_url;
  int pip_ads_speed_test_packet_size = 0;
  std::optional<std::string> pip_ads_vast_url;
  int pip_ads_cache_static_limit = 0;
  int pip_ads_cache_video_limit = 0;
  int pip_ads_cache_panel_limit = 0;
  bool pip_ads_auto_cache_static_enabled = false;
  bool pip_ads_auto_cache_video_enabled = false;
  bool pip_ads_auto_cache_panel_enabled = false;
  std::optional<std::string> pip_ads_install_tracking_url;
  bool pip_ads_closable_video_enabled = false;
  int pip_ads_video_interstitial_duration = 0;
  bool pip_ads_capping_campaign_capping_enabled = false;  // own ad network capping setting
  bool pip_ads_capping_creative_capping_enabled = false;
  bool pip_ads_capping_game_capping_enabled = false;
  bool pip_ads_campaigns_in_a_row_capping_enabled = false;
  bool pip_ads_capping_creative_in_a_row_capping_enabled = false;
  bool pip_ads_capping_game_in_a_row_capping_enabled = false;
  bool pip_ads_capping_max_campaigns_per_session_capping_enabled = false;
  bool pip_ads_capping_max_creatives_per_session_capping_enabled = false;
  bool pip_ads_capping_max_game_per_session_capping_enabled = false;
  bool pip_ads_capping_campaigns_capped_by_ad_type = false;
  bool pip_ads_capping_creatives_capped_by_ad_type = false;
  bool pip_ads_capping_games_by_ad_type = false;
  int pip_ads_capping_limit_campaigns_in_a_row = 0;
  int pip_ads_capping_limit_creatives_in_a_row = 0;
  int pip_ads_capping_limit_games_in_row = 0;
  int pip_ads_capping_by_campaign_limit = 0;
  int pip_ads_capping_by_creative_limit = 0;
  int pip_ads_capping_by_game_limit = 0;
  std::optional<std::string> pip_ads_shared_data_suite_name;
  bool pip_ads_singular_enabled = false;  // own ad network: attribution reporting switch
  bool ads_enabled = false;  // ad manager master switch
  bool ad_tracker_enabled = false;  // stats tracker: tracker calls allowed
  std::optional<std::string> ad_tracker_link;  // base address of the ad event tracker calls
  int branch_lock_with_video_ad_timeout = 0;
  bool branch_tracker_enabled = false;
  int branch_video_ad_count = 0;
  bool chartboost_restrict_data_collection = false;
  bool disable_external_ads = false;
  int first_ad_delay = 0;  // first forced-ad time-out of the ad manager
  int first_banner_delay = 0;
  int forced_video_ad_interval = 0;  // forced-location delay and branch-end time-out of the ad manager
  std::optional<std::string> gift_box_item_frequent;
  std::optional<std::string> gift_box_item_infrequent;
  std::optional<std::string> gift_box_item_special;
  std::optional<std::string> gift_box_item_very_rare;
  std::optional<std::string> kidoz_app_token;
  bool kidoz_enabled = false;
  int kidoz_publisher_id = 0;
  bool more_apps_enabled = false;
  int next_ad_delay = 0;  // delay between forced ads of the ad manager
  int next_banner_delay = 0;
  int ownership = 0;
  bool players_tracker_enabled = false;
  std::optional<std::string> privacy_policy_link;  // address of the privacy policy page
  bool promo_tracker_enabled = false;
  int rate_dialog_interval = 0;
  int rewarded_video_reward = 0;
  bool show_privacy_policy = false;
  int show_rate_us = 0;
  bool stats_tracker_enabled = false;
  std::optional<std::string> target_age;
  std::optional<std::string> target_gender;
  bool tracker_enabled = false;
  std::optional<std::string> tracker_link;
  int unlock_all_video_ad_count = 0;
  std::optional<std::string> flurry_app_key;
  std::optional<std::string> flurry_id;
  std::optional<std::string> ga_id;  // Google Analytics property of the app
  double ga_track_amount = 1.0;  // share of installations that send Google Analytics hits
  std::optional<std::string> global_ga_id;  // Google Analytics property of the maker's global session tracking
  std::optional<std::string> push_notifications;
  bool override_privacy_comp = false;  // ad manager privacy overrides
  bool override_data_settings = false;
  bool override_age_settings = false;
  bool rewarded_ads_enabled = false;  // rewarded ads switch
  bool interstitial_ads_enabled = false;  // interstitial ads switch
  std::optional<std::string> subscription_data_url;  // address of the hub data of the accounts and games hub
  std::optional<std::string> subscription_test_data_url;  // its test address, used while the `Subscription` test-mode switch is on
  std::optional<std::string> subscription_data_url_v2;
  std::optional<std::string> subscription_test_data_url_v2;
  std::optional<std::string> subscription_landing_page_link;
  bool ad_requests_tracker_enabled = false;  // ad event tracker also reports ad requests
  std::optional<std::string> singular_api_key;  // attribution client key
  std::optional<std::string> singular_api_secret;  // attribution client secret
  std::optional<std::string> soomla_app_key;  // ad-quality start-up key; empty opens the configuration gate at once
  bool quillog_enabled = false;  // event log switch
  std::optional<std::string> quillog_url;  // event log address
  int quillog_max_events = 0;  // event log entries per run
  bool super_awesome_skipable_ads = false;  // kids-safe network: skippable ads
  double quillog_init_amount = 0;  // share of installations that keep the event log
  std::optional<std::string> fb_app_id;
  std::optional<std::string> app_version_live;
  std::optional<std::string> update_image_live;
  float ad_reward_time = 10.0f;  // ad service reward time in seconds
  int sk_ad_network_controller_type = 0;
  int sk_ad_network_controller_measurement_period = 0;
  float unscaled_delta_time_cap = 5.0f;  // cap of `TimeUtils.unscaled_delta_time`
  std::optional<std::string> iron_source_analytics_app_key;
  std::optional<std::string> mintegral_api_key;
  std::optional<std::string> mintegral_interstitial_placement_id;
  std::optional<std::string> mintegral_rewarded_placement_id;
  std::optional<std::string> app_key;  // the app's key with the maker's account and hub services

  template <class F>
  void Fields(F& f) {
    f("ad_priorities", ad_priorities);
    f("ab_tests", ab_tests);
    f("adjust_app_token", adjust_app_token);
    f("pip_ads_debug_enabled", pip_ads_debug_enabled);
    f("pip_ads_cache_idle_timeout", pip_ads_cache_idle_timeout);
    f("pip_ads_cache_failed_timeout", pip_ads_cache_failed_timeout);
    f("pip_ads_cache_handle_timeout", pip_ads_cache_handle_timeout);
    f("pip_ads_connection_speed_limit", pip_ads_connection_speed_limit);
    f("pip_ads_connection_timeout", pip_ads_connection_timeout);
    f("pip_ads_speed_test_packet_url", pip_ads_speed_test_packet_url);
    f("pip_ads_speed_test_packet_size", pip_ads_speed_test_packet_size);
    f("pip_ads_vast_url", pip_ads_vast_url);
    f("pip_ads_cache_static_limit", pip_ads_cache_static_limit);
    f("pip_ads_cache_video_limit", pip_ads_cache_video_limit);
    f("pip_ads_cache_panel_limit", pip_ads_cache_panel_limit);
    f("pip_ads_auto_cache_static_enabled", pip_ads_auto_cache_static_enabled);
    f("pip_ads_auto_cache_video_enabled", pip_ads_auto_cache_video_enabled);
    f("pip_ads_auto_cache_panel_enabled", pip_ads_auto_cache_panel_enabled);
    f("pip_ads_install_tracking_url", pip_ads_install_tracking_url);
    f("pip_ads_closable_video_enabled", pip_ads_closable_video_enabled);
    f("pip_ads_video_interstitial_duration", pip_ads_video_interstitial_duration);
    f("pip_ads_capping_campaign_capping_enabled", pip_ads_capping_campaign_capping_enabled);
    f("pip_ads_capping_creative_capping_enabled", pip_ads_capping_creative_capping_enabled);
    f("pip_ads_capping_game_capping_enabled", pip_ads_capping_game_capping_enabled);
    f("pip_ads_campaigns_in_a_row_capping_enabled", pip_ads_campaigns_in_a_row_capping_enabled);
    f("pip_ads_capping_creative_in_a_row_capping_enabled", pip_ads_capping_creative_in_a_row_capping_enabled);
    f("pip_ads_capping_game_in_a_row_capping_enabled", pip_ads_capping_game_in_a_row_capping_enabled);
    f("pip_ads_capping_max_campaigns_per_session_capping_enabled", pip_ads_capping_max_campaigns_per_session_capping_enabled);
    f("pip_ads_capping_max_creatives_per_session_capping_enabled", pip_ads_capping_max_creatives_per_session_capping_enabled);
    f("pip_ads_capping_max_game_per_session_capping_enabled", pip_ads_capping_max_game_per_session_capping_enabled);
    f("pip_ads_capping_campaigns_capped_by_ad_type", pip_ads_capping_campaigns_capped_by_ad_type);
    f("pip_ads_capping_creatives_capped_by_ad_type", pip_ads_capping_creatives_capped_by_ad_type);
    f("pip_ads_capping_games_by_ad_type", pip_ads_capping_games_by_ad_type);
    f("pip_ads_capping_limit_campaigns_in_a_row", pip_ads_capping_limit_campaigns_in_a_row);
    f("pip_ads_capping_limit_creatives_in_a_row", pip_ads_capping_limit_creatives_in_a_row);
    f("pip_ads_capping_limit_games_in_row", pip_ads_capping_limit_games_in_row);
    f("pip_ads_capping_by_campaign_limit", pip_ads_capping_by_campaign_limit);
    f("pip_ads_capping_by_creative_limit", pip_ads_capping_by_creative_limit);
    f("pip_ads_capping_by_game_limit", pip_ads_capping_by_game_limit);
    f("pip_ads_shared_data_suite_name", pip_ads_shared_data_suite_name);
    f("pip_ads_singular_enabled", pip_ads_singular_enabled);
    f("ads_enabled", ads_enabled);
    f("ad_tracker_enabled", ad_tracker_enabled);
    f("ad_tracker_link", ad_tracker_link);
    f("branch_lock_with_video_ad_timeout", branch_lock_with_video_ad_timeout);
    f("branch_tracker_enabled", branch_tracker_enabled);
    f("branch_video_ad_count", branch_video_ad_count);
    f("chartboost_restrict_data_collection", chartboost_restrict_data_collection);
    f("disable_external_ads", disable_external_ads);
    f("first_ad_delay", first_ad_delay);
    f("first_banner_delay", first_banner_delay);
    f("forced_video_ad_interval", forced_video_ad_interval);
    f("gift_box_item_frequent", gift_box_item_frequent);
    f("gift_box_item_infrequent", gift_box_item_infrequent);
    f("gift_box_item_special", gift_box_item_special);
    f("gift_box_item_very_rare", gift_box_item_very_rare);
    f("kidoz_app_token", kidoz_app_token);
    f("kidoz_enabled", kidoz_enabled);
    f("kidoz_publisher_id", kidoz_publisher_id);
    f("more_apps_enabled", more_apps_enabled);
    f("next_ad_delay", next_ad_delay);
    f("next_banner_delay", next_banner_delay);
    f("ownership", ownership);
    f("players_tracker_enabled", players_tracker_enabled);
    f("privacy_policy_link", privacy_policy_link);
    f("promo_tracker_enabled", promo_tracker_enabled);
    f("rate_dialog_interval", rate_dialog_interval);
    f("rewarded_video_reward", rewarded_video_reward);
    f("show_privacy_policy", show_privacy_policy);
    f("show_rate_us", show_rate_us);
    f("stats_tracker_enabled", stats_tracker_enabled);
    f("target_age", target_age);
    f("target_gender", target_gender);
    f("tracker_enabled", tracker_enabled);
    f("tracker_link", tracker_link);
    f("unlock_all_video_ad_count", unlock_all_video_ad_count);
    f("flurry_app_key", flurry_app_key);
    f("flurry_id", flurry_id);
    f("ga_id", ga_id);
    f("ga_track_amount", ga_track_amount);
    f("global_ga_id", global_ga_id);
    f("push_notifications", push_notifications);
    f("override_privacy_comp", override_privacy_comp);
    f("override_data_settings", override_data_settings);
    f("override_age_settings", override_age_settings);
    f("rewarded_ads_enabled", rewarded_ads_enabled);
    f("interstitial_ads_enabled", interstitial_ads_enabled);
    f("subscription_data_url", subscription_data_url);
    f("subscription_test_data_url", subscription_test_data_url);
    f("subscription_data_url_v2", subscription_data_url_v2);
    f("subscription_test_data_url_v2", subscription_test_data_url_v2);
    f("subscription_landing_page_link", subscription_landing_page_link);
    f("ad_requests_tracker_enabled", ad_requests_tracker_enabled);
    f("singular_api_key", singular_api_key);
    f("singular_api_secret", singular_api_secret);
    f("soomla_app_key", soomla_app_key);
    f("quillog_enabled", quillog_enabled);
    f("quillog_url", quillog_url);
    f("quillog_max_events", quillog_max_events);
    f("super_awesome_skipable_ads", super_awesome_skipable_ads);
    f("quillog_init_amount", quillog_init_amount);
    f("fb_app_id", fb_app_id);
    f("app_version_live", app_version_live);
    f("update_image_live", update_image_live);
    f("ad_reward_time", ad_reward_time);
    f("sk_ad_network_controller_type", sk_ad_network_controller_type);
    f("sk_ad_network_controller_measurement_period", sk_ad_network_controller_measurement_period);
    f("unscaled_delta_time_cap", unscaled_delta_time_cap);
    f("iron_source_analytics_app_key", iron_source_analytics_app_key);
    f("mintegral_api_key", mintegral_api_key);
    f("mintegral_interstitial_placement_id", mintegral_interstitial_placement_id);
    f("mintegral_rewarded_placement_id", mintegral_rewarded_placement_id);
    f("app_key", app_key);
  }
};

}  // namespace Pipwick
