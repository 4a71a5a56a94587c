/*
 * Carries browser operations to a Java bridge class as static calls, and carries the Java
 * listener's calls back to a C++ listener. The constructor settles once whether the bridge can be
 * used; from then on each operation runs through Guarded, which turns a Java exception into a log
 * line. Reports take the other way, through the proxy, which picks the listener method by name.
 */
#include "foundation/iab/pip_in_app_browser_android.h"

#include "engine/log.h"

namespace Pipwick::IABrowser {

using platform::android::Arg;
using platform::android::JavaArgs;
using platform::android::JavaException;
using platform::android::JavaValue;

JavaValue PipInAppBrowserAndroid::PipInAppBrowserListenerProxy::Invoke(const std::string& method, const JavaArgs& args) {
  // Locking keeps the listener alive until this call returns, even if its last other owner lets go
  // meanwhile. A report that comes after the listener's end is dropped without a log line.
  auto target = listener.lock();
  if (!target) return {};
  // Arguments are read inside the chosen branch, so onBrowserClosed never touches `args`.
  auto text = [&](size_t i) { return Arg<std::string>(args, i, method); };
  if (method == "onBrowserJSCallback") {
    target->OnBrowserJSCallback(text(0));
  } else if (method == "onBrowserFinishedLoading") {
    target->OnBrowserFinishedLoading(text(0));
  } else if (method == "onBrowserStartedLoading") {
    target->OnBrowserStartedLoading(text(0));
  } else if (method == "onBrowserHttpResponse") {
    target->OnBrowserHttpResponse(text(0), text(1));
  } else if (method == "onBrowserFinishedLoadingWithError") {
    target->OnBrowserFinishedLoadingWithError(text(0), text(1));
  } else if (method == "onBrowserClosed") {
    target->OnBrowserClosed();
  } else {
    // Names are matched exactly, case included; whatever is not matched is left to the base proxy.
    return AndroidJavaProxy::Invoke(method, args);
  }
  return {};
}

PipInAppBrowserAndroid::PipInAppBrowserAndroid(std::weak_ptr<IPipInAppBrowserListener> listener) {
  try {
    bridge_class.emplace(ANDROID_BRIDGE_CLASS);
    bridge_class->CallStatic("setDelegate", std::make_shared<PipInAppBrowserListenerProxy>(std::move(listener)));
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("PipInAppBrowserAndroid: the in-app browser is not available: ") + e.what());
    // This also covers a bridge class that was found but refused the listener: it is dropped, so
    // later operations are skipped instead of opening pages that could not report.
    bridge_class.reset();
  }
}

template <class F>
void PipInAppBrowserAndroid::Guarded(const char* operation, F&& fn) {
  // `fn` may use `bridge_class` without a check of its own because of this line. It runs before
  // Guarded returns, so the callers' captures by reference stay valid.
  if (!bridge_class) return;
  try {
    fn();
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("PipInAppBrowserAndroid::") + operation + " exception: " + e.what());
  }
}

void PipInAppBrowserAndroid::OpenURL(const std::string& url, const DisplayOptions& display_options) {
  Guarded("OpenURL", [&] { bridge_class->CallStatic("openURL", url, display_options.ToAndroidJavaObject()); });
}

void PipInAppBrowserAndroid::OpenLocalFile(const std::string& file_name, const DisplayOptions& display_options) {
  Guarded("OpenLocalFile", [&] {
    bridge_class->CallStatic("openURL", ANDROID_ASSET_PREFIX + file_name, display_options.ToAndroidJavaObject());
  });
}

void PipInAppBrowserAndroid::LoadHTML(const std::string& html, const DisplayOptions& display_options) {
  Guarded("LoadHTML", [&] { bridge_class->CallStatic("loadHTML", html, display_options.ToAndroidJavaObject()); });
}

void PipInAppBrowserAndroid::CloseBrowser() {
  Guarded("CloseBrowser", [&] { bridge_class->CallStatic("closeBrowser"); });
}

void PipInAppBrowserAndroid::ExecuteJS(const std::string& js_command) {
  Guarded("ExecuteJS", [&] { bridge_class->CallStatic("executeJS", js_command); });
}

void PipInAppBrowserAndroid::ClearCache() {
  Guarded("ClearCache", [&] { bridge_class->CallStatic("clearCache"); });
}

void PipInAppBrowserAndroid::SetDisplayOptions(const DisplayOptions& display_options) {
  Guarded("SetDisplayOptions",
          [&] { bridge_class->CallStatic("setDisplayOptions", display_options.ToAndroidJavaObject()); });
}

bool PipInAppBrowserAndroid::IsInAppBrowserOpened() {
  // Stays false when there is no bridge or the Java call throws, since the assignment is then not
  // reached.
  bool opened = false;
  Guarded("IsInAppBrowserOpened", [&] { opened = bridge_class->CallStatic<bool>("isInAppBrowserOpened"); });
  return opened;
}

}  // namespace Pipwick::IABrowser
