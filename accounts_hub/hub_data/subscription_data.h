#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts_hub/hub_data/subscription_version.h"

namespace Pipwick {

// The records of the hub data file `games_data.json`: one JSON object whose keys are the members' names.
// Keys a record does not have are ignored; a key the text lacks leaves the member empty (no text, false, 0,
// an empty list).

/// One game of the maker, with the hub's switches for it.
struct GameData {
  std::string bundle;
  std::string store_url;
  std::string google_api_web_client_id;
  std::string google_api_account;
  std::string google_api_project_id;
  std::string img;
  std::string promo;
  bool active = false;
  bool android = false;
  bool amazon = false;
  bool ios = false;
  bool rew = false;
  bool interstitial = false;
  bool promo_panel = false;
  bool hide_in_promo = false;

  template <class F>
  void Fields(F& f) {
    f("bundle", bundle);
    f("store_url", store_url);
    f("google_api_web_client_id", google_api_web_client_id);
    f("google_api_account", google_api_account);
    f("google_api_project_id", google_api_project_id);
    f("img", img);
    f("promo", promo);
    f("active", active);
    f("android", android);
    f("amazon", amazon);
    f("ios", ios);
    f("rew", rew);
    f("interstitial", interstitial);
    f("promo_panel", promo_panel);
    f("hide_in_promo", hide_in_promo);
  }
};

/// The hub's settings.
struct SubscriptionSettings {
  std::string install_tracker_link;
  bool ui_tracking_enabled = false;

  template <class F>
  void Fields(F& f) {
    f("install_tracker_link", install_tracker_link);
    f("ui_tracking_enabled", ui_tracking_enabled);
  }
};

/// The account service's addresses; absent members are nullopt (they leave the endpoint table's entry).
struct FirebaseEndpoints {
  std::optional<std::string> refresh_google_token;
  std::optional<std::string> sign_in_with_google;
  std::optional<std::string> sign_in_with_apple;
  std::optional<std::string> delete_apple_user;
  std::optional<std::string> sign_in_with_amazon;
  std::optional<std::string> set_contact_by_email_consent;
  std::optional<std::string> get_contact_by_email_consent;
  std::optional<std::string> silent_sign_in;
  std::optional<std::string> get_nonce;

  template <class F>
  void Fields(F& f) {
    f("refresh_google_token", refresh_google_token);
    f("sign_in_with_google", sign_in_with_google);
    f("sign_in_with_apple", sign_in_with_apple);
    f("delete_apple_user", delete_apple_user);
    f("sign_in_with_amazon", sign_in_with_amazon);
    f("set_contact_by_email_consent", set_contact_by_email_consent);
    f("get_contact_by_email_consent", get_contact_by_email_consent);
    f("silent_sign_in", silent_sign_in);
    f("get_nonce", get_nonce);
  }
};

/// The hub's texts: one text member per hub text, whose name is both its key in the file and its binding
/// key. Read member by member: a member that holds something other than a text is kept as a read error
/// (and shows as having no value), the others still read.
class Translations {
 public:
  static constexpr size_t MEMBER_COUNT = 60;
  /// The members' names, in the record's order.
  static const std::array<const char*, MEMBER_COUNT>& MemberNames();
  /// The index of a member name, or -1.
  static int IndexOf(std::string_view name);

  /// The member's text; nullopt when it has none (missing, null, not a text, or an unknown name).
  const std::optional<std::string>& Get(std::string_view name) const;
  const std::optional<std::string>& Get(size_t index) const { return values_[index]; }
  /// The member's text, or the empty text.
  std::string Value(std::string_view name) const { return Get(name).value_or(std::string()); }
  void Set(std::string_view name, std::optional<std::string> value);
  /// Why the member was not read as a text; empty when it was read (or absent).
  const std::string& ReadError(size_t index) const { return read_errors_[index]; }

