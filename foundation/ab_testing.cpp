/*
 * Restores or draws the A/B test of an installation and answers which country lists admit the
 * device. Init picks the state: a first run waits as INITIALIZING, a later one reads the save
 * store. AssignTest acts on that waiting state alone and writes its choice back under the keys
 * Init reads.
 */
#include "foundation/ab_testing.h"

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

engine::ProcessState::Registrar reset("Pipwick::ABTesting", [] {
  ABTesting::state = ABTesting::STATE_DISABLED;
  ABTesting::test_id = 0;
  ABTesting::variant_id = 0;
  ABTesting::variant_parameters.reset();
});

}  // namespace

void ABTesting::Init() {
  if (SavedData::first_run) {
    state = STATE_INITIALIZING;
    return;
  }
  // An absent key and a stored 0 look the same here, so a test id of 0 cannot be kept across runs.
  test_id = SavedData::GetInt(KEY_TEST_ID, 0);
  if (test_id == 0) {
    state = STATE_DISABLED;
    return;
  }
  state = STATE_ENABLED;
  variant_id = SavedData::GetInt(KEY_VARIANT_ID, 0);
  variant_parameters.reset();
  if (SavedData::HasKey(KEY_VARIANT_PARAMETERS)) variant_parameters = SavedData::GetString(KEY_VARIANT_PARAMETERS);
}

void ABTesting::AssignTest() {
  if (state != STATE_INITIALIZING) return;
  const auto& settings = AppConfig::settings;
  if (!settings || !settings->ab_tests || !settings->ab_tests->tests) {
    state = STATE_DISABLED;
    return;
  }
  const AppConfigABTests& ab = *settings->ab_tests;
  bool global = !ab.enabled_countries || CountriesStringHasCurrentCountry(*ab.enabled_countries);

  double r = engine::Random::ValueDouble();
  double sum = 0;
  for (const AppConfigABTest& test : *ab.tests) {
    // Skipped tests add nothing to the sum, so later tests move down into their range of r.
    if (!IsTestCountryEnabled(test.enabled_countries, global)) continue;
    // A test without variants has nothing to assign; it takes no share of the draw.
    if (!test.variants || test.variants->empty()) continue;
    // With two open tests of 0.25 each and r = 0.3, the sum 0.25 does not exceed r, but 0.5 does,
    // so the second is chosen.
    sum += test.percentage;
    if (r >= sum) continue;

    const auto& variants = *test.variants;
    const AppConfigABTestVariant& variant = variants[engine::Random::Range(0, static_cast<int>(variants.size()))];
    test_id = test.test_id;
    variant_id = variant.variant_id;
    variant_parameters = variant.parameters;
    SavedData::SetInt(KEY_TEST_ID, test_id);
    SavedData::SetInt(KEY_VARIANT_ID, variant_id);
    if (variant_parameters) {
      SavedData::SetString(KEY_VARIANT_PARAMETERS, *variant_parameters);
    } else {
      // Without this, Init could later pair the new variant with parameters left from earlier.
      SavedData::DeleteKey(KEY_VARIANT_PARAMETERS);
    }
    state = STATE_ENABLED;
    engine::Log::Info("ABTesting selected test: " + std::to_string(test_id) + ", variant: " + std::to_string(variant_id));
    return;
  }
  state = STATE_DISABLED;
}

bool ABTesting::CountriesStringHasCurrentCountry(const std::string& countries) {
  if (countries == "ALL") return true;
  if (!AppConfig::info.country) return false;
  const std::string& country = *AppConfig::info.country;
  size_t start = 0;
  for (;;) {
    size_t end = countries.find(';', start);
    // Compares whole segments: in "FR;DE" the first is positions 0 to 1, the second runs from 3 to
    // the end.
    if (countries.compare(start, end == std::string::npos ? std::string::npos : end - start, country) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

bool ABTesting::IsTestCountryEnabled(const std::optional<std::string>& test_countries, bool global_enabled) {
  return test_countries ? CountriesStringHasCurrentCountry(*test_countries) : global_enabled;
}

}  // namespace Pipwick
