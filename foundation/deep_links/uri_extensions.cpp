/*
 * Scans the query by hand for name and value pairs, gathering them in a sorted map. A failed match
 * moves the scan on by one character and a successful one to the end of its value, so malformed
 * pieces cost nothing but themselves.
 */
#include "foundation/deep_links/uri_extensions.h"

namespace Pipwick::DeepLinking {
namespace {

bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<std::map<std::string, std::string>> UriExtensions::ParseQueryString(const Uri& uri) {
  std::map<std::string, std::string> out;
  if (!uri.hasQuery) return out;
  // The added "?" lets the first parameter match like those after "&".
  const std::string text = "?" + uri.query;
  size_t i = 0;
  while (i < text.size()) {
    // Try a match at i: [?&] name = value.
    if (text[i] != '?' && text[i] != '&') {
      ++i;
      continue;
    }
    size_t nameStart = i + 1, j = nameStart;
    if (j >= text.size() || !IsWord(text[j])) {
      ++i;
      continue;
    }
    while (j < text.size() && (IsWord(text[j]) || text[j] == '.')) ++j;
    if (j >= text.size() || text[j] != '=') {
      ++i;
      continue;
    }
    size_t valueStart = j + 1, k = valueStart;
    while (k < text.size() && text[k] != '?' && text[k] != '&') ++k;
    if (k == valueStart) {
      ++i;
      continue;
    }
    std::string name = text.substr(nameStart, j - nameStart);
    if (!out.emplace(name, text.substr(valueStart, k - valueStart)).second) return std::nullopt;
    // k rests on the next separator, which opens the next match: "a=1&b=2" resumes at "&".
    i = k;
  }
  return out;
}

}  // namespace Pipwick::DeepLinking
