/*
 * Completes a tracker address with the platform, bundle id and version, and requests it if the
 * configuration enables tracker calls. CallUrl requests and logs the same completed text, so the
 * log shows the address as sent.
 */
#include "foundation/stats_tracker.h"

#include "engine/device.h"
#include "engine/http.h"
#include "engine/url.h"
#include "foundation/analytics_config.h"
#include "foundation/platform_utils.h"
#include "foundation/sdk_debug.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

// Whether the address already carries the parameter `name` (after its first character).
bool HasParameter(const std::string& address, const std::string& name) {
  // The separator and "=" are part of the search, so "my_platform=1" does not count as "platform".
  return address.find("&" + name + "=", 1) != std::string::npos || address.find("?" + name + "=", 1) != std::string::npos;
}

void Append(std::string& address, const std::string& name, const std::string& value) {
  if (HasParameter(address, name)) return;
  // The "?" is looked for again on each append: "/ad" first gains "?platform=...", then
  // "&bundle_id=...". Only the value is escaped.
  address += (address.find('?') == std::string::npos ? "?" : "&") + name + "=" + engine::Url::EscapeDataString(value);
}

}  // namespace

std::string StatsTracker::CompleteUrl(const std::string& address) {
  std::string url = address;
  Append(url, "platform", PlatformUtils::GetCurrentPlatformName("android"));
  Append(url, "bundle_id", SystemUtils::GetBundleID());
  Append(url, "app_version", engine::Application::version());
  return url;
}

void StatsTracker::CallUrl(const std::string& address) {
  const AppConfigSettings* settings = AnalyticsConfig::Settings();
  // Missing settings count the same as tracker calls being switched off.
  if (!settings || !settings->ad_tracker_enabled) return;
  const std::string url = CompleteUrl(address);
  engine::WebRequest::Get(url)->Send();
  SDKDebug::Log(SDKDebug::ServiceName::StatsTracker, "StatsTracker CallUrl (url: " + url + ")");
}

}  // namespace Pipwick
