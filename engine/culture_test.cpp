/*
 * Runs Culture through tables of cases covering lookup, parsing and formatting of numbers and
 * dates. A row names its culture as text, C() turns the name into a CultureInfo, and the loop body
 * makes one Culture call and compares the outcome with the row. A separate round trip feeds the
 * formatters' output back to the parsers for every culture in the table. Current() and the UTC
 * case depend on process-wide state, the device's culture name and the wall clock, so the steps
 * that set it must come before the checks that read it.
 */
#include "engine/culture.h"

#include <cmath>

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class CultureTest : public testing::EngineFixture {};

// An unknown name is recorded as a failure but does not end the test. The invariant culture stands
// in for it, so no null is dereferenced and the remaining rows still run.
const CultureInfo& C(const char* name) {
  const CultureInfo* c = Culture::Find(name);
  EXPECT_NE(c, nullptr) << name;
  return c ? *c : Culture::Invariant();
}

TEST_F(CultureTest, TableListsTheInvariantCultureFirstThenByName) {
  auto& all = Culture::All();
  ASSERT_GE(all.size(), 10u);
  EXPECT_EQ(all[0]->name, "");
  // Entry 0 has its own check, so the pairs start with entries 1 and 2. The strict comparison
  // rejects duplicate names as well as wrong order.
  for (size_t i = 2; i < all.size(); ++i) EXPECT_LT(all[i - 1]->name, all[i]->name);
  EXPECT_EQ(Culture::Current().name, "en-US");
  // Facts() hands out the live record, so this write must show in the very next Current() call; a
  // culture remembered from the call above would still answer with en-US.
  Application::Facts().cultureName = "de-DE";
  EXPECT_EQ(Culture::Current().decimalSeparator, ",");
  // A name missing from the table falls back to the invariant culture. Comparing addresses shows
  // that it is the same object and not an equal copy.
  Application::Facts().cultureName = "xx-YY";
  EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
}

// The same text changes meaning with the culture: "1.234,5" is 1234.5 in de-DE, where the dot
// groups and the comma starts the decimals, but is refused in en-US. "1.5" in de-DE fails under
// FLOAT because the dot is a group separator there and FLOAT admits none. Parentheses and a
// trailing minus are accepted in the ANY rows and make the value negative.
TEST_F(CultureTest, ParsesNumbersByStyleAndCulture) {
  struct Case {
    const char* text;
    unsigned styles;
    const char* culture;
    bool ok;
    double expected;
  };
  // Some texts are split into two adjacent literals, as in "1\xC2\xA0" "234,5". A hex escape takes
  // in all hex digits that follow, so the digits must begin a new literal.
  for (auto c : std::initializer_list<Case>{
           {"1.5", FLOAT_AND_THOUSANDS, "en-US", true, 1.5},
           {"1,5", FLOAT_AND_THOUSANDS, "de-DE", true, 1.5},
           {"1.234,5", FLOAT_AND_THOUSANDS, "de-DE", true, 1234.5},
           {"1.234,5", FLOAT_AND_THOUSANDS, "en-US", false, 0},
           {"1,234.5", FLOAT_AND_THOUSANDS, "en-US", true, 1234.5},
           {"1,234.5", FLOAT_AND_THOUSANDS, "de-DE", false, 0},
           {"1\xC2\xA0" "234,5", FLOAT_AND_THOUSANDS, "fr-FR", true, 1234.5},
           {"1 234,5", FLOAT_AND_THOUSANDS, "fr-FR", true, 1234.5},
           {"1\xE2\x80\x99" "234.5", FLOAT_AND_THOUSANDS, "de-CH", true, 1234.5},
           {"  -2.5e3 ", FLOAT_AND_THOUSANDS, "", true, -2500},
           {"1e", FLOAT_AND_THOUSANDS, "", false, 0},
           {"- 1", FLOAT_AND_THOUSANDS, "", false, 0},
           {",5", FLOAT_AND_THOUSANDS, "en-US", false, 0},
           {"1.5", FLOAT, "de-DE", false, 0},
           {"(1.5)", ANY, "", true, -1.5},
           {"1.5-", ANY, "", true, -1.5},
           {"\xC2\xA4" "3", ANY, "", true, 3},
           {"(1.5", ANY, "", false, 0},
           {"", FLOAT_AND_THOUSANDS, "", false, 0},
           {"abc", ANY, "", false, 0},
           {"0.1", FLOAT, "", true, 0.1},
           {"-Infinity", FLOAT, "", true, -INFINITY},
       }) {
    double v = 0;
    std::string error;
    bool ok = Culture::TryParseDouble(c.text, c.styles, C(c.culture), v, &error);
    EXPECT_EQ(ok, c.ok) << c.text << " in '" << c.culture << "'";
    // The value is compared only when success was both expected and reached, so a wrong verdict
    // gives one failure and not two.
    if (ok && c.ok) {
      // The comparison is exact, without tolerance: "0.1" must give the same double as the literal
      // 0.1.
      EXPECT_EQ(v, c.expected) << c.text;
    }
    if (!ok) {
      EXPECT_EQ(error, "Input string was not in a correct format.");
    }
  }
  // NaN differs from itself, so it cannot be a row compared with EXPECT_EQ. The call also shows
  // that lower case is accepted and that the error argument may be left out.
  double nan = 0;
  EXPECT_TRUE(Culture::TryParseDouble("nan", FLOAT, Culture::Invariant(), nan));
  EXPECT_TRUE(std::isnan(nan));
}

// Both ends of the int range are accepted, and 2147483648, one past the top, is refused and does
// not wrap. Blanks around the number and a leading sign are allowed; decimals, group separators
// and trailing letters are not.
TEST_F(CultureTest, ParsesIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int expected;
  };
  // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int
  // literal.
  for (auto c : std::initializer_list<Case>{{"42", true, 42},
                                            {" -7 ", true, -7},
                                            {"+3", true, 3},
                                            {"2147483647", true, 2147483647},
                                            {"-2147483648", true, -2147483647 - 1},
                                            {"2147483648", false, 0},
                                            {"1.0", false, 0},
                                            {"1,000", false, 0},
                                            {"", false, 0},
                                            {"12abc", false, 0}}) {
    int v = 0;
    EXPECT_EQ(Culture::TryParseInt(c.text, Culture::Invariant(), v), c.ok) << c.text;
    // After a failed parse the output value is not checked, so nothing here fixes what it holds.
    if (c.ok) {
      EXPECT_EQ(v, c.expected) << c.text;
    }
  }
}

// Plain or exponent form depends on the size of the number. With 15 digits, 123456789012345 stays
// plain while 1e15 becomes 1E+15; at the small end 0.0001 stays plain and 0.00001 becomes 1E-05.
// The exponent has at least two digits, and the culture changes the decimal separator inside it
// too: -1,25E-07.
TEST_F(CultureTest, FormatsNumbersInTheGeneralFormat) {
  struct Case {
    double value;
    // Counts significant digits, not decimals. With 15, 0.1 + 0.2 rounds to 0.3; with 0 the text
    // keeps the digits needed to read back the same double, 0.30000000000000004.
    int precision;
    const char* culture;
    const char* expected;
  };
  for (auto c : std::initializer_list<Case>{{1.5, 15, "en-US", "1.5"},
                                            {1.5, 15, "de-DE", "1,5"},
                                            {100, 15, "", "100"},
                                            {0.1 + 0.2, 15, "", "0.3"},
                                            {1.0 / 3, 15, "", "0.333333333333333"},
                                            {1e15, 15, "", "1E+15"},
                                            {123456789012345.0, 15, "", "123456789012345"},
                                            {0.0001, 15, "", "0.0001"},
                                            {0.00001, 15, "", "1E-05"},
                                            {-1.25e-7, 15, "de-DE", "-1,25E-07"},
                                            {1773482400.25, 15, "", "1773482400.25"},
                                            {0, 15, "", "0"},
                                            {1.0 / 3, 0, "", "0.3333333333333333"},
                                            {0.1 + 0.2, 0, "", "0.30000000000000004"},
                                            {1e15, 0, "", "1E+15"},
                                            {1234567890123456.0, 0, "", "1234567890123456"}}) {
    EXPECT_EQ(Culture::FormatDouble(c.value, C(c.culture), c.precision), c.expected) << c.value;
  }
  EXPECT_EQ(Culture::FormatDouble(INFINITY, Culture::Invariant()), "Infinity");
  EXPECT_EQ(Culture::FormatDouble(NAN, Culture::Invariant()), "NaN");
}

