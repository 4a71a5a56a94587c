/*
 * Converts version texts to numbers and back, reads dates whose format is uncertain, and maps the
 * device language to a code. Date reading has two stages: DateTimeParse tries cultures until one
 * accepts the text, then GetValidatedDate compares the result with the current time and may swap
 * day and month. The culture found by a full search is shared by later calls through
 * current_culture until the process state is reset.
 */
#include "foundation/system_utils.h"

#include <limits>
#include <vector>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {

const engine::CultureInfo* SystemUtils::current_culture = nullptr;

namespace {

engine::ProcessState::Registrar reset("Pipwick::SystemUtils", [] { SystemUtils::current_culture = nullptr; });

// Device languages in the engine's order, with their codes.
struct Language {
  const char* name;
  const char* code;
};
constexpr Language LANGUAGES[] = {
    {"Afrikaans", "af"}, {"Arabic", "ar"},     {"Basque", "eu"},     {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"},   {"Chinese", "zh"},    {"Czech", "cs"},      {"Danish", "da"},     {"Dutch", "nl"},
    {"English", "en"},   {"Estonian", "et"},   {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},
    {"German", "de"},    {"Greek", "el"},      {"Hebrew", "he"},     {"Hungarian", "hu"},  {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"},   {"Japanese", "ja"},   {"Korean", "ko"},     {"Latvian", "lv"},
    {"Lithuanian", "lt"}, {"Norwegian", "no"}, {"Polish", "pl"},     {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"},   {"SerboCroatian", "sr"}, {"Slovak", "sk"},  {"Slovenian", "sl"},  {"Spanish", "es"},
    {"Swedish", "sv"},   {"Thai", "th"},       {"Turkish", "tr"},    {"Ukrainian", "uk"},  {"Vietnamese", "vi"},
};

// Language names compared without case, spaces and hyphens ("Serbo-Croatian" is "SerboCroatian").
std::string Simplify(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

}  // namespace

std::string SystemUtils::GetBundleID(std::optional<std::string> bundleId) {
  std::string id = bundleId ? *bundleId : engine::Application::identifier();
  // Searching back from position 0 matches only at the very start, so "com.air.x" is left as it
  // is.
  if (id.rfind("air.", 0) == 0) id.erase(0, 4);
  return id;
}

int SystemUtils::ConvertVersionStringToCode(std::string_view version) {
  // 64 bits leave room for one more step of times 1000 beyond the int range, so the range check
  // can follow the arithmetic. "1.2.3" goes 1, 1002, 1002003.
  long long result = 0;
  size_t start = 0;
  for (;;) {
    size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int value = 0;
    // An empty part fails too, as in "" or "1..2". Parts above 999 are accepted and carry over:
    // "1.1000" gives 2000, the same as "2.0".
    if (!engine::Culture::TryParseInt(part, engine::Culture::Current(), value)) {
      engine::Log::Error(
          "SystemUtils.ConvertVersionStringToCode(string version) - string parameter couldn't be converted into an int");
      return -1;
    }
    result = result * 1000 + value;
    // Checked after each part: "3000.0.0.0" reaches 3000000000 at its third part and stops there.
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
      engine::Log::Error(
          "SystemUtils.ConvertVersionStringToCode(string version) - CHECKED and CAUGHT: Arithmetic operation resulted "
          "in an overflow.");
      return -1;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return static_cast<int>(result);
}

std::string SystemUtils::ConvertVersionCodeToString(int code) {
  // For 12034005 the parts are 12, then 12034 - 12000 = 34, then 5.
  return std::to_string(code / 1000000) + "_" + std::to_string((code / 1000) - (code / 1000000) * 1000) + "_" +
         std::to_string(code % 1000);
}

engine::DateTime SystemUtils::DateTimeParse(std::string_view text, std::optional<engine::DateTime> defaultValue) {
  using engine::Culture;
  engine::DateTime def = defaultValue ? *defaultValue : engine::WallClock::Now();
  engine::DateTime parsed;
  std::string error;
  auto attempt = [&](const engine::CultureInfo& c) {
    if (Culture::TryParseDateTime(text, c, parsed, &error)) return true;
    engine::Log::Info("DateTime parse failed with error: " + error);
    return false;
  };
  // The remembered culture is tried before the table, which spares later calls the full search. A
  // date that the device culture reads leaves current_culture unchanged.
  bool ok = attempt(Culture::Current()) || (current_culture && attempt(*current_culture));
  if (!ok)
    for (const engine::CultureInfo* c : Culture::All())
      if (attempt(*c)) {
        // Remembered as soon as the text parses, so the culture stays even if validation then
        // rejects the date.
        current_culture = c;
        ok = true;
        break;
      }
  return ok ? GetValidatedDate(parsed, def) : def;
}

engine::DateTime SystemUtils::GetValidatedDate(const engine::DateTime& date, const engine::DateTime& defaultValue) {
  engine::DateTime now = engine::WallClock::Now();
  // Past dates give a negative difference and pass, however old they are. A date exactly seven
  // days ahead does not pass.
  if (date.SecondsSince(now) < MAX_DATE_DIFF_SECONDS) return date;
  // Day and month are passed in each other's place, so 13 May asks for a month 13 and fails here,
  // before FromParts is called with it.
  if (!engine::DateTime::IsValid(date.Year(), date.Day(), date.Month(), date.Hour(), date.Minute(), date.Second())) {
    engine::Log::Info(
        "GetValidatedDate failed to retrieve alternative date with error: Year, Month, and Day parameters describe an "
        "un-representable DateTime.");
    return defaultValue;
  }
  engine::DateTime swapped = engine::DateTime::FromParts(date.Year(), date.Day(), date.Month(), date.Hour(),
                                                         date.Minute(), date.Second(), 0, date.kind);
  // On 10 March 2026, 3 May swaps to 5 March, which is earlier and is returned. 11 December swaps
  // to 12 November, still too far ahead, so the default is returned.
  engine::DateTime earliest = swapped < date ? swapped : date;
  if (earliest.SecondsSince(now) < MAX_DATE_DIFF_SECONDS) return earliest;
  return defaultValue;
}

std::string SystemUtils::GetSystemLanguageISOCode() {
  // Both names are simplified and then compared whole, so "ChineseSimplified" does not match
  // "Chinese" and gives "en".
  std::string name = Simplify(engine::Application::systemLanguage());
  for (const Language& l : LANGUAGES)
    if (Simplify(l.name) == name) return l.code;
  return "en";
}

std::string SystemUtils::ConvertDoubleNullableToString(std::optional<double> value) {
  return value ? engine::Culture::FormatDouble(*value, engine::Culture::Current(), 0) : "";
}

std::string SystemUtils::ConvertIntegerNullableToString(std::optional<int> value) {
  return value ? std::to_string(*value) : "";
}

}  // namespace Pipwick
