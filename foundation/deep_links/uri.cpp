/*
 * Splits a link in one pass from left to right, each step cutting its part off what remains:
 * scheme, fragment, authority, then path and query. The first rule broken ends the parse with
 * nullopt, so a caller never sees a half-filled Uri. Nothing is unescaped while splitting;
 * PercentDecode is a separate step for a part already cut out, since decoding earlier could create
 * new delimiters.
 */
#include "foundation/deep_links/uri.h"

#include <cctype>

namespace Pipwick::DeepLinking {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
bool IsRegNameChar(char c) {
  // "%" is let through so that escapes in a host pass; the two digits after it are not checked
  // here.
  static const std::string allowed = "-._~!$&'()*+,;=%";
  return IsAlpha(c) || IsDigit(c) || allowed.find(c) != std::string::npos;
}

}  // namespace

std::optional<Uri> Uri::TryParse(const std::string& text) {
  // The unsigned type matters: as a signed char, bytes above 0x7F would be negative and be refused
  // as blanks.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F) return std::nullopt;
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || !IsAlpha(text[0])) return std::nullopt;
  for (size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  Uri uri;
  uri.scheme = Lower(text.substr(0, colon));
  std::string rest = text.substr(colon + 1);
  // The fragment goes before the authority is looked for, so an "@" or "/" behind "#" cannot shift
  // the host.
  if (auto hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);

  if (rest.rfind("//", 0) == 0) {
    size_t end = rest.find_first_of("/?", 2);
    std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    // User information is cut up to the last "@": "a@b@host" leaves "host".
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host, port;
    if (!authority.empty() && authority[0] == '[') {
      size_t close = authority.find(']');
      if (close == std::string::npos) return std::nullopt;
      host = authority.substr(0, close + 1);
      std::string after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after[0] != ':') return std::nullopt;
        port = after.substr(1);
      }
    } else {
      // The last colon starts the port. In "a:1:2" the host becomes "a:1", which the character
      // check below refuses.
      size_t portColon = authority.rfind(':');
      host = authority.substr(0, portColon);
      if (portColon != std::string::npos) port = authority.substr(portColon + 1);
      for (char c : host)
        if (!IsRegNameChar(c)) return std::nullopt;
    }
    for (char c : port)
      if (!IsDigit(c)) return std::nullopt;
    uri.host = Lower(host);
    uri.port = port;
    uri.authority = port.empty() ? uri.host : uri.host + ":" + port;
  }

  size_t question = rest.find('?');
  uri.path = rest.substr(0, question);
  if (question != std::string::npos) {
    uri.hasQuery = true;
    uri.query = rest.substr(question + 1);
  }
  return uri;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the end is copied unchanged, while "%41"
    // gives 4 * 16 + 1 = 65, "A".
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace Pipwick::DeepLinking
