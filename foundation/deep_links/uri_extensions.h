#pragma once

#include <map>
#include <optional>
#include <string>

#include "foundation/deep_links/uri.h"

namespace Pipwick::DeepLinking {

class UriExtensions {
 public:
  /// The link's query parameters, name → value (still percent-encoded): successive matches of "?" or "&",
  /// a name (a letter, digit or underscore, then letters, digits, underscores and dots), "=", and a value
  /// of one or more characters other than "?" and "&"; text between matches that does not fit is skipped.
  /// Only the query is read, never the path. nullopt when a name repeats.
  static std::optional<std::map<std::string, std::string>> ParseQueryString(const Uri& uri);
};

}  // namespace Pipwick::DeepLinking
