#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/app_config_settings.h"

namespace Pipwick {

/// The application's entry on the configuration host. `country` is the requesting device's country code
/// as the host saw it ("XX" for the packaged copy).
struct AppConfigInfo {
  std::optional<std::string> bundle_id;
  std::optional<std::string> title;
  std::optional<std::string> updated;
  std::optional<std::string> updated_readable;
  std::optional<std::string> production_app_id;
  std::optional<std::string> app_version;
  std::optional<std::string> platform;
  std::optional<std::string> country;

  template <class F>
  void Fields(F& f) {
    f("bundle_id", bundle_id);
    f("title", title);
    f("updated", updated);
    f("updated_readable", updated_readable);
    f("production_app_id", production_app_id);
    f("app_version", app_version);
    f("platform", platform);
    f("country", country);
  }
};

/// One ad of an ad location, served by one network.
struct AppConfigAd {
  int campaign_id = 0;
  int ad_id = 0;
  int ad_network_id = 0;
  int fill_rate = 0;
  int priority = 0;
  bool enabled = false;
  std::optional<std::string> key;
  std::optional<std::string> key_no_comp;  // the key used without the user's consent
  std::optional<std::string> type;

  template <class F>
  void Fields(F& f) {
    f("campaign_id", campaign_id);
    f("ad_id", ad_id);
    f("ad_network_id", ad_network_id);
    f("fill_rate", fill_rate);
    f("priority", priority);
    f("enabled", enabled);
    f("key", key);
    f("key_no_comp", key_no_comp);
    f("type", type);
  }
};

/// A named ad location of the game and the ads it may show.
struct AppConfigLocation {
  std::optional<std::string> keyword;
  int location_id = 0;
  std::optional<std::vector<AppConfigAd>> ad;

  template <class F>
  void Fields(F& f) {
    f("keyword", keyword);
    f("location_id", location_id);
    f("ad", ad);
  }
};

/// An ad network's switches and keys; the `_no_comp` keys are used without the user's consent. Attempt
/// limits of -1 are unlimited.
struct AppConfigAdNetworkSettings {
  bool enabled = false;
  std::optional<std::string> key1;
  std::optional<std::string> key2;
  std::optional<std::string> key3;
  std::optional<std::string> key1_no_comp;
  std::optional<std::string> key2_no_comp;
  std::optional<std::string> key3_no_comp;
  int test_mode = 0;
  bool allow_no_comp = false;
  int max_interstitial_attempts = -1;
  int max_interstitial_video_attempts = -1;
  int max_rewarded_video_attempts = -1;
  int max_panel_attempts = -1;
  int max_banner_attempts = -1;

  template <class F>
  void Fields(F& f) {
    f("enabled", enabled);
    f("key1", key1);
    f("key2", key2);
    f("key3", key3);
    f("key1_no_comp", key1_no_comp);
    f("key2_no_comp", key2_no_comp);
    f("key3_no_comp", key3_no_comp);
    f("test_mode", test_mode);
    f("allow_no_comp", allow_no_comp);
    f("max_interstitial_attempts", max_interstitial_attempts);
    f("max_interstitial_video_attempts", max_interstitial_video_attempts);
    f("max_rewarded_video_attempts", max_rewarded_video_attempts);
    f("max_panel_attempts", max_panel_attempts);
    f("max_banner_attempts", max_banner_attempts);
  }
};

struct AppConfigAdNetwork {
  int ad_network_id = 0;
  std::optional<std::string> keyword;
  std::optional<std::string> title;
  std::optional<AppConfigAdNetworkSettings> settings;

  template <class F>
  void Fields(F& f) {
    f("ad_network_id", ad_network_id);
    f("keyword", keyword);
    f("title", title);
    f("settings", settings);
  }
};

/// One configuration document, as downloaded, cached and packaged.
struct AppConfigData {
  std::optional<AppConfigInfo> info;
  std::optional<std::vector<AppConfigLocation>> ads;
  std::optional<AppConfigSettings> settings;
  std::optional<std::vector<AppConfigAdNetwork>> ad_networks;

  template <class F>
  void Fields(F& f) {
    f("info", info);
    f("ads", ads);
    f("settings", settings);
    f("ad_networks", ad_networks);
  }
};

/// An alternative store's data file.
struct UDPData {
  std::optional<std::string> key;
  std::optional<std::string> udpStore;
  std::optional<std::string> udpClientId;
  std::optional<std::string> CloudProjectId;

  template <class F>
  void Fields(F& f) {
    f("key", key);
    f("udpStore", udpStore);
    f("udpClientId", udpClientId);
    f("CloudProjectId", CloudProjectId);
  }
};

}  // namespace Pipwick
