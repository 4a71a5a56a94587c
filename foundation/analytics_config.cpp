/*
 * Routes the analytics clients' questions through one replaceable set of functions. By default
 * these read the static state of AppConfig and ABTesting at the moment of the call, so answers
 * follow a newly applied document. SetSource swaps the whole set until the next process reset.
 */
#include "foundation/analytics_config.h"

#include "engine/process_state.h"
#include "foundation/ab_testing.h"
#include "foundation/app_config.h"

namespace Pipwick {
namespace {

// The app configuration and the A/B test themselves.
AnalyticsConfig::Source DefaultSource() {
  AnalyticsConfig::Source s;
  s.loaded = [] { return AppConfig::state == AppConfig::STATE_LOADED; };
  // The pointer refers into the optional itself, so it must not be kept past a change of the
  // settings.
  s.settings = []() -> const AppConfigSettings* { return AppConfig::settings ? &*AppConfig::settings : nullptr; };
  s.country = [] { return AppConfig::info.country.value_or(""); };
  s.production_app_id = [] { return AppConfig::production_app_id; };
  s.ab_test = [](int& test_id, int& variant_id) {
    // On false both output arguments stay untouched.
    if (ABTesting::state != ABTesting::STATE_ENABLED) return false;
    test_id = ABTesting::test_id;
    variant_id = ABTesting::variant_id;
    return true;
  };
  return s;
}

// A function-local static is built on first use, so other static initialisers can call this
// without depending on their order.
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
