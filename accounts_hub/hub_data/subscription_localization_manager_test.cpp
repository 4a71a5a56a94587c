/*
 * Exercises the hub texts, the components that show them, and the sort order and mute helpers. The
 * text tests feed a data file through SubscriptionDataConfig::InitData and then read the result
 * from the localization manager or from a loaded scene. Order matters in them, since applying a
 * record overwrites the manager's map and a binding reads its text only when its object is
 * created.
 */
#include "accounts_hub/hub_data/subscription_localization_manager.h"

#include <gtest/gtest.h>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_ui_binding.h"
#include "accounts_hub/hub_data/subscription_utils.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::HubDataFixture;

class SubscriptionTextsTest : public HubDataFixture {};

// The file's texts win; a member the file lacks shows the packaged default; a member that is no text is
// skipped with its error line and the others are still set; a key that is no binding key reads empty.
TEST_F(SubscriptionTextsTest, FileTextsOverDefaultsMemberByMember) {
  // Creating the manager before any file is applied puts the packaged defaults in the map. That
  // gives "btn_sign_in" the value "Sign in", which the skipped member must still have further
  // down.
  auto& texts = SubscriptionLocalizationManager::Instance();
  EXPECT_EQ(texts.GetUIValue("loading_panel_retry_btn"), "Retry") << "the packaged default at first use";
  EXPECT_EQ(SubscriptionLocalizationManager::GetUIBindingKeys().size(), 60u);

  // One usable text, one object and one number, with "btn_settings" left out, so a single record
  // covers the override, the skip and the fallback to the default.
  SubscriptionDataConfig::InitData(
      File("9.0", "", R"("translations": [{"loading_panel_retry_btn": "Again", "btn_sign_in": {"text": "x"}, "games_upper_text": 12}])"));
  EXPECT_EQ(texts.GetUIValue("loading_panel_retry_btn"), "Again");
  EXPECT_EQ(texts.GetUIValue("btn_settings"), "Settings") << "missing from the file: the default";
  EXPECT_EQ(texts.GetUIValue("btn_sign_in"), "Sign in") << "skipped: the value before";
  EXPECT_TRUE(LogContains("Failed setting value for 'btn_sign_in'. Make sure it's a string.\nexpected a text, found object"));
  EXPECT_TRUE(LogContains("Failed setting value for 'games_upper_text'. Make sure it's a string.\nexpected a text, found number"));
  EXPECT_EQ(texts.GetUIValue("no_such_key"), "");
  ASSERT_TRUE(texts.current_translations);
  EXPECT_EQ(texts.current_translations->Value("loading_panel_retry_btn"), "Again");
}

// Without the packaged default texts the first use logs the error once, the defaults stay empty and the
// file still applies.
TEST_F(SubscriptionTextsTest, MissingDefaultTextsLeaveEmptyDefaults) {
  // The games data is read first so that it can be handed to UsePackaged, leaving the localization
  // defaults as the resource that is missing.
  std::string text;
  ASSERT_TRUE(engine::Files::LoadResourceText("subscription_games_data", text));
  UsePackaged(&text, false);
  SubscriptionDataConfig::InitData(File("9.0", R"({"bundle": "file"})", R"("translations": [{"btn_sign_in": "Go"}])"));
  auto& texts = SubscriptionLocalizationManager::Instance();
  EXPECT_EQ(texts.GetUIValue("btn_sign_in"), "Go");
  EXPECT_EQ(texts.GetUIValue("btn_settings"), "");
  EXPECT_EQ(SubscriptionDataConfig::gamesData.at(0).bundle, "file");
  // The settings are asked for when the manager is created and again within SetUIBindings, so a
  // count of one shows that a failed load is not repeated.
  int errors = 0;
  for (const auto& e : engine::Log::History())
    if (e.text == "Couldn't find Subscription Localization Settings file in Resources") ++errors;
  EXPECT_EQ(errors, 1);
}

