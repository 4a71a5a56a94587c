#include "toys/christmas/tree_decorations_text.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "engine/culture.h"
#include "foundation/math_utils.h"

std::string TreeDecorationsText::FormatNumber(float value) {
  // The float's shortest round-trip digits, then laid out by the general number format: a decimal of at
  // most nine digits reads back as a double whose shortest text is those same digits.
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific).ptr;
  *end = '\0';
  return engine::Culture::FormatDouble(std::strtod(buffer, nullptr), engine::Culture::Invariant(), 0);
}

std::string TreeDecorationsText::Format(const std::vector<SavedTreeDecoration>& decorations) {
  std::string out;
  for (const SavedTreeDecoration& d : decorations)
    out += "[" + d.name + ";" + FormatNumber(d.x) + ";" + FormatNumber(d.y) + ";" + FormatNumber(d.z) + "]";
  return out;
}

namespace {

// The `index`-th ";"-separated field of `entry`, or nothing when the entry has fewer fields.
std::optional<std::string_view> Field(std::string_view entry, int index) {
  size_t begin = 0;
  for (int i = 0; i < index; ++i) {
    size_t semicolon = entry.find(';', begin);
    if (semicolon == std::string_view::npos) return std::nullopt;
    begin = semicolon + 1;
  }
  size_t end = entry.find(';', begin);
  return entry.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

float Number(std::string_view entry, int index) {
  std::optional<std::string_view> field = Field(entry, index);
  if (!field || field->empty()) return 0;
  return Pipwick::MathUtils::ParseFloat(field, 0);
}

}  // namespace

std::vector<SavedTreeDecoration> TreeDecorationsText::Parse(std::string_view text) {
  std::vector<SavedTreeDecoration> out;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t open = text.find('[', begin);
    std::string_view entry = text.substr(begin, open == std::string_view::npos ? std::string_view::npos : open - begin);
    begin = open == std::string_view::npos ? text.size() + 1 : open + 1;
    if (!entry.empty() && entry.back() == ']') entry.remove_suffix(1);
    if (entry.empty()) continue;
    SavedTreeDecoration d;
    d.name = std::string(*Field(entry, 0));
    d.x = Number(entry, 1);
    d.y = Number(entry, 2);
    d.z = Number(entry, 3);
    out.push_back(std::move(d));
  }
  return out;
}
