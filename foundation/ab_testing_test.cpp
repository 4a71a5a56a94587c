/*
 * Exercises the A/B draw through whole simulated starts: a scripted host or packaged copy supplies
 * a JSON document, a seed confines the first random draw to a known interval, and the static
 * ABTesting fields and save store show the result. Tests and Test build the JSON, and FirstRunWith
 * drives the start up to the loaded configuration. Restarts then check what survives in the save
 * store. The last test calls the country helpers directly, without a start.
 */
#include "foundation/ab_testing.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "foundation/saved_data.h"
#include "foundation/testing/config_fixture.h"

namespace Pipwick {
namespace {

using engine::testing::ScriptedReply;

class ABTestingTest : public testing::ConfigFixture {
 protected:
  /// Settings with A/B tests: the global country list (none: absent) and the tests' JSON.
  static std::string Tests(const std::string& tests, const char* global = nullptr) {
    // The fragment carries its own trailing comma because "tests" always follows it.
    std::string g = global ? std::string(R"("enabled_countries": ")") + global + R"(", )" : "";
    return R"("ab_tests": {)" + g + R"("tests": [)" + tests + "]}";
  }
  // Builds one test object whose variant ids derive from its id: test 7 with two variants gets 71
  // and 72, so an expected variant can be computed from the test. Zero variants gives an empty
  // list, and no country list leaves that field out.
  static std::string Test(int id, double percentage, const char* countries = nullptr, int variants = 2) {
    std::string c = countries ? std::string(R"(, "enabled_countries": ")") + countries + "\"" : "";
    std::string v;
    for (int i = 1; i <= variants; ++i)
      v += (i > 1 ? ", " : "") + std::string(R"({"variant_id": )") + std::to_string(id * 10 + i) +
           R"(, "parameters": "color=)" + std::to_string(i) + "\"}";
    return R"({"test_id": )" + std::to_string(id) + R"(, "percentage": )" + std::to_string(percentage) + c +
           R"(, "variants": [)" + v + "]}";
  }
  /// Starts a first run whose first download is `doc`; the draw of the A/B test lies in [lo, hi).
  void FirstRunWith(const std::string& doc, double lo, double hi) {
    Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(doc));
    uint64_t seed = SeedWithDraw(lo, hi);
    StartRoot();
    ASSERT_TRUE(SavedData::first_run);
    // Confirms that Init ran and the draw is still to come; otherwise the seed set next would have
    // no effect on it.
    ASSERT_EQ(ABTesting::state, ABTesting::STATE_INITIALIZING);
    engine::Random::InitState(seed);  // nothing else draws before the document arrives
    ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  }
};

TEST_F(ABTestingTest, TheDrawWalksTheTestsInDocumentOrder) {
  struct Case {
    double lo, hi;
    int expected;  // 0: none
  };
  // Two shares of 0.25 split the range: r below 0.25 takes test 1, r from 0.25 to below 0.5 takes
  // test 2, and anything from 0.5 up takes none. The three intervals each lie wholly inside one of
  // these parts.
  for (auto [lo, hi, expected] : std::initializer_list<Case>{{0.0, 0.25, 1}, {0.3, 0.35, 2}, {0.6, 1.0, 0}}) {
    SCOPED_TRACE(lo);
    // FirstRunWith asserts a first run, so the cached document and the saved data of the previous
    // case are removed before the next start.
    RestartProcess();
    engine::Files::Delete(CachePath());
    SavedData::Clear();
    RestartProcess();
    FirstRunWith(Doc(Tests(Test(1, 0.25) + ", " + Test(2, 0.25))), lo, hi);
    EXPECT_EQ(ABTesting::test_id, expected);
    EXPECT_EQ(ABTesting::state, expected ? ABTesting::STATE_ENABLED : ABTesting::STATE_DISABLED);
    if (expected) {
      // The seed fixes only the interval of the first draw, which selects the test. The variant
      // comes from a second draw, so either id is accepted, 11 or 12 for test 1.
      EXPECT_TRUE(ABTesting::variant_id == expected * 10 + 1 || ABTesting::variant_id == expected * 10 + 2);
      EXPECT_EQ(SavedData::GetInt("ab_test_id"), expected);
      EXPECT_TRUE(LogContains("ABTesting selected test: " + std::to_string(expected) + ", variant: " +
                              std::to_string(ABTesting::variant_id)));
    } else {
      EXPECT_FALSE(SavedData::HasKey("ab_test_id"));
    }
  }
}

TEST_F(ABTestingTest, TheAssignmentIsKeptAcrossRestarts) {
  FirstRunWith(Doc(Tests(Test(7, 1.0))), 0.0, 1.0);
  ASSERT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
  int variant = ABTesting::variant_id;
  std::optional<std::string> parameters = ABTesting::variant_parameters;
  ASSERT_TRUE(parameters.has_value());

  RestartProcess();
  // The next run's document holds other tests; the saved assignment stands.
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(Tests(Test(8, 1.0)))));
  StartRoot();
  EXPECT_FALSE(SavedData::first_run);
  // Checked before the new document loads, so these values can only come from Init reading the
  // save store.
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
  EXPECT_EQ(ABTesting::test_id, 7);
  EXPECT_EQ(ABTesting::variant_id, variant);
  EXPECT_EQ(ABTesting::variant_parameters, parameters);
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  // Checked again after loading: AssignTest returns at once because the state is ENABLED, so test
  // 8 cannot replace test 7 despite its full share.
  EXPECT_EQ(ABTesting::test_id, 7);
}