  /// Reads the record from a JSON object; false (nothing read) when `json` is not an object.
  bool Read(const nlohmann::json& json);
  /// The members with a text, in order.
  nlohmann::ordered_json ToJson() const;

 private:
  std::array<std::optional<std::string>, MEMBER_COUNT> values_;
  std::array<std::string, MEMBER_COUNT> read_errors_;
};

/// One card of the hub's games catalogue.
struct SubscriptionScreenRawGameData {
  std::string popup_title;
  std::string popup_subtitle;
  std::string card_title;
  std::string card_subtitle;
  std::string description;
  std::string store_url;
  bool display_new_notification = false;
  bool coming_soon = false;
  std::string card_color_light;
  std::string card_color_dark;
  std::string popup_color;
  std::string card_icon_url;
  std::string main_image_url;
  std::string video_url;
  std::string thumbnail_url;
  std::string promo_image_url;
  std::string special_image_url;
  std::string special_description;

  template <class F>
  void Fields(F& f) {
    f("popup_title", popup_title);
    f("popup_subtitle", popup_subtitle);
    f("card_title", card_title);
    f("card_subtitle", card_subtitle);
    f("description", description);
    f("store_url", store_url);
    f("display_new_notification", display_new_notification);
    f("coming_soon", coming_soon);
    f("card_color_light", card_color_light);
    f("card_color_dark", card_color_dark);
    f("popup_color", popup_color);
    f("card_icon_url", card_icon_url);
    f("main_image_url", main_image_url);
    f("video_url", video_url);
    f("thumbnail_url", thumbnail_url);
    f("promo_image_url", promo_image_url);
    f("special_image_url", special_image_url);
    f("special_description", special_description);
  }
  /// One line per member, "name: value" (booleans True or False), in the log order.
  std::string ToString() const;
};

struct AdvertData {
  std::string image;
  std::string type;
  std::string hor_a;
  std::string ver_a;
  std::string panel_pos;
  float offset_x = 0;
  float offset_y = 0;

  template <class F>
  void Fields(F& f) {
    f("image", image);
    f("type", type);
    f("hor_a", hor_a);
    f("ver_a", ver_a);
    f("panel_pos", panel_pos);
    f("offset_x", offset_x);
    f("offset_y", offset_y);
  }
};

struct SubscriptionCreative {
  std::string creative;
  std::string impression;
  std::string click;
  std::string referrer;

  template <class F>
  void Fields(F& f) {
    f("creative", creative);
    f("impression", impression);
    f("click", click);
    f("referrer", referrer);
  }
  std::string ToString() const;
};

struct AdvertisingApp {
  std::string bundle_id;
  std::vector<SubscriptionCreative> creatives;
  std::string store_link;

  template <class F>
  void Fields(F& f) {
    f("bundle_id", bundle_id);
    f("creatives", creatives);
    f("store_link", store_link);
  }
  /// "Bundle ID: <bundle_id>, store:<store_link>, creativesCount:<count>"
  std::string ToString() const;
};

/// The root record of the hub data file.
struct SubscriptionData {
  std::string version;
  std::vector<GameData> games;
  std::vector<Translations> translations;
  std::vector<FirebaseEndpoints> firebase_endpoints;
  std::vector<SubscriptionSettings> settings;
  std::vector<SubscriptionScreenRawGameData> app_list;
  std::vector<AdvertData> advert;
  std::vector<AdvertisingApp> advertising_apps;

  /// Reads a file text. False, with `error` saying why, when the text is no JSON object or a member does
  /// not fit its record; `out` is then left as it was.
  static bool FromText(std::string_view text, SubscriptionData& out, std::string* error = nullptr);
  /// The record as JSON text, members in order.
  std::string ToText() const;

  /// The version of `version`: nullopt when the text is empty. False, with `error`, when it is ill-formed.
  bool TryGetVersion(std::optional<SubscriptionVersion>& out, std::string* error = nullptr) const;
  void SetVersion(const SubscriptionVersion& v) { version = v.ToString(); }
};

}  // namespace Pipwick
