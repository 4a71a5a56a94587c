#include "foundation/analytics_config.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

AnalyticsConfig::Source DefaultSource() {
  AnalyticsConfig::Source s;
  s.loaded = [] { return false; };
  s.settings = []() -> const AppConfigSettings* { return nullptr; };
  s.country = [] { return std::string(); };
  s.production_app_id = [] { return std::string("1505"); };
  s.ab_test = [](int&, int&) { return false; };
  return s;
}

AnalyticsConfig::Source& Current() {
  static AnalyticsConfig::Source source = DefaultSource();
  return source;
}

engine::ProcessState::Registrar reset("Pipwick::AnalyticsConfig", [] { Current() = DefaultSource(); });

}  // namespace

bool AnalyticsConfig::Loaded() { return Current().loaded(); }
const AppConfigSettings* AnalyticsConfig::Settings() { return Current().settings(); }
std::string AnalyticsConfig::Country() { return Current().country(); }
std::string AnalyticsConfig::ProductionAppId() { return Current().production_app_id(); }
bool AnalyticsConfig::ABTest(int& test_id, int& variant_id) { return Current().ab_test(test_id, variant_id); }
void AnalyticsConfig::SetSource(Source source) { Current() = std::move(source); }

}  // namespace Pipwick