// Bindings apply once, when their object is created: texts unescaped, colours parsed, empty or bad values
// leave what the scene set.
TEST_F(SubscriptionTextsTest, BindingsApplyTextsAndColoursWhenCreated) {
  // In this raw string the JSON escape \\n yields a backslash followed by an n, so the stored text
  // still holds sequences for the binding to turn into characters.
  SubscriptionDataConfig::InitData(File("9.0", "", R"("translations": [{"games_upper_text": "Line 1\\nLine 2 \\u00e9 \\q",
      "card_color": "x", "btn_settings": "#FF000080", "btn_sign_in": "nocolour", "btn_show_more": "blue", "subscription_video_url_v2": ""}])"));
  // Loaded after the file is applied, because the bindings take their texts as the objects are
  // created. The object types are given both as names and as numbers to cover the two accepted
  // forms.
  LoadScene(R"({"objects": [
    {"name": "Title", "components": [{"type": "UI.Text", "text": "scene"},
      {"type": "SubscriptionUIBinding", "bindings": [{"object_type": "Text", "binding": "games_upper_text"},
                                                      {"object_type": "TextColor", "binding": "btn_settings"}]}]},
    {"name": "Keeps", "components": [{"type": "UI.Text", "text": "scene"},
      {"type": "SubscriptionUIBinding", "bindings": [{"object_type": 0, "binding": "subscription_video_url_v2"},
                                                      {"object_type": 1, "binding": "btn_sign_in"}]}]},
    {"name": "Picture", "components": [{"type": "UI.Image"},
      {"type": "SubscriptionUIBinding", "bindings": [{"object_type": "ImageColor", "binding": "btn_show_more"}]}]}
  ]})");
  auto* title = engine::GameObject::Find("Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text, "Line 1\nLine 2 \xC3\xA9 \\q");
  EXPECT_FLOAT_EQ(title->color.r, 1);
  EXPECT_FLOAT_EQ(title->color.g, 0);
  // In "#FF000080" the last pair is the alpha: hexadecimal 80 is 128 of 255.
  EXPECT_FLOAT_EQ(title->color.a, 128 / 255.0f);
  auto* keeps = engine::GameObject::Find("Keeps")->GetComponent<engine::Text>();
  EXPECT_EQ(keeps->text, "scene");
  // "nocolour" does not parse as a colour, so the text keeps its white.
  EXPECT_EQ(keeps->color, engine::Color::white());
  EXPECT_EQ(engine::GameObject::Find("Picture")->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(SubscriptionTextsTest, SortOrderCounterAndMuteSwitch) {
  // Each take returns the value before the increment, so two takes give 200 and 201 and leave the
  // counter at 202.
  EXPECT_EQ(SubscriptionUtils::TakeCanvasSortOrder(), 200);
  EXPECT_EQ(SubscriptionUtils::TakeCanvasSortOrder(), 201);
  EXPECT_EQ(SubscriptionUtils::CanvasSortOrder, 202);

  std::vector<bool> heard;
  auto listening = SubscriptionUtils::OnSubscriptionMuteSoundsValueChanged().Subscribe([&](bool m) { heard.push_back(m); });
  EXPECT_FALSE(SubscriptionUtils::SubscriptionSoundsMuted());
  SubscriptionUtils::SetSubscriptionSoundsMuted(true);
  // The fallback of -1 differs from both saved values, so the check for 0 below cannot pass merely
  // because the key is absent.
  EXPECT_EQ(SavedData::GetInt("subscription_mute_sounds", -1), 1);
  EXPECT_TRUE(SubscriptionUtils::SubscriptionSoundsMuted());
  SubscriptionUtils::SetSubscriptionSoundsMuted(false);
  EXPECT_EQ(SavedData::GetInt("subscription_mute_sounds", -1), 0);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  // The counter stands at 202 here, so reading 200 afterwards shows that it was put back.
  Restart();
  EXPECT_EQ(SubscriptionUtils::CanvasSortOrder, 200) << "a fresh process starts at 200";
}

}  // namespace
}  // namespace Pipwick
