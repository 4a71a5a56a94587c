#pragma once

#include <optional>
#include <string_view>

#include "engine/culture.h"

namespace Pipwick {

/// Culture-tolerant number parsing for texts that were written in whatever culture the device had.
class MathUtils {
 public:
  /// The culture that last parsed a grouped number ("1.234,5") in the culture search; none at start.
  /// Shared by `ParseDouble` and `ParseFloat`.
  static const engine::CultureInfo* culture_info;

  /// A missing text gives `defaultValue`. A text with both '.' and ',' is parsed with the device culture,
  /// then the remembered culture, then every known culture (the winner is remembered). Any other text has
  /// its commas read as decimal points and is parsed with every number style in the invariant culture.
  /// Each failed attempt logs one line; when all fail the default is returned.
  static double ParseDouble(std::optional<std::string_view> text, double defaultValue);
  /// As `ParseDouble` for single precision; a parsed NaN also gives the default.
  static float ParseFloat(std::optional<std::string_view> text, float defaultValue);
};

}  // namespace Pipwick
