#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/culture.h"
#include "engine/time.h"

namespace Pipwick {

/// The application's identity, version codes, culture-tolerant date parsing and the device language.
class SystemUtils {
 public:
  /// Seconds a parsed date may lie ahead of now before it is taken for a day/month mix-up: 7 days.
  static constexpr int MAX_DATE_DIFF_SECONDS = 604800;
  /// The culture that last parsed a date in the culture search; none at start.
  static const engine::CultureInfo* current_culture;

  /// The given bundle id, or the application identifier; a leading "air." is removed.
  static std::string GetBundleID(std::optional<std::string> bundleId = std::nullopt);

  /// "1.2.3" gives 1002003: each '.'-separated part (an integer) is added to the result times 1000.
  /// -1, with one error line, when a part is not a number or the code overflows 32 bits.
  static int ConvertVersionStringToCode(std::string_view version);
  /// 1002003 gives "1_2_3" (millions, thousands, units, each in plain decimal).
  static std::string ConvertVersionCodeToString(int code);

  /// Parses a date with the device culture, then the remembered culture, then every known culture
  /// (remembering the first that parses), and checks it with `GetValidatedDate`. Each failed attempt logs
  /// one line; the default (now, local time, when not given) when nothing parses.
  static engine::DateTime DateTimeParse(std::string_view text, std::optional<engine::DateTime> defaultValue = std::nullopt);
  /// A date less than 7 days ahead of now is returned. Otherwise the day and month are swapped (a date
  /// written day-first and read month-first); the earlier of the two is returned when it is less than 7 days
  /// ahead, else the default. A swap that gives no real date logs one line and gives the default.
  static engine::DateTime GetValidatedDate(const engine::DateTime& date, const engine::DateTime& defaultValue);

  /// Two-letter code of the device language; "en" for any language not in the table.
  static std::string GetSystemLanguageISOCode();

  static double ConvertDoubleNullableToDouble(std::optional<double> value) { return value.value_or(0); }
  /// The shortest text that reads back as the same double (device culture), "" when there is none.
  static std::string ConvertDoubleNullableToString(std::optional<double> value);
  static int ConvertIntegerNullableToInteger(std::optional<int> value) { return value.value_or(0); }
  static std::string ConvertIntegerNullableToString(std::optional<int> value);
};

}  // namespace Pipwick
