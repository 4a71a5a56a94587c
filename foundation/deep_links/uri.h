#pragma once

#include <optional>
#include <string>

namespace Pipwick::DeepLinking {

/// An absolute URI split as RFC 3986 names its parts, with the scheme and the host lower-cased. The path
/// and the query stay percent-encoded as they were written; the fragment is dropped.
struct Uri {
  std::string scheme;
  std::string host;
  std::string port;       // digits, empty when none
  std::string authority;  // host, and ":" + port when a port is given; empty when the link has none
  std::string path;
  std::string query;  // without the leading "?"
  bool hasQuery = false;

  /// nullopt for text that is not an absolute URI: no scheme, a bad authority, or blanks and control
  /// characters anywhere.
  static std::optional<Uri> TryParse(const std::string& text);
};

/// Decodes every "%XX" of valid hexadecimal digits; other text, "+" included, stays as it is.
std::string PercentDecode(const std::string& text);

}  // namespace Pipwick::DeepLinking
