/*
 * Parses numbers through one helper that works in double; the public methods add their log prefix
 * and their default. Which separators the text holds decides between a search through cultures and
 * a single invariant attempt.
 */
#include "foundation/math_utils.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {

const engine::CultureInfo* MathUtils::culture_info = nullptr;

namespace {

// Forgets the remembered culture when the process state is reset.
engine::ProcessState::Registrar reset("Pipwick::MathUtils", [] { MathUtils::culture_info = nullptr; });

bool Parse(std::string_view text, const char* prefix, double& out) {
  using engine::Culture;
  std::string error;
  auto attempt = [&](std::string_view t, unsigned styles, const engine::CultureInfo& c) {
    if (Culture::TryParseDouble(t, styles, c, out, &error)) return true;
    engine::Log::Info(std::string(prefix) + error);
    return false;
  };
  if (text.find('.') != std::string_view::npos && text.find(',') != std::string_view::npos) {
    if (attempt(text, engine::FLOAT_AND_THOUSANDS, Culture::Current())) return true;
    // Comes after the device culture, so a text that both can read follows the device.
    if (MathUtils::culture_info && attempt(text, engine::FLOAT_AND_THOUSANDS, *MathUtils::culture_info)) return true;
    // The search may repeat cultures that failed above, and each repeat logs again.
    for (const engine::CultureInfo* c : Culture::All())
      if (attempt(text, engine::FLOAT_AND_THOUSANDS, *c)) {
        MathUtils::culture_info = c;
        return true;
      }
    return false;
  }
  std::string replaced(text);
  // A lone grouping comma is therefore a decimal point: "1,000" gives 1.
  for (char& ch : replaced)
    if (ch == ',') ch = '.';
  return attempt(replaced, engine::ANY, Culture::Invariant());
}

}  // namespace

double MathUtils::ParseDouble(std::optional<std::string_view> text, double defaultValue) {
  if (!text) return defaultValue;
  double v;
  return Parse(*text, "ParseDouble parse failed with error: ", v) ? v : defaultValue;
}

float MathUtils::ParseFloat(std::optional<std::string_view> text, float defaultValue) {
  if (!text) return defaultValue;
  double v;
  if (!Parse(*text, "ParseFloat parse failed with error: ", v)) return defaultValue;
  float f = static_cast<float>(v);
  // Only the float version filters NaN; ParseDouble returns it as parsed.
  return std::isnan(f) ? defaultValue : f;
}

}  // namespace Pipwick
