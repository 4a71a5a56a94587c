#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/deep_links/uri.h"

namespace Pipwick::DeepLinking {

/// One enabled link of the packaged link table.
struct DeepLinkData {
  bool enabled = false;
  std::string scheme;
  std::string authority;
  std::string route;
  /// Scheme and authority equal to the link's, and the route equal to the link's path (still
  /// percent-encoded), both with "/" trimmed from their ends; all compared exactly.
  bool Matches(const Uri& uri) const;
};

struct PlatformDeepLinkData {
  std::string platform;
  bool enabled = false;
  std::vector<DeepLinkData> deep_links;
};

/// The packaged link table: {"scheme", "authority", "platform_deep_link_data": [{"platform", "enabled",
/// "deep_links": [{"enabled", "scheme", "authority", "route"}]}]}.
struct DeepLinkConfigObject {
  std::string scheme = "enginedl";
  std::string authority = "mylink";
  std::vector<PlatformDeepLinkData> platform_deep_link_data;

  /// Reads the table from JSON text; nullopt (with the reason in `error`) when it is not such a table.
  static std::optional<DeepLinkConfigObject> FromJson(const std::string& text, std::string& error);
};

/// `text` without "/" at either end.
std::string TrimSlashes(const std::string& text);

}  // namespace Pipwick::DeepLinking
