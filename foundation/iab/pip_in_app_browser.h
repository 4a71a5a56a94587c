#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "foundation/iab/in_app_browser_interfaces.h"

namespace Pipwick::IABrowser {

/// The in-app browser facade that every caller uses: opens addresses, packaged pages and HTML text in the
/// native browser view over the game, and reports what the page does through its events.
///
/// The native library reports on a thread of its own; the facade moves every report to the main thread and
/// raises its event there, on a later frame, so handlers may use the engine freely. An event without
/// callbacks does nothing.
class PipInAppBrowser : public IPipInAppBrowserListener {
 public:
  /// The facade, made on first use with the platform's browser (the listener is installed once).
  static PipInAppBrowser& instance();

  void OpenURL(const std::string& url, std::optional<DisplayOptions> display_options = std::nullopt);
  /// A packaged page by its path under the application's assets ("file:///android_asset/").
  void OpenLocalFile(const std::string& file_name, std::optional<DisplayOptions> display_options = std::nullopt);
  void LoadHTML(const std::string& html, std::optional<DisplayOptions> display_options = std::nullopt);
  void CloseBrowser();
  void ExecuteJS(const std::string& js_command);
  void ClearCache();
  void SetDisplayOptions(const DisplayOptions& display_options);
  bool IsInAppBrowserOpened();

  engine::Event<const std::string&> BrowserStartedLoadingEvent;                       // url
  engine::Event<const std::string&> BrowserFinishedLoadingEvent;                      // url
  engine::Event<const std::string&, const std::string&> BrowserHttpResponseEvent;     // url, status code
  engine::Event<const std::string&, const std::string&> BrowserFinishedLoadingWithErrorEvent;  // url, error
  engine::Event<const std::string&> BrowserJSCallbackEvent;                           // callback text
  engine::Event<> BrowserClosedEvent;

  // Listener side: called by the platform browser from any thread.
  void OnBrowserJSCallback(const std::string& callback) override;
  void OnBrowserFinishedLoading(const std::string& url) override;
  void OnBrowserStartedLoading(const std::string& url) override;
  void OnBrowserHttpResponse(const std::string& url, const std::string& status_code) override;
  void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) override;
  void OnBrowserClosed() override;

 private:
  void Init(const std::shared_ptr<PipInAppBrowser>& self);
  std::unique_ptr<IPipInAppBrowser> browser;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Pipwick::IABrowser
