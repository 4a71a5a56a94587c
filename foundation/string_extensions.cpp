/*
 * Upper-cases the first UTF-8 character of a text and keeps the rest. The lead byte tells how many
 * bytes to decode, Upper maps the code point, and Encode turns it back into bytes.
 */
#include "foundation/string_extensions.h"

#include <stdexcept>

namespace Pipwick {
namespace {

// Upper case of one code point for the Latin, Greek and Cyrillic letters that have a simple one.
char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, which sits among the letters but has no upper case.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  // 0x3C2 is the final sigma; 32 below it there is no letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // These letters lie 80 above their capitals: 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Three bytes are enough, since the caller decodes at most three.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

}  // namespace

std::string StringExtensions::FirstCharToUpper(const std::optional<std::string>& input) {
  if (!input) throw std::invalid_argument("Value cannot be null. (Parameter 'input')");
  const std::string& s = *input;
  if (s.empty()) throw std::invalid_argument("input cannot be empty");
  auto b0 = static_cast<unsigned char>(s[0]);
  size_t len = 1;
  char32_t c = b0;
  if ((b0 & 0xE0) == 0xC0 && s.size() >= 2) {
    // The bytes C3 A9 give 0xE9, which Upper turns into 0xC9, encoded as C3 89.
    c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[1]) & 0x3F);
    len = 2;
  } else if ((b0 & 0xF0) == 0xE0 && s.size() >= 3) {
    c = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[1]) & 0x3F) << 6) | (static_cast<unsigned char>(s[2]) & 0x3F);
    len = 3;
  } else if (b0 >= 0x80) {
    return s;  // not a letter we know the upper case of
  }
  char32_t u = Upper(c);
  if (u == c) return s;
  return Encode(u) + s.substr(len);
}

}  // namespace Pipwick