// 0.125 is exact in binary, so it is a true half at two decimals. Rounding halves to even would
// give 0.12; the expected 0.13 and -0.13 show rounding away from zero on both sides.
TEST_F(CultureTest, FormatsFixedDecimalsWithHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* culture;
    const char* expected;
  };
  for (auto c : std::initializer_list<Case>{{1.5, "en-US", "1.50"},
                                            {1.5, "de-DE", "1,50"},
                                            {0.125, "", "0.13"},
                                            {-0.125, "", "-0.13"},
                                            {0, "", "0.00"}}) {
    EXPECT_EQ(Culture::FormatFixed(c.value, 2, C(c.culture)), c.expected) << c.value << " " << c.culture;
  }
}

// Two is the upper limit of decimals and trailing zeros are dropped: 2.999 rounds to 3.00 and is
// written as 3. Without the leading zero, 0.5 becomes .5 and zero becomes an empty string, which
// callers must be ready to show.
TEST_F(CultureTest, FormatsUpToTwoDecimalsWithAndWithoutALeadingZero) {
  struct Case {
    double value;
    bool leadingZero;
    const char* culture;
    const char* expected;
  };
  for (auto c : std::initializer_list<Case>{{0.5, false, "", ".5"},
                                            {12.3456, false, "", "12.35"},
                                            {3, false, "", "3"},
                                            {0, false, "", ""},
                                            {0.5, true, "", "0.5"},
                                            {2.999, true, "", "3"},
                                            {1.25, true, "de-DE", "1,25"},
                                            {-0.5, false, "", "-.5"}}) {
    EXPECT_EQ(Culture::FormatUpTo(c.value, 2, c.leadingZero, C(c.culture)), c.expected) << c.value;
  }
}

TEST_F(CultureTest, EveryCultureReadsBackItsOwnNumbersAndDates) {
  // Day and month are both below 13, so a culture that wrote one order and read the other would
  // produce a valid but different date, which the comparison catches. The evening hour needs its
  // PM mark to survive in twelve-hour cultures.
  DateTime date = DateTime::FromParts(2026, 3, 5, 21, 7, 9);
  // Half past midnight is 12:30 AM on a twelve-hour clock, the case where 12 has to be read back
  // as hour 0.
  DateTime morning = DateTime::FromParts(2026, 11, 23, 0, 30, 0);
  for (const CultureInfo* c : Culture::All()) {
    // Adds the culture's name to each failure in this pass, as the assertions below do not print
    // it for numbers.
    SCOPED_TRACE("culture '" + c->name + "'");
    for (double v : {1.5, -1234.125, 1.0 / 3, 1e-7, 6.02e23}) {
      double back = 0;
      // Precision 0 is needed for an exact return: with 15 digits 1.0 / 3 would be written as
      // 0.333333333333333, which is another double. ASSERT ends the whole test here, as the value
      // read back means nothing after a failed parse.
      ASSERT_TRUE(Culture::TryParseDouble(Culture::FormatDouble(v, *c, 0), FLOAT_AND_THOUSANDS, *c, back));
      EXPECT_EQ(back, v);
    }
    for (DateTime d : {date, morning}) {
      std::string text = Culture::FormatDateTime(d, *c);
      DateTime back;
      ASSERT_TRUE(Culture::TryParseDateTime(text, *c, back)) << text;
      EXPECT_EQ(back, d) << text;
    }
  }
}

