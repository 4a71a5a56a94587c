/*
 * Checks both parsing paths by their results, by the remembered culture and by the number of log
 * lines, which tells how many attempts failed.
 */
#include "foundation/math_utils.h"

#include <cmath>

#include "engine/device.h"
#include "engine/log.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

class MathUtilsTest : public testing::FoundationFixture {
 protected:
  // Counts entries of the whole log history, so a test compares with an earlier count or clears
  // the history first.
  static int LinesWith(const std::string& fragment) {
    int n = 0;
    for (auto& e : engine::Log::History())
      if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(MathUtilsTest, CommaIsADecimalCommaOnEveryDevice) {
  for (const engine::CultureInfo* c : engine::Culture::All()) {
    // Changes the device culture each round; the results must stay the same, because a text with
    // one kind of separator is parsed in the invariant culture.
    engine::Application::Facts().cultureName = c->name;
    struct Case {
      const char* text;
      double expected;
    };
    for (auto [text, expected] : std::initializer_list<Case>{
             {"1,5", 1.5}, {"1.5", 1.5}, {"1,000", 1.0}, {" -2,25 ", -2.25}, {"(3)", -3}, {"1e3", 1000}, {"7", 7}})
      EXPECT_DOUBLE_EQ(MathUtils::ParseDouble(text, -1), expected) << text << " on '" << c->name << "'";
  }
}

TEST_F(MathUtilsTest, GroupedNumbersSearchTheCulturesAndRememberTheWinner) {
  engine::Application::Facts().cultureName = "en-US";
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,234.5", -1), 1234.5);
  EXPECT_EQ(MathUtils::culture_info, nullptr) << "the device culture parsed it";
  EXPECT_EQ(LinesWith("ParseDouble parse failed"), 0);

  // The device culture en-US fails on this form and nothing is remembered yet, so the full search
  // runs.
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.234,5", -1), 1234.5);
  ASSERT_NE(MathUtils::culture_info, nullptr);
  EXPECT_EQ(MathUtils::culture_info->name, "de-DE") << "the first culture in the table that reads it";
  int before = LinesWith("ParseDouble parse failed with error: Input string was not in a correct format.");
  // One failure from the device culture and at least one from a culture ahead of de-DE in the
  // table.
  EXPECT_GE(before, 2);
  // The next text of that form tries the remembered culture second: one failed attempt only.
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("2.000,25", -1), 2000.25);
  EXPECT_EQ(LinesWith("ParseDouble parse failed"), before + 1);
  EXPECT_FLOAT_EQ(MathUtils::ParseFloat("3.000,5", -1), 3000.5f) << "shared with ParseFloat";
  // The one line is the failed en-US attempt; de-DE, remembered by ParseDouble, then reads the
  // text.
  EXPECT_EQ(LinesWith("ParseFloat parse failed with error: "), 1);
}

TEST_F(MathUtilsTest, UnparsableTextGivesTheDefault) {
  // Starts the count from zero, so the exact number below belongs to this test's first call.
  engine::Log::ClearHistory();
  EXPECT_EQ(MathUtils::ParseDouble("no digits", 7), 7);
  EXPECT_EQ(LinesWith("ParseDouble parse failed with error: "), 1);
  EXPECT_EQ(MathUtils::ParseDouble(std::nullopt, 7), 7);
  // Holds both separators and so goes through the whole culture search before the default is
  // returned.
  EXPECT_EQ(MathUtils::ParseDouble("1.5,x", 7), 7) << "no culture reads it";
  EXPECT_TRUE(std::isnan(MathUtils::ParseDouble("NaN", 7)));
  EXPECT_EQ(MathUtils::ParseFloat("NaN", 3), 3) << "a NaN float is not a value";
  EXPECT_EQ(MathUtils::ParseFloat(std::nullopt, 3), 3);
  EXPECT_FLOAT_EQ(MathUtils::ParseFloat("0,25", 3), 0.25f);
}

}  // namespace
}  // namespace Pipwick
