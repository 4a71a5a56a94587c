#pragma once

#include <string_view>

#include "engine/culture.h"
#include "engine/time.h"

namespace Pipwick {

/// The date culture search of `SystemUtils::DateTimeParse` without the plausibility check, remembering its
/// culture in a static of its own.
class DateTimeParser {
 public:
  static const engine::CultureInfo* current_culture;
  static engine::DateTime Parse(std::string_view text, const engine::DateTime& defaultValue);
};

}  // namespace Pipwick
