/*
 * Turns date text into a DateTime by trying the current culture, then the one remembered from an
 * earlier search, then each in Culture::All(). Only a hit in that last search changes the
 * remembered culture.
 */
#include "foundation/date_time_parser.h"

#include <string>

#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {

const engine::CultureInfo* DateTimeParser::current_culture = nullptr;

namespace {
engine::ProcessState::Registrar reset("Pipwick::DateTimeParser", [] { DateTimeParser::current_culture = nullptr; });
}

engine::DateTime DateTimeParser::Parse(std::string_view text, const engine::DateTime& defaultValue) {
  using engine::Culture;
  engine::DateTime parsed;
  std::string error;
  auto attempt = [&](const engine::CultureInfo& c) {
    if (Culture::TryParseDateTime(text, c, parsed, &error)) return true;
    engine::Log::Info("DateTime parse failed with error: " + error);
    return false;
  };
  if (attempt(Culture::Current()) || (current_culture && attempt(*current_culture))) return parsed;
  for (const engine::CultureInfo* c : Culture::All())
    if (attempt(*c)) {
      current_culture = c;
      return parsed;
    }
  // The caller gets no error, only its default; the reasons are in the log.
  return defaultValue;
}

}  // namespace Pipwick
