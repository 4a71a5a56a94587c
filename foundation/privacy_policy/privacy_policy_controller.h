#pragma once

#include <string>

namespace Pipwick {

/// Shows the privacy policy in the in-app browser, or a packaged offline page when the device has no
/// connection or loses it while the policy loads.
///
/// The flow is showing from `Show` until the browser reports that it closed; while it shows, `Show` does
/// nothing, unless the browser is in fact no longer open (then the flow starts again). When the connection
/// drops while the policy loads, the browser is closed and the offline page opens in its place; the flow
/// stays showing, so closing the offline page ends it.
class PrivacyPolicyController {
 public:
  static constexpr const char* OFFLINE_PAGE = "PrivacyPolicy/PrivacyPolicyNoWifi.html";

  static void Show();
  /// `privacy_policy_link` of the app configuration when it has one, else the built-in address of the
  /// app's label.
  static std::string GetPrivacyPolicyURL();
  /// Whether the flow is showing.
  static bool IsShowing();

 private:
  static void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);
  static void OnBrowserFinishedLoading(const std::string& url);
  static void OnBrowserClosed();
};

}  // namespace Pipwick
