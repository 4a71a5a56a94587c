#include "engine/text_parsing.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// The -1 for a character that is no hexadecimal digit has to be tested before the value enters any
// arithmetic; both parsers do so.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // `tolower` is undefined for negative values other than EOF, and a plain `char` may be negative
  // for bytes of non-ASCII text, hence the casts.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

struct Named {
  const char* name;
  Color color;
};

const std::array<Named, 23>& ColorNames() {
  // The array size must equal the number of rows: a row too few would leave a null `name`, which
  // the lookup would then read as a string. Note that "lime" is full green while "green" is the
  // half-bright 128.
  static const std::array<Named, 23> names = {{
      {"red", {1, 0, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 160 / 255.0f, 1}},
      {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
      {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
      {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"black", {0, 0, 0, 1}},
      {"orange", {1, 165 / 255.0f, 0, 1}},
      {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
      {"maroon", {128 / 255.0f, 0, 0, 1}},
      {"green", {0, 128 / 255.0f, 0, 1}},
      {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
      {"navy", {0, 0, 128 / 255.0f, 1}},
      {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
  }};
  return names;
}

// The first byte carries the length mark and the top bits, and each following byte carries six
// more bits under the mark 0x80. For example 0x20AC takes the three-byte branch and gives E2 82
// AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The four hexadecimal digits of a \u sequence starting at `at` (the backslash), or -1.
int ReadU4(std::string_view text, size_t at) {
  // The length check also covers an `at` at or beyond the end of the text, which happens when the
  // caller looks for a second surrogate after the last sequence.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int value = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    int d = HexDigit(text[i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::optional<Color> TextParsing::ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const auto& n : ColorNames())
      if (EqualsIgnoreCase(text, n.name)) return n.color;
    return std::nullopt;
  }
  std::string_view digits = text.substr(1);
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // All digits are checked before any is converted, so the arithmetic below cannot meet a -1.
  for (char c : digits)
    if (HexDigit(c) < 0) return std::nullopt;
  // Alpha keeps this 1 unless the text has a fourth channel, that is 4 or 8 digits.
  float channels[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const size_t count = shortForm ? n : n / 2;
  for (size_t i = 0; i < count; ++i) {
    // Multiplying by 17 doubles a short digit, as d * 16 + d: F becomes 255 and 8 becomes 136
    // (0x88).
    int v = shortForm ? HexDigit(digits[i]) * 17 : HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
    channels[i] = static_cast<float>(v) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string TextParsing::UnescapeBackslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      ++i;
      continue;
    }
    char e = text[i + 1];
    // Zero means "no simple escape found", which is why \0 needs its own branch below.
    char simple = 0;
    switch (e) {
      case 'n': simple = '\n'; break;
      case 'r': simple = '\r'; break;
      case 't': simple = '\t'; break;
      case 'b': simple = '\b'; break;
      case 'f': simple = '\f'; break;
      case 'v': simple = '\v'; break;
      case 'a': simple = '\a'; break;
      case '\\': simple = '\\'; break;
      case '"': simple = '"'; break;
      case '\'': simple = '\''; break;
      case '/': simple = '/'; break;
      default: break;
    }
    if (simple) {
      out += simple;
      i += 2;
      continue;
    }
    if (e == '0') {
      out += '\0';
      i += 2;
      continue;
    }
    if (e == 'u') {
      int high = ReadU4(text, i);
      // Surrogate values are kept out here because they are halves of a pair and not characters by
      // themselves.
      if (high >= 0 && (high < 0xD800 || high > 0xDFFF)) {
        AppendUtf8(out, static_cast<uint32_t>(high));
        i += 6;
        continue;
      }
      if (high >= 0xD800 && high <= 0xDBFF) {
        int low = ReadU4(text, i + 6);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // Each half supplies ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600.
          AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(high) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00));
          i += 12;
          continue;
        }
      }
    }
    // Not a sequence this reader knows: the backslash stays, and the next character is read normally.
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine
