#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "engine/testing/loopback_server.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"

namespace Pipwick::testing {

/// One request the account service received: its path and its form fields in order.
struct Received {
  std::string path;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& f : fields) out.push_back(f.first);
    return out;
  }
  std::string field(const std::string& name) const {
    for (auto& f : fields)
      if (f.first == name) return f.second;
    return "<missing>";
  }
};

/// How the loopback account service answers one path.
struct Route {
  int status = 200;
  std::string body;
  bool slow = false;  // holds the answer until the test ends (the client times out)
};

/// The hub fixture with the account objects of the intro scene, the app configuration's country and key,
/// the device's app-set id, and the account service on a loopback server whose answers tests set by path.
class AccountFixture : public accounts_hub::testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    for (const char* path : {"/silentSignIn", "/getNonce", "/refreshGoogleToken", "/signInWithGoogle",
                             "/signInWithApple", "/signInWithAmazon", "/deleteAppleUser",
                             "/setContactByEmailConsent", "/getContactByEmailConsent"}) {
      server_.server().Post(path, [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    }
    SetRoute("/getNonce", {200, R"({"nonce": 4242, "expires": 1893456000000})"});
    SetRoute("/silentSignIn", {200, R"({"status": "OK", "canLogin": true, "emailConsent": true, "anonymousUser": false})"});
    SetRoute("/refreshGoogleToken", {200, "google-access-token-1"});
    SetRoute("/signInWithGoogle", {200, R"({"status": "OK", "pseudoId": "pseudo-google", "isNewUser": true, "anonymousUser": false})"});
    ASSERT_TRUE(server_.Start());
    PrepareProcess();
  }

  /// What every (also a restarted) process of these tests needs: the real web layer to the loopback
  /// server, the endpoints pointing at it, the configuration's country and key, the save store.
  void PrepareProcess() {
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    PointEndpointsAt(server_.BaseUrl());
    AppConfig::info.country = "DE";
    AppConfig::settings = AppConfigSettings{};
    AppConfig::settings->app_key = "app-key-1";
    if (!SavedData::initialized) SavedData::Init();
  }
  /// `PrepareProcess` and the account objects.
  void StartAccounts() {
    {
      std::lock_guard lock(mutex_);
      received_.clear();
    }
    PrepareProcess();
    CreateAccountObjects();
  }
  void TearDown() override {
    release_ = true;
    HubFixture::TearDown();
  }

  static void PointEndpointsAt(const std::string& base) {
    AuthenticationConfig::google_api_refresh_access_token_url = base + "/refreshGoogleToken";
    AuthenticationConfig::google_api_sign_in_url = base + "/signInWithGoogle";
    AuthenticationConfig::apple_sign_in_url = base + "/signInWithApple";
    AuthenticationConfig::apple_delete_account_url = base + "/deleteAppleUser";
    AuthenticationConfig::amazon_sign_in_url = base + "/signInWithAmazon";
    AuthenticationConfig::db_connector_set_contact_by_email_consent_url = base + "/setContactByEmailConsent";
    AuthenticationConfig::db_connector_get_contact_by_email_consent_url = base + "/getContactByEmailConsent";
    AuthenticationConfig::db_connector_silent_sign_in = base + "/silentSignIn";
    AuthenticationConfig::db_connector_get_nonce = base + "/getNonce";
  }

  /// The account objects as the intro scene places them, and the app-set id arrived.
  void CreateAccountObjects() {
    LoadScene(R"({"objects": [{"template": "Authentication"}]})", "Accounts");
    Authentication::OnDeviceIdReceived("app-set-1");
  }

  /// The hub data service has applied its file (what `Authentication::Init` waits for).
  static void HubDataApplied() { SubscriptionDataConfig::isLoaded = true; }

  void SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  std::vector<Received> ReceivedAt(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (auto& r : received_)
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::vector<std::string> ReceivedPaths() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& r : received_) out.push_back(r.path);
    return out;
  }
  bool Pump(const std::function<bool()>& done, double wallSeconds = 10) {
    return engine::testing::PumpFramesUntil(done, wallSeconds);
  }
  /// Frames on for a moment of real time (answers that must not come have had their chance).
  void PumpFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Frame(1.0 / 64);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::string BaseUrl() const { return server_.BaseUrl(); }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    Received r{req.path, {}};
    size_t start = 0;
    const std::string& body = req.body;
    while (start < body.size()) {
      size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      std::string pair = body.substr(start, end - start);
      size_t eq = pair.find('=');
      r.fields.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                            eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
      start = end + 1;
    }
    Route route;
    {
      std::lock_guard lock(mutex_);
      received_.push_back(r);
      route = routes_[req.path];
    }
    if (route.slow) {
      for (int i = 0; i < 3000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    res.status = route.status;
    res.set_content(route.body, "application/json");
  }

  engine::testing::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<Received> received_;
  std::atomic<bool> release_{false};
};

}  // namespace Pipwick::testing
