#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/time.h"

namespace engine {

/// Order of day, month and year in a culture's short date.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

/// How a culture writes numbers and dates. The platform knows a fixed table of them (`Culture::All`); the
/// device's own culture is a device fact (`DeviceFacts::cultureName`). Separators are UTF-8 text.
struct CultureInfo {
  std::string name;  // "" for the invariant culture
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string currencySymbol = "\xC2\xA4";
  DateOrder dateOrder = DateOrder::MonthDayYear;
  /// Short date and long time patterns: d dd M MM yy yyyy H HH h hh mm ss f.. tt, anything else literal.
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longTimePattern = "HH:mm:ss";
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
};

/// What a number text may contain besides digits, as the usual runtime number styles.
enum NumberStyles : unsigned {
  NONE = 0,
  ALLOW_LEADING_WHITE = 1,
  ALLOW_TRAILING_WHITE = 2,
  ALLOW_LEADING_SIGN = 4,
  ALLOW_TRAILING_SIGN = 8,
  ALLOW_PARENTHESES = 16,
  ALLOW_DECIMAL_POINT = 32,
  ALLOW_THOUSANDS = 64,
  ALLOW_EXPONENT = 128,
  ALLOW_CURRENCY_SYMBOL = 256,
  INTEGER = ALLOW_LEADING_WHITE | ALLOW_TRAILING_WHITE | ALLOW_LEADING_SIGN,
  FLOAT = INTEGER | ALLOW_DECIMAL_POINT | ALLOW_EXPONENT,
  FLOAT_AND_THOUSANDS = FLOAT | ALLOW_THOUSANDS,  // the default of double parsing
  ANY = 511,
};

/// The culture table and culture-aware number and date text. Parsers never throw: they return false and,
/// when asked, the failure's message in the runtime's words.
class Culture {
 public:
  static const CultureInfo& Invariant();
  /// The device culture (`DeviceFacts::cultureName`); the invariant culture when the name is unknown.
  static const CultureInfo& Current();
  /// Every culture the platform knows, in the order it lists them: the invariant culture first, then by name.
  static const std::vector<const CultureInfo*>& All();
  /// A culture by name, or nullptr.
  static const CultureInfo* Find(std::string_view name);

  /// Parses a number of the given styles. A text without digits fails, except the symbols "NaN",
  /// "Infinity" and "\u221E" (any case, optionally signed).
  static bool TryParseDouble(std::string_view text, unsigned styles, const CultureInfo& culture, double& out,
                             std::string* error = nullptr);
  /// Parses a 32-bit integer (default styles `INTEGER`); false on overflow.
  static bool TryParseInt(std::string_view text, const CultureInfo& culture, int& out, std::string* error = nullptr,
                          unsigned styles = INTEGER);

  /// The general number format with `precision` significant digits (15 for doubles), or, with precision
  /// 0, the shortest text that reads back as the same double. Scientific form ("1E+15", "1.5E-05") for
  /// exponents of -5 and below or of at least the precision.
  static std::string FormatDouble(double value, const CultureInfo& culture, int precision = 15);
  /// Plain decimal with a '-' sign and no grouping.
  static std::string FormatInt(long long value);
  /// A fixed number of decimals in the culture's decimal separator, halves away from zero, as the custom
  /// format "0.00" gives for 2 decimals.
  static std::string FormatFixed(double value, int decimals, const CultureInfo& culture);
  /// At most `decimals` decimals (trailing zeros and a bare separator dropped), halves away from zero, as
  /// the custom format "0.##" gives for 2; without `leadingZero` a value below 1 has no digit before the
  /// separator, as "#.##" gives (0.5 is ".5", 0 is "").
  static std::string FormatUpTo(double value, int decimals, bool leadingZero, const CultureInfo& culture);

  /// Parses a date and optional time in the culture's order: day, month and year separated by '/', '-',
  /// '.' or the culture's separator (a four-digit first number is always a year), then optionally a time
  /// "H:mm[:ss[.fff]]" after a space or 'T', with an AM/PM designator for 12-hour times and a final 'Z'
  /// for UTC (converted to local time). The kind of the result is Unspecified (Local after 'Z').
  static bool TryParseDateTime(std::string_view text, const CultureInfo& culture, DateTime& out,
                               std::string* error = nullptr);
  /// The general date format: short date, a space, long time.
  static std::string FormatDateTime(const DateTime& value, const CultureInfo& culture);
  /// A date in a custom pattern (tokens as in `CultureInfo::shortDatePattern`).
  static std::string FormatDateTime(const DateTime& value, const CultureInfo& culture, std::string_view pattern);

  /// Compares two texts for sorting as people read them (a linguistic comparison, not by byte values):
  /// letters first by their base letter, case and accents ignored ("apple" < "Banana" < "cherry",
  /// "e" < "\u00E9" < "f"); then unaccented before accented; then lower case before upper case; then by
  /// code point. Negative, 0 or positive. Every culture of the table sorts Latin text this way; text that
  /// is not valid UTF-8 is compared byte by byte where it stops decoding.
  static int Compare(std::string_view a, std::string_view b, const CultureInfo& culture);
};

}  // namespace engine
