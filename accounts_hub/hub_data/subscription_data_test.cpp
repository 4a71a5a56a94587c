/*
 * Checks how hub data text becomes versions, records and log strings, and what happens to text
 * that is refused. Two table-driven tests cover the parsing and ordering of `SubscriptionVersion`.
 * The record tests push JSON through `SubscriptionData::FromText` and look at the filled record,
 * at its text form read back, and at a record that a refused text must leave as it was. The last
 * test reads packaged resources through `engine::Files`, so it can fail because of the shipped
 * data as well as the code. Each test builds its own records and shares none with the others.
 */
#include "accounts_hub/hub_data/subscription_data.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/files.h"

namespace Pipwick {
namespace {

TEST(SubscriptionVersionTest, ReadsTwoToFourWholeNumbers) {
  struct Case {
    const char* text;
    const char* expected;  // the version's text form, or null when ill-formed
  };
  // A well-formed text is two to four groups of digits joined by single dots, with no sign, space
  // or suffix. Leading zeros are dropped, so "03.010" prints as "3.10". 2147483647, the largest
  // signed 32-bit value, is accepted as a part and 2147483648 is not. The twenty-digit row exceeds
  // 64 bits too, so it catches a parser that checks the range only after the number has
  // overflowed.
  for (auto [text, expected] : std::initializer_list<Case>{{"3.1", "3.1"},
                                                           {"3.1.2", "3.1.2"},
                                                           {"0.0.0.7", "0.0.0.7"},
                                                           {"03.010", "3.10"},
                                                           {"2147483647.0", "2147483647.0"},
                                                           {"3", nullptr},
                                                           {"1.2.3.4.5", nullptr},
                                                           {"", nullptr},
                                                           {"3.", nullptr},
                                                           {".3", nullptr},
                                                           {"3..1", nullptr},
                                                           {"3.-1", nullptr},
                                                           {"3.+1", nullptr},
                                                           {" 3.1", nullptr},
                                                           {"3.1 ", nullptr},
                                                           {"3.1a", nullptr},
                                                           {"2147483648.0", nullptr},
                                                           {"99999999999999999999.1", nullptr}}) {
    std::string error;
    auto v = SubscriptionVersion::Parse(text, &error);
    // A refused text must also leave a reason in `error`. The loop moves on here because `v` then
    // holds nothing to dereference.
    if (!expected) {
      EXPECT_FALSE(v) << text;
      EXPECT_NE(error, "") << text;
      continue;
    }
    ASSERT_TRUE(v) << text << ": " << error;
    EXPECT_EQ(v->ToString(), expected);
  }
}

TEST(SubscriptionVersionTest, ComparesPartByPartAndAMissingPartIsLowest) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  for (auto [a, b, expected] : std::initializer_list<Case>{{"3.1", "3.1.0", -1},
                                                           {"3.1.0", "3.1.0.0", -1},
                                                           {"3.1", "3.1", 0},
                                                           {"03.1", "3.01", 0},
                                                           {"3.2", "3.10", -1},
                                                           {"4.0", "3.99.99", 1},
                                                           {"3.1.1", "3.1", 1}}) {
    auto va = SubscriptionVersion::Parse(a), vb = SubscriptionVersion::Parse(b);
    ASSERT_TRUE(va && vb);
    // The result must be exactly -1, 0 or 1, not just of the right sign, and swapping the operands
    // must negate it.
    EXPECT_EQ(va->CompareTo(*vb), expected) << a << " vs " << b;
    EXPECT_EQ(vb->CompareTo(*va), -expected) << b << " vs " << a;
  }
}

TEST(SubscriptionDataTest, ReadsTheFileAndIgnoresUnknownKeys) {
  // One text mixes the tolerated oddities: unknown keys at the top level and inside a game, flags
  // given as 1 and as "true", a number and a null where a text belongs, and members left out
  // altogether.
  const std::string text = R"({"version": "3.1", "unknown": {"x": 1},
    "games": [{"bundle": "b", "active": true, "android": 1, "rew": "true", "promo_panel": false, "extra": 5}],
    "translations": [{"btn_signin_v2": "Sign in", "games_upper_text": 7, "btn_settings_v2": null}, {"btn_signin_v2": "second"}],
    "firebase_endpoints": [{"get_nonce": "https://a.example/n"}],
    "settings": [{"install_tracker_link": "https://t.example/i", "ui_tracking_enabled": true}],
    "app_list": [{"card_title": "T", "coming_soon": true}],
    "advert": [{"image": "i", "offset_x": 1.5}],
    "advertising_apps": [{"bundle_id": "x", "store_link": "s", "creatives": [{"creative": "c", "impression": "i", "click": "k"}]}]})";
  SubscriptionData d;
  std::string error;
  ASSERT_TRUE(SubscriptionData::FromText(text, d, &error)) << error;
  EXPECT_EQ(d.version, "3.1");
  ASSERT_EQ(d.games.size(), 1u);
  EXPECT_EQ(d.games[0].bundle, "b");
  // `android` came as the number 1 and `rew` as the text "true"; both read as true. Below,
  // `interstitial` is absent from the text and so stays false.
  EXPECT_TRUE(d.games[0].active && d.games[0].android && d.games[0].rew);
  EXPECT_FALSE(d.games[0].interstitial || d.games[0].promo_panel);
  // The two translation objects stay separate entries; the second does not overwrite the first
  // one's sign-in text.
  ASSERT_EQ(d.translations.size(), 2u);
  EXPECT_EQ(d.translations[0].Get("btn_signin_v2"), std::optional<std::string>("Sign in"));
  EXPECT_EQ(d.translations[0].Get("btn_settings_v2"), std::nullopt) << "null holds no value";
  EXPECT_EQ(d.translations[0].Get("games_upper_text"), std::nullopt) << "a number is no text";
  // A value of the wrong type does not fail the whole file. The member is left without a value and
  // the reason is kept under the member's index.
  EXPECT_EQ(d.translations[0].ReadError(static_cast<size_t>(Translations::IndexOf("games_upper_text"))),
            "expected a text, found number");
  ASSERT_EQ(d.firebase_endpoints.size(), 1u);
  EXPECT_EQ(d.firebase_endpoints[0].get_nonce, std::optional<std::string>("https://a.example/n"));
  EXPECT_EQ(d.firebase_endpoints[0].silent_sign_in, std::nullopt);
  // `at(0)` throws on an empty list, which the test framework reports as a failure, so these lists
  // need no size assertion before them.
  EXPECT_TRUE(d.settings.at(0).ui_tracking_enabled);
  EXPECT_TRUE(d.app_list.at(0).coming_soon);
  EXPECT_FLOAT_EQ(d.advert.at(0).offset_x, 1.5f);
  EXPECT_EQ(d.advertising_apps.at(0).ToString(), "Bundle ID: x, store:s, creativesCount:1");
  EXPECT_EQ(d.advertising_apps[0].creatives[0].ToString(), "creative: c \nimpression:i \nclick:k");

  // The two text forms are compared, not the records, so what must survive the round trip is
  // whatever `ToText` writes.
  SubscriptionData again;
  ASSERT_TRUE(SubscriptionData::FromText(d.ToText(), again, &error)) << error;
  EXPECT_EQ(again.ToText(), d.ToText()) << "the text form reads back";
}

