/*
 * Runs LoadSettings against four packaged settings, one good, one with refused hosts, one
 * unreadable and one absent, and checks one address from each host and one id after each run.
 */
#include "accounts_hub/hub_data/authentication_config.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "accounts_hub/testing/hub_data_fixture.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::HubDataFixture;

class AuthenticationConfigTest : public HubDataFixture {};

// The built-in table is https on the account host; the packaged setting may move the hosts and ids, but a
// host that is not an https address, or a setting that does not read, keeps the built-in values.
TEST_F(AuthenticationConfigTest, BuiltInTableAndItsSetting) {
  EXPECT_EQ(AuthenticationConfig::db_connector_silent_sign_in, "https://accounts.pipwick.invalid/silentSignIn");
  EXPECT_EQ(AuthenticationConfig::amazon_sign_in_url, "https://accounts-dev.pipwick.invalid/signInWithAmazon");
  EXPECT_EQ(AuthenticationConfig::renew_access_token_timeout, 480);
  // The silent sign-in address stands for the service host and the Amazon address for the
  // development host, so the two fallbacks are checked apart.
  struct Case {
    const char* setting;  // null: no setting packaged
    const char* silentSignIn;
    const char* amazon;
    const char* clientId;
  };
  // The first case ends its service host with a slash and expects a single slash before the path.
  // The second names no client id, so the compiled-in id is expected beside the two refused hosts.
  for (const auto& c : std::initializer_list<Case>{
           {R"({"service_host": "https://acc.example/", "development_host": "https://dev.example",
                "google_api_web_client_id": "web-1"})",
            "https://acc.example/silentSignIn", "https://dev.example/signInWithAmazon", "web-1"},
           {R"({"service_host": "http://acc.example", "development_host": "ftp://dev.example"})",
            "https://accounts.pipwick.invalid/silentSignIn", "https://accounts-dev.pipwick.invalid/signInWithAmazon",
            "pipwick-accounts-web-client.invalid"},
           {"not json", "https://accounts.pipwick.invalid/silentSignIn",
            "https://accounts-dev.pipwick.invalid/signInWithAmazon", "pipwick-accounts-web-client.invalid"},
           {nullptr, "https://accounts.pipwick.invalid/silentSignIn", "https://accounts-dev.pipwick.invalid/signInWithAmazon",
            "pipwick-accounts-web-client.invalid"},
       }) {
    // LoadSettings works once per process, so each case needs its flag cleared and the table back
    // at the compiled-in values. Otherwise the later cases would return at once and still see the
    // first case's hosts.
    Restart();
    UsePackaged(nullptr);
    if (c.setting) {
      engine::Files::CreateDirectory(engine::Content::Root() + "/resources/Pipwick");
      // A failed write ends the whole test here, as the checks below would then judge the wrong
      // setting.
      ASSERT_TRUE(engine::Files::WriteText(engine::Content::Root() + "/resources/Pipwick/account_service.json", c.setting));
    }
    AuthenticationConfig::LoadSettings();
    EXPECT_EQ(AuthenticationConfig::db_connector_silent_sign_in, c.silentSignIn) << (c.setting ? c.setting : "none");
    EXPECT_EQ(AuthenticationConfig::amazon_sign_in_url, c.amazon) << (c.setting ? c.setting : "none");
    EXPECT_EQ(AuthenticationConfig::google_api_web_client_id, c.clientId) << (c.setting ? c.setting : "none");
  }
}

}  // namespace
}  // namespace Pipwick
