#pragma once

#include <optional>
#include <string>

namespace Pipwick {

/// The installation's A/B test: drawn once, in the first run, from the first configuration applied in
/// that run, and kept in the save store for every later run. An installation whose first run applies no
/// document, or draws no test, stays out of every test.
///
/// Process-wide static state; `Init` runs at start-up after the save store, `AssignTest` on every applied
/// document (it acts only while the state is INITIALIZING). Main thread only.
class ABTesting {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_INITIALIZING = 1;
  static constexpr int STATE_ENABLED = 2;

  static constexpr const char* KEY_TEST_ID = "ab_test_id";
  static constexpr const char* KEY_VARIANT_ID = "ab_test_variant_id";
  static constexpr const char* KEY_VARIANT_PARAMETERS = "ab_test_variant_parameters";

  static inline int state = STATE_DISABLED;
  static inline int test_id = 0;
  static inline int variant_id = 0;
  /// Handed on to the game unchanged; absent when the variant has none.
  static inline std::optional<std::string> variant_parameters;

  /// A first run waits for the first document (INITIALIZING); a later run reads the saved assignment
  /// (ENABLED with a saved test id other than 0, else DISABLED).
  static void Init();
  /// Draws r in [0, 1) and walks the tests in document order, summing the shares of the tests open to
  /// this device; the first test whose running sum exceeds r is chosen and one of its variants drawn.
  /// Tests closed to this country, and tests without variants, are skipped.
  static void AssignTest();
  /// "ALL" matches every country; otherwise one of the ';'-separated codes must equal the configuration's
  /// `info.country` exactly.
  static bool CountriesStringHasCurrentCountry(const std::string& countries);
  /// The test's own list when it has one, else the global switch.
  static bool IsTestCountryEnabled(const std::optional<std::string>& test_countries, bool global_enabled);
};

}  // namespace Pipwick