// The culture decides the order of the parts and a wrong order is refused, not repaired:
// 14/03/2026 fails in en-US, as there is no month 14. Year-first text with dashes is read in en-US
// and de-DE as well. A missing time means midnight, 12 AM is hour 0, and 1 PM is hour 13. Days
// that do not exist, such as February 30, fail and do not roll over.
TEST_F(CultureTest, ParsesDatesInTheCulturesOrder) {
  struct Case {
    const char* text;
    const char* culture;
    bool ok;
    const char* expected;  // yyyy-MM-dd HH:mm:ss
  };
  for (auto c : std::initializer_list<Case>{
           {"03/05/2026 10:00:00", "", true, "2026-03-05 10:00:00"},
           {"03/05/2026 10:00:00", "en-GB", true, "2026-05-03 10:00:00"},
           {"14/03/2026", "en-US", false, ""},
           {"14/03/2026", "fr-FR", true, "2026-03-14 00:00:00"},
           {"14.03.2026 9:05:00", "de-DE", true, "2026-03-14 09:05:00"},
           {"3/14/2026 1:05:09 PM", "en-US", true, "2026-03-14 13:05:09"},
           {"3/14/2026 12:05:09 AM", "en-US", true, "2026-03-14 00:05:09"},
           {"14/03/2026 1:05:09 pm", "en-AU", true, "2026-03-14 13:05:09"},
           {"2026/03/14 7:00:00", "ja-JP", true, "2026-03-14 07:00:00"},
           {"26/03/14", "ja-JP", true, "2026-03-14 00:00:00"},
           {"2026-03-14 07:00:00", "en-US", true, "2026-03-14 07:00:00"},
           {"2026-03-14T07:00:00.250", "de-DE", true, "2026-03-14 07:00:00"},
           {"2026-02-30", "", false, ""},
           {"3/14/2026 13:05:09 PM", "en-US", false, ""},
           {"3/14/2026 25:00", "en-US", false, ""},
           {"3/14/2026 10:00 extra", "en-US", false, ""},
           {"yesterday", "en-US", false, ""},
           {"", "en-US", false, ""},
       }) {
    DateTime d;
    std::string error;
    bool ok = Culture::TryParseDateTime(c.text, C(c.culture), d, &error);
    EXPECT_EQ(ok, c.ok) << c.text << " in '" << c.culture << "'";
    if (ok && c.ok) {
      EXPECT_EQ(d.ToIsoString(), c.expected) << c.text;
    }
    if (!ok) {
      // The message quotes the input as it was given, even when it is empty.
      EXPECT_EQ(error, std::string("String '") + c.text + "' was not recognized as a valid DateTime.");
    }
  }
  DateTime d;
  // ToIsoString() shows whole seconds only, so the fraction accepted in the table is checked here
  // by itself.
  ASSERT_TRUE(Culture::TryParseDateTime("2026-03-14T07:00:00.250", Culture::Invariant(), d));
  EXPECT_EQ(d.Millisecond(), 250);
  // Puts local time 120 minutes ahead of UTC. The text ending in Z then reads as 07:00 UTC and
  // comes out as 09:00 local.
  WallClock::Set(DateTime::FromParts(2026, 3, 14, 10, 0, 0, 0, DateTime::Kind::Utc), 120);
  ASSERT_TRUE(Culture::TryParseDateTime("2026-03-14T07:00:00Z", Culture::Invariant(), d));
  EXPECT_EQ(d.ToIsoString(), "2026-03-14 09:00:00") << "UTC read as local time";
  EXPECT_EQ(d.kind, DateTime::Kind::Local);
}

TEST_F(CultureTest, FormatsDatesWithPatterns) {
  // The single-digit month, day and minute tell padded patterns from unpadded ones, hour 21 tells
  // the two clocks apart, and 45 milliseconds must become 045 under fff.
  DateTime d = DateTime::FromParts(2026, 3, 5, 21, 7, 9, 45);
  EXPECT_EQ(Culture::FormatDateTime(d, C("en-US")), "3/5/2026 9:07:09 PM");
  EXPECT_EQ(Culture::FormatDateTime(d, C("de-DE")), "05.03.2026 21:07:09");
  EXPECT_EQ(Culture::FormatDateTime(d, Culture::Invariant()), "03/05/2026 21:07:09");
  EXPECT_EQ(Culture::FormatDateTime(d, Culture::Invariant(), "yyyy-MM-dd HH:mm:ss.fff"), "2026-03-05 21:07:09.045");
}

}  // namespace
}  // namespace engine