TEST(SubscriptionDataTest, TextsThatAreNoFileFailAndLeaveTheRecord) {
  // Three kinds of refusal: text that is not complete JSON (empty, HTML, a missing closing brace),
  // JSON whose top level is no object, and an object whose known member has the wrong shape, such
  // as `games` holding an object or a number as its element.
  for (const char* text : {"", "<html>oops</html>", "[1, 2]", "\"text\"", "null", "{\"games\": {}}",
                           "{\"games\": [1]}", "{\"translations\": {}}", "{\"translations\": [\"x\"]}", "{\"version\": 3",
                           "{\"version\": [1]}"}) {
    SubscriptionData d;
    // The preset value shows whether a failing read has touched the record. A reader that fills
    // `d` while it parses would lose it.
    d.version = "kept";
    std::string error;
    EXPECT_FALSE(SubscriptionData::FromText(text, d, &error)) << text;
    EXPECT_NE(error, "") << text;
    EXPECT_EQ(d.version, "kept") << text;
  }
}

TEST(SubscriptionDataTest, CardTextFormListsEveryMemberInItsLogOrder) {
  SubscriptionScreenRawGameData card;
  card.card_title = "Garden";
  card.coming_soon = true;
  card.card_color_light = "#fff";
  // The whole string is compared, so a member added, renamed or moved in the text form must be
  // changed here too. Unset texts still print their name with nothing after it, and flags print as
  // True or False.
  EXPECT_EQ(card.ToString(),
            "popup_title: \npopup_subtitle: \ncard_title: Garden\ncard_subtitle: \ndescription: \nstore_url: \n"
            "display_new_notification: False\ncard_color_light: #fff\ncard_color_dark: \npopup_color: \n"
            "card_icon_url: \nmain_image_url: \nvideo_url: \nthumbnail_url: \npromo_image_url: \ncoming_soon: True\n"
            "special_image_url: \nspecial_description: \n");
}

// The packaged copy reads, names this app and carries a value for every hub text among its defaults.
TEST(SubscriptionDataTest, PackagedCopyAndDefaultTextsRead) {
  std::string text, error;
  ASSERT_TRUE(engine::Files::LoadResourceText("subscription_games_data", text));
  SubscriptionData d;
  ASSERT_TRUE(SubscriptionData::FromText(text, d, &error)) << error;
  std::optional<SubscriptionVersion> v;
  ASSERT_TRUE(d.TryGetVersion(v, &error)) << error;
  // Checked apart from the call's result, because `v` is dereferenceable only when it holds a
  // version.
  ASSERT_TRUE(v);
  ASSERT_FALSE(d.games.empty());
  EXPECT_EQ(d.games[0].bundle, "com.pipwick.app.pawlingshome.free");
  ASSERT_FALSE(d.firebase_endpoints.empty());
  // `rfind(prefix, 0)` looks at position 0 only, so 0 means "starts with". An absent endpoint
  // becomes "" and gives npos, which fails the check.
  EXPECT_EQ(d.firebase_endpoints[0].silent_sign_in.value_or("").rfind("https://", 0), 0u);
  EXPECT_EQ(d.app_list.size(), 3u);

  ASSERT_TRUE(engine::Files::LoadResourceText("SubscriptionLocalizationSettings", text));
  auto doc = nlohmann::json::parse(text);
  Translations defaults;
  ASSERT_TRUE(defaults.Read(doc["default_translations"]));
  // Walking `MemberNames` means that a hub text added later without a default fails here, with its
  // name in the message.
  for (const char* name : Translations::MemberNames()) EXPECT_TRUE(defaults.Get(name)) << name;
}

}  // namespace
}  // namespace Pipwick
