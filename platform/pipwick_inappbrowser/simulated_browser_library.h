#pragma once

#include <string>
#include <vector>

namespace platform {

/// The maker's native in-app browser library on the simulated device, behind its Java class
/// `com.pipwick.inappbrowser.engine.EngineBridge`: a browser view over the game that opens addresses,
/// packaged pages ("file:///android_asset/<path>", read from the packaged content's android_asset folder)
/// and HTML text, and reports to the delegate set with `setDelegate` (a proxy of
/// `com.pipwick.inappbrowser.engine.IPipBrowserEventListener`) from the library's own thread.
///
/// A page load reports onBrowserStartedLoading, then onBrowserHttpResponse for an HTTP error status (400
/// and up), then onBrowserFinishedLoading; a failed load reports onBrowserFinishedLoadingWithError with
/// the view's error text instead: "net::ERR_INTERNET_DISCONNECTED" when the device had no connection when
/// the page was opened, "net::ERR_FILE_NOT_FOUND" for a missing packaged page, or the error a test set for
/// the address. closeBrowser reports onBrowserClosed when a view was open.
class SimulatedBrowserLibrary {
 public:
  static constexpr const char* BRIDGE_CLASS = "com.pipwick.inappbrowser.engine.EngineBridge";
  static constexpr const char* LISTENER_INTERFACE = "com.pipwick.inappbrowser.engine.IPipBrowserEventListener";
  static constexpr const char* OPTIONS_CLASS = "com.pipwick.inappbrowser.data.DisplayOptions";
  static constexpr const char* ASSET_PREFIX = "file:///android_asset/";

  static void Install();
  static void Uninstall();

  /// How the web answers an address: an HTTP status, or a loading error text (not empty: the load fails).
  struct Page {
    int status = 200;
    std::string error;
  };
  static void SetPage(const std::string& url, Page page);

  /// The page calls back into the app with a text (reported as onBrowserJSCallback).
  static void PageCallsBack(const std::string& text);

  struct Observed {
    bool opened = false;
    std::string url;  // the address shown, "about:blank" for HTML text
    bool navigationEnabled = false;
    bool inputHtmlTagsEnabled = false;
    int delegatesSet = 0;
    int cacheClears = 0;
    std::vector<std::string> calls;       // "openURL <url>", "loadHTML", "closeBrowser", ...
    std::vector<std::string> jsCommands;  // executeJS arguments, in order
  };
  static Observed Seen();

  /// Blocks until the library's thread has reported everything so far.
  static void WaitIdle();
};

}  // namespace platform
