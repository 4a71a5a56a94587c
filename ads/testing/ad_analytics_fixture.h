#pragma once

#include <string>
#include <vector>

#include "ads/testing/ads_fixture.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/sdk_debug.h"
#include "foundation/singular_wrapper.h"
#include "platform/firebase_analytics.h"
#include "platform/platform_components.h"
#include "platform/singular_sdk.h"

namespace Pipwick::testing {

/// The ads fixture with the analytics SDKs running: Firebase ready and the attribution client started,
/// their recorded events cleared, so a test sees only what the ads sent.
class AdAnalyticsFixture : public AdsFixture {
 protected:
  void RegisterComponents() override {
    AdsFixture::RegisterComponents();
    RegisterPlatformComponents();
  }

  /// Loads the analytics objects (the scene is replaced, so call it before `StartManager`).
  void StartAnalytics() {
    LoadScene(R"({"objects": [{"name": "Analytics", "components": [
      {"type": "FirebaseWrapper"}, {"type": "SingularSDK"}, {"type": "SingularWrapper", "first_open_timeout": 100000}]}]})");
    SingularWrapper::Init("key", "secret");
    StepSeconds(1);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
    ClearAnalytics();
  }
  static void ClearAnalytics() {
    platform::FirebaseSimulator::ClearEvents();
    platform::SingularSimulator::ClearEvents();
  }

  static std::vector<std::string> FirebaseNames() { return platform::FirebaseSimulator::EventNames(); }
  static std::vector<std::string> SingularNames() { return platform::SingularSimulator::EventNames(); }
  static int Count(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (auto& x : names) n += x == name;
    return n;
  }
  /// The last Firebase event of that name, or null.
  static const platform::FirebaseSimulator::Event* FirebaseEvent(const std::string& name) {
    const platform::FirebaseSimulator::Event* found = nullptr;
    for (auto& e : platform::FirebaseSimulator::Events())
      if (e.name == name) found = &e;
    return found;
  }
  static std::string Text(const platform::AnalyticsValue* value) {
    auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : "<none>";
  }
  static double Number(const platform::AnalyticsValue* value) {
    if (!value) return -1e300;
    if (auto* d = std::get_if<double>(value)) return *d;
    if (auto* i = std::get_if<int64_t>(value)) return static_cast<double>(*i);
    return -1e300;
  }
  static bool IsInt(const platform::AnalyticsValue* value) { return value && std::holds_alternative<int64_t>(*value); }

  /// Whether the SDK debug log holds this exact line.
  static bool DebugLogged(const std::string& line) {
    for (auto& entry : SDKDebug::LogQueue())
      if (entry.message == line) return true;
    return false;
  }
  static int DebugCount(const std::string& line) {
    int n = 0;
    for (auto& entry : SDKDebug::LogQueue()) n += entry.message == line;
    return n;
  }
};

}  // namespace Pipwick::testing
