/*
 * Turns the hub data file's text into records and back. FromText parses the JSON, reads the
 * translations itself through Translations::Read, hands the other members to the engine's record
 * reader by way of a wire record, and replaces the caller's record once everything has been read.
 * The split lets one mistyped hub text become a read error of that member, while a misfit
 * elsewhere refuses the file. ToText goes the other way and puts the translations back in their
 * place after the games.
 */
#include "accounts_hub/hub_data/subscription_data.h"

#include "engine/json_record.h"

namespace Pipwick {
namespace {

// The root record's members that the engine's record reader reads; `translations` is read member by member.
struct SubscriptionDataWire {
  // ToText fills this record by position from a brace list, so the order of declaration here and
  // the order of that list have to change together.
  std::string version;
  std::vector<GameData> games;
  std::vector<FirebaseEndpoints> firebase_endpoints;
  std::vector<SubscriptionSettings> settings;
  std::vector<SubscriptionScreenRawGameData> app_list;
  std::vector<AdvertData> advert;
  std::vector<AdvertisingApp> advertising_apps;

  template <class F>
  void Fields(F& f) {
    f("version", version);
    f("games", games);
    f("firebase_endpoints", firebase_endpoints);
    f("settings", settings);
    f("app_list", app_list);
    f("advert", advert);
    f("advertising_apps", advertising_apps);
  }
};

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

const std::array<const char*, Translations::MEMBER_COUNT>& Translations::MemberNames() {
  // A name's position is its index in values_ and read_errors_, so inserting one moves the indices
  // after it. The names are also matched exactly against the file's keys, so a changed spelling
  // loses that text. MEMBER_COUNT has to equal the number of names: one too many does not compile,
  // and one too few leaves a null pointer that IndexOf would compare with.
  static const std::array<const char*, MEMBER_COUNT> names = {
      "btn_signin_v2",
      "btn_settings_v2",
      "btn_signout_v2",
      "btn_show_less_v2",
      "btn_show_more_v2",
      "subscription_video_url_v2",
      "privacy_policy_and_terms_v2",
      "games_upper_text",
      "games_lower_text",
      "upcoming_games_upper_text",
      "upcoming_games_lower_text",
      "failed_loading_video",
      "delete_account_popup_title",
      "delete_account_popup_description",
      "delete_account_popup_btn_delete",
      "delete_account_success",
      "delete_account_failed",
      "user_settings_pseudo_id",
      "user_settings_title",
      "delete_account_button_v2",
      "suggest_signin_popup_title",
      "suggest_signin_popup_description",
      "suggest_signin_popup_btn",
      "parental_gate_top_text",
      "parental_gate_bottom_text",
      "parental_gate_info_text",
      "sign_in_title_v2",
      "sign_in_description_v2",
      "could_not_sign_in_warning_v2",
      "accept_privacy_policy_v2",
      "sign_in_with_android",
      "sign_in_with_ios",
      "sign_in_with_amazon",
      "data_collected",
      "loading_panel_retry_title",
      "loading_panel_retry_description",
      "loading_panel_retry_btn",
      "loading_panel_loading",
      "btn_sign_in",
      "sign_in_title",
      "sign_in_description",
      "singed_as",
      "singed_as_no_user",
      "btn_sign_out",
      "btn_settings",
      "btn_show_less",
      "btn_show_more",
      "sign_in_with_google",
      "delete_account_button",
      "delete_account_popup_btn_cancel",
      "parental_gate_title",
      "parental_gate_description",
      "parental_gate_submit",
      "privacy_policy_and_terms",
      "privacy_policy",
      "terms_of_use",
      "consent_contact_via_email",
      "accept_privacy_policy",
      "no_internet_connection_warning",
      "could_not_sign_in_warning",
  };
  return names;
}

int Translations::IndexOf(std::string_view name) {
  const auto& names = MemberNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

const std::optional<std::string>& Translations::Get(std::string_view name) const {
  // Static, because the method returns a reference and an unknown name has no stored value to
  // refer to.
  static const std::optional<std::string> none;
  int i = IndexOf(name);
  return i < 0 ? none : values_[static_cast<size_t>(i)];
}

// An unknown name is ignored without a report. A stored value, nullopt included, also clears the
// member's read error, since that error described the value being replaced.
void Translations::Set(std::string_view name, std::optional<std::string> value) {
  int i = IndexOf(name);
  if (i < 0) return;
  values_[static_cast<size_t>(i)] = std::move(value);
  read_errors_[static_cast<size_t>(i)].clear();
}

// An argument that is not an object leaves the record as it was. Otherwise every member is reset
// before its key is looked up, so reading into a used record keeps no earlier texts. An empty
// string counts as a text, while null counts as absent.
bool Translations::Read(const nlohmann::json& json) {
  if (!json.is_object()) return false;
  const auto& names = MemberNames();
  for (size_t i = 0; i < names.size(); ++i) {
    values_[i].reset();
    read_errors_[i].clear();
    auto it = json.find(names[i]);
    if (it == json.end() || it->is_null()) continue;
    if (it->is_string()) {
      values_[i] = it->get<std::string>();
    } else {
      // For {"btn_settings": 7} the member has no value and its error is "expected a text, found
      // number"; the loop goes on with the next name.
      read_errors_[i] = std::string("expected a text, found ") + it->type_name();
    }
  }
  return true;
}

nlohmann::ordered_json Translations::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const auto& names = MemberNames();
  // Members with a read error have no value and so are left out, which means that a mistyped
  // member is gone after a round trip through text.
  for (size_t i = 0; i < names.size(); ++i)
    if (values_[i]) out[names[i]] = *values_[i];
  return out;
}

// The order differs from Fields: coming_soon comes after promo_image_url here. Every line ends
// with a newline, the last one too.
std::string SubscriptionScreenRawGameData::ToString() const {
  std::string s;
  auto line = [&](const char* name, const std::string& value) { s += std::string(name) + ": " + value + "\n"; };
  line("popup_title", popup_title);
  line("popup_subtitle", popup_subtitle);
  line("card_title", card_title);
  line("card_subtitle", card_subtitle);
  line("description", description);
  line("store_url", store_url);
  line("display_new_notification", Bool(display_new_notification));
  line("card_color_light", card_color_light);
  line("card_color_dark", card_color_dark);
  line("popup_color", popup_color);
  line("card_icon_url", card_icon_url);
  line("main_image_url", main_image_url);
  line("video_url", video_url);
  line("thumbnail_url", thumbnail_url);
  line("promo_image_url", promo_image_url);
  line("coming_soon", Bool(coming_soon));
  line("special_image_url", special_image_url);
  line("special_description", special_description);
  return s;
}

// The referrer is not part of this text.
std::string SubscriptionCreative::ToString() const {
  return "creative: " + creative + " \nimpression:" + impression + " \nclick:" + click;
}

std::string AdvertisingApp::ToString() const {
  return "Bundle ID: " + bundle_id + ", store:" + store_link + ", creativesCount:" + std::to_string(creatives.size());
}

// Everything is read into locals and moved to the caller's record in the last step, so a failure
// at any point leaves that record untouched. The version is kept as plain text here; TryGetVersion
// is what checks its form.
bool SubscriptionData::FromText(std::string_view text, SubscriptionData& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  if (!doc.is_object()) return fail(std::string("expected an object at the top, found ") + doc.type_name());

  SubscriptionData record;
  if (auto it = doc.find("translations"); it != doc.end()) {
    if (!it->is_null()) {
      if (!it->is_array()) return fail(std::string("expected a list at translations, found ") + it->type_name());
      // A null item still adds an empty Translations, which keeps the list's positions: [null,
      // {"btn_settings": "Settings"}] gives two entries, the first without texts. An item that is
      // neither null nor an object refuses the whole file.
      for (size_t i = 0; i < it->size(); ++i) {
        Translations t;
        const auto& item = (*it)[i];
        if (!item.is_null() && !t.Read(item))
          return fail("expected an object at translations[" + std::to_string(i) + "], found " + item.type_name());
        record.translations.push_back(std::move(t));
      }
    }
    doc.erase(it);
  }
  SubscriptionDataWire wire;
  std::string message;
  if (!engine::json::FromJson(doc, wire, &message)) return fail(message);
  record.version = std::move(wire.version);
  record.games = std::move(wire.games);
  record.firebase_endpoints = std::move(wire.firebase_endpoints);
  record.settings = std::move(wire.settings);
  record.app_list = std::move(wire.app_list);
  record.advert = std::move(wire.advert);
  record.advertising_apps = std::move(wire.advertising_apps);
  out = std::move(record);
  return true;
}

std::string SubscriptionData::ToText() const {
  SubscriptionDataWire wire{version, games, firebase_endpoints, settings, app_list, advert, advertising_apps};
  const std::string wireText = engine::json::ToText(wire);
  if (wireText.empty()) return {};  // text that is not UTF-8 cannot be written
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(wireText);
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (const auto& t : translations) texts.push_back(t.ToJson());
  // Members in the record's order: version, games, translations, then the rest.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The translations are put in when the games key passes by, so they depend on the wire text
  // having that key. Keys version, games, firebase_endpoints come out as version, games,
  // translations, firebase_endpoints.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    out[it.key()] = it.value();
    if (it.key() == "games") out["translations"] = texts;
  }
  // The wire text was checked above, but the translations are turned into text here for the first
  // time, and dump throws on a string that is not valid UTF-8. The empty result is the sign of
  // failure.
  try {
    return out.dump();
  } catch (const std::exception&) {
    return {};
  }
}

// There are three outcomes: an empty text gives true with nullopt, a well-formed one gives true
// with a version, and an ill-formed one gives false and leaves the output as it was. Callers have
// to test both the result and the optional.
bool SubscriptionData::TryGetVersion(std::optional<SubscriptionVersion>& out, std::string* error) const {
  if (version.empty()) {
    out.reset();
    return true;
  }
  auto v = SubscriptionVersion::Parse(version, error);
  if (!v) return false;
  out = std::move(v);
  return true;
}

}  // namespace Pipwick
