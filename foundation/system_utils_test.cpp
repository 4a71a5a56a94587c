/*
 * Tests the version, date, language and nullable helpers, together with the helpers for frame
 * time, platform name, arcs, remapping and capitals. The date tests depend on the fixture, which
 * pins the wall clock to one moment so that the seven-day limit falls at a known time. Device
 * facts such as culture, language and bundle id are set by the tests that need them, before the
 * call that reads them.
 */
#include "foundation/system_utils.h"

#include <limits>
#include <stdexcept>

#include "engine/device.h"
#include "engine/log.h"
#include "foundation/date_time_parser.h"
#include "foundation/math_extensions.h"
#include "foundation/mathf_extensions.h"
#include "foundation/platform_utils.h"
#include "foundation/string_extensions.h"
#include "foundation/testing/foundation_fixture.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

using engine::DateTime;

class SystemUtilsTest : public testing::FoundationFixture {
 protected:
  // Today is 10 March 2026, 12:00 local time.
  void SetUp() override {
    FoundationFixture::SetUp();
    // With this clock a date is accepted unswapped when it lies before 17 March 2026, 12:00.
    engine::WallClock::Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0, 0, DateTime::Kind::Utc), 0);
  }
  // Midnight and no stated kind, the form expected from a text that holds only a date.
  static DateTime Day(int y, int m, int d) { return DateTime::FromParts(y, m, d, 0, 0, 0, 0, DateTime::Kind::Unspecified); }
};

TEST_F(SystemUtilsTest, VersionTextToCodeAndBack) {
  struct Case {
    const char* text;
    int code;
  };
  // Two parts are not padded to three, so "10.0" is 10000, and spaces around a number are
  // accepted. "1.1000" carries over into the next thousand. The last row passes the 32-bit limit
  // at its third part.
  for (auto [text, code] : std::initializer_list<Case>{{"1.2.3", 1002003},
                                                       {"10.0", 10000},
                                                       {"1.2.3.4", 1002003004},
                                                       {"1.1000", 2000},
                                                       {" 2 . 5", 2005},
                                                       {"7", 7},
                                                       {"", -1},
                                                       {"1.x.3", -1},
                                                       {"1..2", -1},
                                                       {"3000.0.0.0", -1}})
    EXPECT_EQ(SystemUtils::ConvertVersionStringToCode(text), code) << text;
  // The two messages tell the causes of -1 apart: the first comes from the rows with a bad part,
  // the second from the row that overflows.
  EXPECT_TRUE(LogContains("SystemUtils.ConvertVersionStringToCode(string version) - string parameter couldn't be "
                          "converted into an int"));
  EXPECT_TRUE(LogContains("SystemUtils.ConvertVersionStringToCode(string version) - CHECKED and CAUGHT: "));
  EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(1002003), "1_2_3");
  // A code below one million has no first part, which is printed as 0.
  EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(1002), "0_1_2");
  EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(12034005), "12_34_5");
}

TEST_F(SystemUtilsTest, BundleIdAndPlatform) {
  EXPECT_EQ(SystemUtils::GetBundleID(), "com.pipwick.app.pawlingshome.free");
  EXPECT_EQ(SystemUtils::GetBundleID("air.com.pipwick.x"), "com.pipwick.x");
  EXPECT_EQ(SystemUtils::GetBundleID("com.air.x"), "com.air.x");
  // The prefix is removed from the application's own identifier as well, not only from an
  // argument.
  engine::Application::Facts().bundleIdentifier = "air.com.example";
  EXPECT_EQ(SystemUtils::GetBundleID(), "com.example");
  EXPECT_EQ(PlatformUtils::GetCurrentPlatformName("default"), "android");
}

