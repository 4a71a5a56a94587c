/*
 * Percent-encodes text byte by byte, with each public function deciding which bytes pass through
 * and handing the others to Escape. Multi-byte UTF-8 characters need no special handling, since
 * their bytes fall in neither character class and are escaped one at a time.
 */
#include "engine/url.h"

namespace engine {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsReserved(unsigned char c) {
  switch (c) {
    case ':': case '/': case '?': case '#': case '[': case ']': case '@':
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Takes an unsigned byte so that the shift yields 0 to 15: 0xC3 gives 12 and 3, written as "%C3".
void Escape(std::string& out, unsigned char c) {
  out += '%';
  out += HEX[c >> 4];
  out += HEX[c & 0xF];
}

}  // namespace

std::string Url::EscapeDataString(std::string_view text) { return EscapeDataString(text, DataOptions{}); }

std::string Url::EscapeDataString(std::string_view text, DataOptions options) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Plain char may be signed, and a byte such as 0xC3 would then be negative.
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || (options.keepCommas && c == ',')) {
      out += ch;
    } else {
      Escape(out, c);
    }
  }
  return out;
}

std::string Url::EscapeUriString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || IsReserved(c)) {
      out += ch;
    } else {
      Escape(out, c);
    }
  }
  return out;
}

std::string Url::NormalizeForRequest(std::string_view address) {
  std::string out;
  out.reserve(address.size());
  for (size_t i = 0; i < address.size(); ++i) {
    auto c = static_cast<unsigned char>(address[i]);
    if (IsUnreserved(c) || IsReserved(c)) {
      out += address[i];
    } else if (c == '%' && i + 2 < address.size() && IsHex(address[i + 1]) && IsHex(address[i + 2])) {
      // Only the percent sign is copied here; the two digits are unreserved and pass through in
      // the next two rounds. A "%" with fewer than two characters after it is escaped, so "50%"
      // ends as "50%25".
      out += '%';
    } else {
      Escape(out, c);
    }
  }
  return out;
}

}  // namespace engine
