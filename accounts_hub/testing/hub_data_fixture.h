#pragma once

#include <string>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "engine/content.h"
#include "engine/files.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"

namespace accounts_hub::testing {

/// The hub fixture with helpers for the hub data: hub data file texts, the app configuration as loaded,
/// the service in a scene, and packaged content with another packaged copy.
class HubDataFixture : public HubFixture {
 protected:
  static constexpr const char* BUNDLE = "com.pipwick.app.pawlingshome.free";

  void SetUp() override {
    HubFixture::SetUp();
    Pipwick::SavedData::Init();
  }
  /// A fresh process on the same data, its save store read back.
  void Restart() {
    RestartProcess();
    Pipwick::SavedData::Init();
  }
  void TearDown() override {
    if (!contentRoot_.empty()) engine::Content::SetRoot(contentRoot_);
    HubFixture::TearDown();
  }

  /// A games record: bundle, active, android, rew, interstitial, promo_panel, Google web client id.
  static std::string Game(const std::string& bundle, bool active, bool android, bool rew = true, bool interstitial = true,
                          bool promo = true, const std::string& client = "client") {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return R"({"bundle": ")" + bundle + R"(", "active": )" + b(active) + R"(, "android": )" + b(android) +
           R"(, "rew": )" + b(rew) + R"(, "interstitial": )" + b(interstitial) + R"(, "promo_panel": )" + b(promo) +
           R"(, "google_api_web_client_id": ")" + client + R"(", "google_api_account": "acc-)" + client +
           R"(", "google_api_project_id": "proj-)" + client + R"("})";
  }
  /// A hub data file: its version, games (JSON array members) and more root members.
  static std::string File(const std::string& version, const std::string& games = "", const std::string& more = "") {
    return R"({"version": ")" + version + R"(", "games": [)" + games + "]" + (more.empty() ? "" : ", " + more) + "}";
  }
  /// The app configuration as loaded, with the hub data at `url`.
  static void ConfigLoaded(const std::string& url, const std::string& country = "DE") {
    Pipwick::AppConfigSettings settings;
    settings.subscription_data_url = url;
    settings.subscription_test_data_url = url + "?test";
    settings.rewarded_ads_enabled = true;
    settings.interstitial_ads_enabled = true;
    Pipwick::AppConfig::settings = settings;
    Pipwick::AppConfig::info.country = country;
    Pipwick::AppConfig::state = Pipwick::AppConfig::STATE_LOADED;
  }
  /// The service in a scene of its own.
  void StartService() {
    LoadScene(R"({"objects": [{"name": "Hub", "components": [{"type": "SubscriptionDataConfig"}]}]})", "PipwickIntro");
  }
  std::string Cache() const {
    std::string text;
    engine::Files::ReadText(Pipwick::SubscriptionDataConfig::CachePath(), text);
    return text;
  }
  /// Packaged content whose copy of the hub data is `packaged` (none when null), with or without the
  /// packaged default texts.
  void UsePackaged(const std::string* packaged, bool withDefaultTexts = true) {
    if (contentRoot_.empty()) contentRoot_ = engine::Content::Root();
    std::string root = DataFolder() + "/content-" + std::to_string(++copies_);
    engine::Files::CreateDirectory(root);
    engine::Files::CreateDirectory(root + "/resources");
    if (packaged) engine::Files::WriteText(root + "/resources/subscription_games_data.json", *packaged);
    if (withDefaultTexts)
      engine::Files::Copy(contentRoot_ + "/resources/SubscriptionLocalizationSettings.json",
                          root + "/resources/SubscriptionLocalizationSettings.json");
    engine::Content::SetRoot(root);
  }

 private:
  std::string contentRoot_;
  int copies_ = 0;
};

}  // namespace accounts_hub::testing