TEST_F(SystemUtilsTest, DatesArePlausibleOrSwapped) {
  // Makes the device culture month-first, so each slashed text below is read as month/day/year.
  engine::Application::Facts().cultureName = "en-US";
  // Far from the other dates in this test, so a result equal to it can only be the default.
  DateTime def = Day(2000, 1, 1);
  // 15 March: within the week ahead, unchanged.
  EXPECT_EQ(SystemUtils::DateTimeParse("3/15/2026", def), Day(2026, 3, 15));
  // Written day-first as 5 March, read month-first as 3 May: the swap gives 5 March.
  EXPECT_EQ(SystemUtils::DateTimeParse("5/3/2026", def), Day(2026, 3, 5));
  // 13 May has no swapped reading: the default, with one line.
  EXPECT_EQ(SystemUtils::DateTimeParse("5/13/2026", def), def);
  EXPECT_TRUE(LogContains("GetValidatedDate failed to retrieve alternative date with error: "));
  // Both readings far ahead: the default.
  EXPECT_EQ(SystemUtils::GetValidatedDate(Day(2026, 12, 11), def), def);
  // There is no lower limit: a date about six years back is returned unchanged.
  EXPECT_EQ(SystemUtils::GetValidatedDate(Day(2020, 1, 1), def), Day(2020, 1, 1));
  // Nothing parses: the default, now when none is given.
  EXPECT_EQ(SystemUtils::DateTimeParse("soon", def), def);
  EXPECT_TRUE(LogContains("DateTime parse failed with error: String 'soon' was not recognized as a valid DateTime."));
  // The clock is pinned, so both readings of the current time are equal.
  EXPECT_EQ(SystemUtils::DateTimeParse("soon"), engine::WallClock::Now());
}

TEST_F(SystemUtilsTest, DateCultureSearchRemembersTheWinner) {
  engine::Application::Facts().cultureName = "en-US";
  DateTime def = Day(2000, 1, 1);
  // 3 September is too far ahead, so day and month are swapped to 9 March; the time 08:00 is kept.
  EXPECT_EQ(SystemUtils::DateTimeParse("09.03.2026 08:00:00", def), DateTime::FromParts(2026, 3, 9, 8, 0, 0))
      << "read month-first as 3 September, then swapped";
  EXPECT_EQ(SystemUtils::current_culture, nullptr) << "the device culture read it";
  // 13 cannot be a month, so the device culture fails. Nothing is remembered yet, and the search
  // through all cultures begins.
  EXPECT_EQ(SystemUtils::DateTimeParse("13.03.2026 08:00:00", def), DateTime::FromParts(2026, 3, 13, 8, 0, 0));
  ASSERT_NE(SystemUtils::current_culture, nullptr);
  EXPECT_EQ(SystemUtils::current_culture->name, "de-CH") << "first in the table with day-first dotted dates";
  // A date that parses is remembered even when validation then throws it away.
  EXPECT_EQ(SystemUtils::DateTimeParse("25/12/2026", def), def);
  // 25 December is too far ahead and there is no month 25, so the default came from validation,
  // not from a failed parse.
  EXPECT_EQ(SystemUtils::current_culture->name, "de-CH") << "read by the remembered culture; no swapped date";
  // DateTimeParser returns the same text as the date itself, and keeps a remembered culture of its
  // own, separate from the one in SystemUtils.
  EXPECT_EQ(DateTimeParser::Parse("25/12/2026", def), Day(2026, 12, 25)) << "no plausibility check";
  ASSERT_NE(DateTimeParser::current_culture, nullptr);
  EXPECT_EQ(DateTimeParser::current_culture->name, "de-CH");
}

TEST_F(SystemUtilsTest, LanguageCodes) {
  struct Case {
    const char* language;
    const char* code;
  };
  // Both spellings of Serbo-Croatian match because hyphens are ignored. The last three names equal
  // no table entry as a whole and fall back to "en".
  for (auto [language, code] : std::initializer_list<Case>{{"Afrikaans", "af"},
                                                           {"English", "en"},
                                                           {"German", "de"},
                                                           {"Hungarian", "hu"},
                                                           {"Serbo-Croatian", "sr"},
                                                           {"SerboCroatian", "sr"},
                                                           {"Vietnamese", "vi"},
                                                           {"Chinese", "zh"},
                                                           {"ChineseSimplified", "en"},
                                                           {"ChineseTraditional", "en"},
                                                           {"Unknown", "en"}}) {
    // The language is read again on each call, so changing the fact is enough and no restart is
    // needed.
    engine::Application::Facts().systemLanguage = language;
    EXPECT_EQ(SystemUtils::GetSystemLanguageISOCode(), code) << language;
  }
}

