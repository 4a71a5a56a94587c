/*
 * Reads the link table from JSON and compares links with its entries. Parsing is all or nothing:
 * an exception inside FromJson discards the partly built table and becomes error text, while
 * absent keys take defaults. Matches does not look at `enabled`, so callers must check it.
 */
#include "foundation/deep_links/deep_link_config.h"

#include <nlohmann/json.hpp>

namespace Pipwick::DeepLinking {

std::string TrimSlashes(const std::string& text) {
  size_t start = text.find_first_not_of('/');
  // Empty or all-slash text ends here, so "/" and "" count as the same route.
  if (start == std::string::npos) return {};
  size_t end = text.find_last_not_of('/');
  // For "/open/pet/" start is 1 and end is 8, which gives the 8 characters "open/pet".
  return text.substr(start, end - start + 1);
}

bool DeepLinkData::Matches(const Uri& uri) const {
  return scheme == uri.scheme && authority == uri.authority && TrimSlashes(route) == TrimSlashes(uri.path);
}

std::optional<DeepLinkConfigObject> DeepLinkConfigObject::FromJson(const std::string& text, std::string& error) {
  try {
    auto j = nlohmann::json::parse(text);
    DeepLinkConfigObject config;
    config.scheme = j.value("scheme", config.scheme);
    config.authority = j.value("authority", config.authority);
    for (auto& p : j.value("platform_deep_link_data", nlohmann::json::array())) {
      PlatformDeepLinkData platform;
      platform.platform = p.value("platform", std::string());
      platform.enabled = p.value("enabled", false);
      for (auto& d : p.value("deep_links", nlohmann::json::array())) {
        DeepLinkData link;
        link.enabled = d.value("enabled", false);
        link.scheme = d.value("scheme", std::string());
        link.authority = d.value("authority", std::string());
        link.route = d.value("route", std::string());
        platform.deep_links.push_back(std::move(link));
      }
      config.platform_deep_link_data.push_back(std::move(platform));
    }
    return config;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Pipwick::DeepLinking
