#pragma once

#include <memory>
#include <optional>

#include "foundation/iab/in_app_browser_interfaces.h"
#include "platform/android/java_interop.h"

namespace Pipwick::IABrowser {

/// The in-app browser on Android: static calls of `com.pipwick.inappbrowser.engine.EngineBridge`, with the
/// listener installed once, at construction, through a proxy of the library's listener interface. Without
/// the library every operation does nothing (one error line at construction) and no page is open.
class PipInAppBrowserAndroid : public IPipInAppBrowser {
 public:
  static constexpr const char* ANDROID_BRIDGE_CLASS = "com.pipwick.inappbrowser.engine.EngineBridge";
  static constexpr const char* ANDROID_ASSET_PREFIX = "file:///android_asset/";

  /// Forwards every call of the Java listener interface to `listener`, when it is still alive.
  class PipInAppBrowserListenerProxy : public platform::android::AndroidJavaProxy {
   public:
    static constexpr const char* JAVA_INTERFACE = "com.pipwick.inappbrowser.engine.IPipBrowserEventListener";
    explicit PipInAppBrowserListenerProxy(std::weak_ptr<IPipInAppBrowserListener> listener)
        : AndroidJavaProxy(JAVA_INTERFACE), listener(std::move(listener)) {}
    platform::android::JavaValue Invoke(const std::string& method, const platform::android::JavaArgs& args) override;

   private:
    std::weak_ptr<IPipInAppBrowserListener> listener;
  };

  explicit PipInAppBrowserAndroid(std::weak_ptr<IPipInAppBrowserListener> listener);

  void OpenURL(const std::string& url, const DisplayOptions& display_options) override;
  void OpenLocalFile(const std::string& file_name, const DisplayOptions& display_options) override;
  void LoadHTML(const std::string& html, const DisplayOptions& display_options) override;
  void CloseBrowser() override;
  void ExecuteJS(const std::string& js_command) override;
  void ClearCache() override;
  void SetDisplayOptions(const DisplayOptions& display_options) override;
  bool IsInAppBrowserOpened() override;

 private:
  template <class F>
  void Guarded(const char* operation, F&& fn);
  std::optional<platform::android::AndroidJavaClass> bridge_class;
};

}  // namespace Pipwick::IABrowser
