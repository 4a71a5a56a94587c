#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/http.h"
#include "engine/testing/loopback_server.h"
#include "foundation/analytics_config.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick::testing {

/// Records the raw request target ("/path?query", exactly as sent) of every GET a loopback server gets.
class HitRecorder {
 public:
  explicit HitRecorder(engine::testing::LoopbackServer& server) {
    server.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      res.set_content("", "text/plain");
    });
  }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return targets_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
};

/// The foundation fixture with a configuration that tests set field by field, and a loopback server.
class AnalyticsFixture : public FoundationFixture {
 protected:
  struct Config {
    bool loaded = false;
    bool applied = true;  // settings exist (a document was applied)
    AppConfigSettings settings;
    std::string country = "DE";
    std::string production_app_id = "1505";
    bool ab_enabled = false;
    int test_id = 0, variant_id = 0;
  };

  void SetUp() override {
    FoundationFixture::SetUp();
    InstallConfig();
  }
  /// Installs `config` as what the analytics clients read (again after a restart).
  void InstallConfig() {
    AnalyticsConfig::Source s;
    s.loaded = [this] { return config.loaded; };
    s.settings = [this]() -> const AppConfigSettings* { return config.applied ? &config.settings : nullptr; };
    s.country = [this] { return config.country; };
    s.production_app_id = [this] { return config.production_app_id; };
    s.ab_test = [this](int& t, int& v) {
      t = config.test_id;
      v = config.variant_id;
      return config.ab_enabled;
    };
    AnalyticsConfig::SetSource(s);
  }
  /// Sends requests over the real network layer to the loopback server.
  void UseLoopback() {
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    loopback = true;
    ASSERT_TRUE(server.Start());
  }
  /// Frames until the server has `n` requests (or a few seconds of real time have passed).
  bool WaitForHits(size_t n) {
    return engine::testing::PumpFramesUntil([&] { return hits.count() >= n; });
  }
  void Restart() {
    RestartProcess();
    InstallConfig();
    if (loopback) engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
  }

  Config config;
  bool loopback = false;
  engine::testing::LoopbackServer server;
  HitRecorder hits{server};
};

}  // namespace Pipwick::testing