TEST_F(ABTestingTest, AnInstallationLeftOutInItsFirstRunStaysOut) {
  FirstRunWith(Doc(Tests(Test(1, 0.25) + ", " + Test(2, 0.25))), 0.6, 1.0);
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
  RestartProcess();
  // A share of 1.0 would win any draw, so staying DISABLED proves that no draw took place in the
  // second run.
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(Tests(Test(3, 1.0)))));
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
  EXPECT_EQ(ABTesting::test_id, 0);
}

TEST_F(ABTestingTest, ATestClosedToThisCountryIsNeverChosen) {
  // The host saw a device in DE; the test is open to FR and GB only, whatever the global list says.
  FirstRunWith(Doc(Tests(Test(1, 1.0, "FR;GB") + ", " + Test(2, 1.0), "ALL"), "DE"), 0.0, 1.0);
  // Test 1 is skipped before its share is summed, and test 2, which falls back to the global
  // "ALL", then covers the whole range.
  EXPECT_EQ(ABTesting::test_id, 2);
}

TEST_F(ABTestingTest, TheGlobalListClosesTestsWithoutOneOfTheirOwn) {
  // Test 1 falls back to the global "FR" and is closed to DE, while the list of test 2 opens it
  // although the global switch is off.
  FirstRunWith(Doc(Tests(Test(1, 1.0) + ", " + Test(2, 1.0, "DE"), "FR"), "DE"), 0.0, 1.0);
  EXPECT_EQ(ABTesting::test_id, 2);
}

TEST_F(ABTestingTest, ATestWithoutVariantsIsSkipped) {
  FirstRunWith(Doc(Tests(Test(1, 1.0, nullptr, 0) + ", " + Test(2, 1.0))), 0.0, 1.0);
  EXPECT_EQ(ABTesting::state, ABTesting::STATE_ENABLED);
  EXPECT_EQ(ABTesting::test_id, 2);
}

TEST_F(ABTestingTest, SettingsWithoutTestsDisableTheAssignment) {
  // The first settings lack "ab_tests" altogether, the second have it without "tests"; AssignTest
  // leaves early for both.
  for (const std::string& settings : {std::string(R"("ads_enabled": true)"), std::string(R"("ab_tests": {})")}) {
    SCOPED_TRACE(settings);
    RestartProcess();
    engine::Files::Delete(CachePath());
    SavedData::Clear();
    RestartProcess();
    FirstRunWith(Doc(settings), 0.0, 1.0);
    EXPECT_EQ(ABTesting::state, ABTesting::STATE_DISABLED);
  }
}

TEST_F(ABTestingTest, ThePackagedCopyDrawsAsADeviceOfCountryXX) {
  // The packaged copy says DE, but no host saw this device: its country is XX before the draw.
  const std::string packaged = Doc(Tests(Test(1, 1.0, "DE") + ", " + Test(2, 1.0, "ALL")), "DE");
  UsePackagedCopy(&packaged);
  // FirstRunWith is not used because it scripts a download, and this start must fall through to
  // the packaged copy.
  uint64_t seed = SeedWithDraw(0.0, 1.0);
  StartRoot();
  engine::Random::InitState(seed);
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("Config loaded from: embedded"));
  EXPECT_EQ(AppConfig::info.country, std::optional<std::string>("XX"));
  // "DE" does not match XX, so test 1 is passed over; "ALL" admits any country.
  EXPECT_EQ(ABTesting::test_id, 2);
}

TEST_F(ABTestingTest, CountryLists) {
  AppConfig::info.country = "DE";
  struct Case {
    const char* list;
    bool expected;
  };
  // Matching is exact: case counts, a trailing space is not trimmed, and an empty list is a single
  // empty segment, which differs from "DE".
  for (auto [list, expected] : std::initializer_list<Case>{{"ALL", true},
                                                           {"DE", true},
                                                           {"FR;DE;GB", true},
                                                           {"FR;GB", false},
                                                           {"de", false},
                                                           {"DE ", false},
                                                           {"", false},
                                                           {"all", false}})
    EXPECT_EQ(ABTesting::CountriesStringHasCurrentCountry(list), expected) << list;
  EXPECT_TRUE(ABTesting::IsTestCountryEnabled(std::nullopt, true));
  EXPECT_FALSE(ABTesting::IsTestCountryEnabled(std::nullopt, false));
  // The test's own list wins even when the global switch is false.
  EXPECT_TRUE(ABTesting::IsTestCountryEnabled(std::string("DE"), false));
  // With no known country only "ALL" can match.
  AppConfig::info.country.reset();
  EXPECT_FALSE(ABTesting::CountriesStringHasCurrentCountry("DE"));
  EXPECT_TRUE(ABTesting::CountriesStringHasCurrentCountry("ALL"));
}

}  // namespace
}  // namespace Pipwick
