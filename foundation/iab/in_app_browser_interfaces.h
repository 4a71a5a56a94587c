/*
 * Sets the two directions of the in-app browser contract: commands go down through one interface,
 * and page events come back through a listener. A do-nothing implementation lets callers issue the
 * same commands where there is no browser. Display options are required on each opening call, so
 * defaults have to be filled in by the caller.
 */
#pragma once

#include <string>

#include "foundation/iab/display_options.h"

namespace Pipwick::IABrowser {

/// A platform's in-app browser, in the order of the native library's operations.
class IPipInAppBrowser {
 public:
  // Virtual, so deleting an implementation through this interface runs its own destructor.
  virtual ~IPipInAppBrowser() = default;
  virtual void OpenURL(const std::string& url, const DisplayOptions& display_options) = 0;
  virtual void OpenLocalFile(const std::string& file_name, const DisplayOptions& display_options) = 0;
  virtual void LoadHTML(const std::string& html, const DisplayOptions& display_options) = 0;
  virtual void CloseBrowser() = 0;
  virtual void ExecuteJS(const std::string& js_command) = 0;
  virtual void ClearCache() = 0;
  virtual void SetDisplayOptions(const DisplayOptions& display_options) = 0;
  virtual bool IsInAppBrowserOpened() = 0;
};

/// What the native browser reports. Called on the browser library's own thread.
class IPipInAppBrowserListener {
 public:
  virtual ~IPipInAppBrowserListener() = default;
  // Arrives off the main thread like the other reports, so an implementation has to hand over to
  // the main thread before touching state owned there.
  virtual void OnBrowserJSCallback(const std::string& callback) = 0;
  virtual void OnBrowserFinishedLoading(const std::string& url) = 0;
  virtual void OnBrowserStartedLoading(const std::string& url) = 0;
  virtual void OnBrowserHttpResponse(const std::string& url, const std::string& status_code) = 0;
  virtual void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) = 0;
  virtual void OnBrowserClosed() = 0;
};

/// Where no native browser exists: every operation does nothing.
class PipInAppBrowserDummy : public IPipInAppBrowser {
 public:
  void OpenURL(const std::string&, const DisplayOptions&) override {}
  void OpenLocalFile(const std::string&, const DisplayOptions&) override {}
  void LoadHTML(const std::string&, const DisplayOptions&) override {}
  void CloseBrowser() override {}
  void ExecuteJS(const std::string&) override {}
  void ClearCache() override {}
  void SetDisplayOptions(const DisplayOptions&) override {}
  // Stays false even after OpenURL, so code that waits for the browser to open would wait forever
  // here.
  bool IsInAppBrowserOpened() override { return false; }
};

}  // namespace Pipwick::IABrowser