TEST_F(SystemUtilsTest, NullableConverters) {
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToDouble(std::nullopt), 0);
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToDouble(2.5), 2.5);
  // A missing value becomes an empty text here, while the number converters above and below turn
  // it into 0.
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(std::nullopt), "");
  // The sum is not the double nearest to 0.3, so it takes 17 digits to read back as the same
  // value.
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToInteger(std::nullopt), 0);
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToString(-12), "-12");
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToString(std::nullopt), "");
}

TEST_F(SystemUtilsTest, FrameTimeIsNeverZeroNorALongPause) {
  // A frame of no length must give the smallest positive float instead of zero.
  Step(1, 0.0);
  EXPECT_GT(TimeUtils::capped_unscaled_delta_time(), 0.0f);
  EXPECT_EQ(TimeUtils::capped_unscaled_delta_time(), std::numeric_limits<float>::denorm_min());
  // One long frame meets two different limits: the capped time stops at the engine's maximum
  // delta, the other at 5 seconds while no cap source is set.
  Step(1, 30.0);  // the first frame after a resume
  EXPECT_FLOAT_EQ(TimeUtils::capped_unscaled_delta_time(), static_cast<float>(engine::Time::maximumDeltaTime()));
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 5.0f) << "no configuration yet";
  // No frame passes between setting the source and reading, so the same 30-second frame is now cut
  // to 2.
  TimeUtils::SetUnscaledDeltaTimeCapSource([] { return std::optional<double>(2.0); });
  EXPECT_FLOAT_EQ(TimeUtils::GetUnscaledDeltaTime(), 2.0f);
  // A source that answers with no value brings back the 5-second limit.
  TimeUtils::SetUnscaledDeltaTimeCapSource([] { return std::optional<double>(); });
  EXPECT_FLOAT_EQ(TimeUtils::GetUnscaledDeltaTime(), 5.0f);
  // An ordinary frame lies under both limits and comes through unchanged.
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(TimeUtils::capped_unscaled_delta_time(), 0.25f);
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 0.25f);
}

TEST_F(SystemUtilsTest, ArcsRemapsAndCapitals) {
  // Halfway along, x and z are the midpoints 2 and 4, and y is the line's 2 plus the full arc
  // height 3.
  engine::Vector3 top = MathfExtensions::Parabola({0, 2, 0}, {4, 2, 8}, 3, 0.5f);
  EXPECT_FLOAT_EQ(top.y, 5);
  EXPECT_FLOAT_EQ(top.x, 2);
  EXPECT_FLOAT_EQ(top.z, 4);
  // At the end the arc adds nothing, so y is that of the end point.
  engine::Vector3 end = MathfExtensions::Parabola({0, 0, 0}, {4, 1, 0}, 3, 1);
  EXPECT_FLOAT_EQ(end.y, 1);
  // Past the end, x stays at 4 while the arc goes on downward: 4 * 1 * 1.5 * (1 - 1.5) = -3.
  engine::Vector3 past = MathfExtensions::Parabola({0, 0, 0}, {4, 0, 0}, 1, 1.5f);
  EXPECT_FLOAT_EQ(past.x, 4) << "the line is clamped";
  EXPECT_FLOAT_EQ(past.y, -3) << "the arc is not";
  EXPECT_FLOAT_EQ(MathExtensions::Remap(5, 0, 10, 0, 100), 50);
  // A value outside the source range is extended, not clamped: 10 + (-1) * 10 = 0.
  EXPECT_FLOAT_EQ(MathExtensions::Remap(-1, 0, 1, 10, 20), 0);
  // A source range of no width leads to a division by zero, so callers must expect a result that
  // is not finite.
  EXPECT_FALSE(std::isfinite(MathExtensions::Remap(1, 2, 2, 0, 1)));
  EXPECT_EQ(StringExtensions::FirstCharToUpper("pawlings"), "Pawlings");
  // The first character takes two bytes and must be replaced as a whole, with "lan" left
  // untouched.
  EXPECT_EQ(StringExtensions::FirstCharToUpper("\xC3\xA9lan"), "\xC3\x89lan");
  // A digit has no upper case, so the text comes back as it was.
  EXPECT_EQ(StringExtensions::FirstCharToUpper("1st"), "1st");
  EXPECT_THROW(StringExtensions::FirstCharToUpper(std::nullopt), std::invalid_argument);
  EXPECT_THROW(StringExtensions::FirstCharToUpper(""), std::invalid_argument);
}

}  // namespace
}  // namespace Pipwick
