/*
 * Plays the Java side of an in-app browser for the simulated device. A static call on the bridge
 * class runs on the caller's thread, checks its arguments, updates one shared record under a mutex
 * and queues the resulting listener events on a worker. Load settles the outcome of a page while
 * the call is still running, so only the reporting is asynchronous. Install has to run before the
 * app uses the bridge, and WaitIdle before a test checks what the listener received.
 */
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/android/java_interop.h"
#include "platform/serial_worker.h"

namespace platform {
namespace {

using android::Arg;
using android::JavaArgs;
using android::JavaException;
using android::JavaValue;

// The mutex guards delegate, pages and seen. It is not recursive, so a holder must release it
// before calling ReadOptions, Load or anything else that locks.
struct Library {
  std::mutex mutex;
  std::shared_ptr<android::AndroidJavaProxy> delegate;
  std::map<std::string, SimulatedBrowserLibrary::Page> pages;
  SimulatedBrowserLibrary::Observed seen;
  SerialWorker worker;
};

Library& Lib() {
  // Never destroyed: its worker's jobs reach other statics. A process-state reset waits for the worker
  // and empties it.
  static auto* lib = new Library();
  return *lib;
}

engine::ProcessState::Registrar reset("platform::SimulatedBrowserLibrary", [] {
  // Wait before locking: queued jobs take the same mutex, so waiting while holding it would
  // deadlock.
  Lib().worker.WaitIdle();
  std::lock_guard lock(Lib().mutex);
  Lib().delegate = nullptr;
  Lib().pages.clear();
  Lib().seen = {};
}, 100);

// Reports one event to the delegate, on the library's thread.
void Report(const std::string& method, JavaArgs args) {
  Lib().worker.Post([method, args = std::move(args)] {
    // The delegate is looked up when the job runs, so queued events go to whichever one is set by
    // then, or are dropped if it is null. The copy lets Invoke run unlocked, so a listener can
    // call back into the bridge without deadlock.
    std::shared_ptr<android::AndroidJavaProxy> delegate;
    {
      std::lock_guard lock(Lib().mutex);
      delegate = Lib().delegate;
    }
    if (delegate) delegate->Invoke(method, args);
  });
}

// The packaged page for an asset address, or empty when the path leaves the asset folder.
std::string AssetPath(const std::string& url) {
  std::string relative = url.substr(std::string(SimulatedBrowserLibrary::ASSET_PREFIX).size());
  if (relative.empty() || relative.find("..") != std::string::npos || relative.find('\\') != std::string::npos)
    return {};
  return engine::Content::Root() + "/android_asset/" + relative;
}

void Load(const std::string& url, bool online) {
  Report("onBrowserStartedLoading", {url});
  // Packaged pages are handled before the connection check, so they load offline too.
  if (url.rfind(SimulatedBrowserLibrary::ASSET_PREFIX, 0) == 0) {
    std::string path = AssetPath(url);
    if (path.empty() || !engine::Files::Exists(path)) {
      Report("onBrowserFinishedLoadingWithError", {url, std::string("net::ERR_FILE_NOT_FOUND")});
    } else {
      Report("onBrowserFinishedLoading", {url});
    }
    return;
  }
  if (!online) {
    Report("onBrowserFinishedLoadingWithError", {url, std::string("net::ERR_INTERNET_DISCONNECTED")});
    return;
  }
  // An address without a registered page keeps the defaults, status 200 and no error, and loads
  // normally.
  SimulatedBrowserLibrary::Page page;
  {
    std::lock_guard lock(Lib().mutex);
    if (auto it = Lib().pages.find(url); it != Lib().pages.end()) page = it->second;
  }
  // An error wins over the status: with both 404 and an error text set, no HTTP response is
  // reported.
  if (!page.error.empty()) {
    Report("onBrowserFinishedLoadingWithError", {url, page.error});
    return;
  }
  // A 404 reports the response and then still finishes loading; 399 reports only the finish.
  if (page.status >= 400) Report("onBrowserHttpResponse", {url, std::to_string(page.status)});
  Report("onBrowserFinishedLoading", {url});
}

void ReadOptions(const JavaArgs& args, size_t index, const std::string& method) {
  auto options = Arg<android::AndroidJavaObject>(args, index, method);
  if (!options || options.className() != SimulatedBrowserLibrary::OPTIONS_CLASS)
    throw JavaException("java.lang.IllegalArgumentException", method + ": not a display options object");
  bool navigation = options.Get<bool>("navigation_enabled");
  bool tags = options.Get<bool>("input_html_tags_enabled");
  std::lock_guard lock(Lib().mutex);
  Lib().seen.navigationEnabled = navigation;
  Lib().seen.inputHtmlTagsEnabled = tags;
}

class BridgeClass : public android::JavaClass {
 public:
  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    // Arguments are checked before a call is recorded, so a rejected call leaves no entry in
    // seen.calls.
    if (method == "setDelegate") {
      auto proxy = Arg<std::shared_ptr<android::AndroidJavaProxy>>(args, 0, method);
      // A null proxy is accepted: it removes the delegate and still counts in delegatesSet.
      if (proxy && proxy->javaInterface() != SimulatedBrowserLibrary::LISTENER_INTERFACE)
        throw JavaException("java.lang.IllegalArgumentException", "setDelegate: proxy of another interface");
      std::lock_guard lock(Lib().mutex);
      Lib().delegate = proxy;
      Lib().seen.delegatesSet++;
      Lib().seen.calls.push_back(method);
      return {};
    }
    if (method == "openURL" || method == "loadHTML") {
      std::string text = Arg<std::string>(args, 0, method);
      ReadOptions(args, 1, method);
      bool online = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
      std::string url = method == "openURL" ? text : "about:blank";
      {
        std::lock_guard lock(Lib().mutex);
        // The view counts as open even when the load then fails.
        Lib().seen.opened = true;
        Lib().seen.url = url;
        Lib().seen.calls.push_back(method == "openURL" ? "openURL " + text : "loadHTML");
      }
      if (method == "openURL") {
        Load(url, online);
      } else {
        Report("onBrowserStartedLoading", {url});
        Report("onBrowserFinishedLoading", {url});
      }
      return {};
    }
    if (method == "closeBrowser") {
      bool wasOpen;
      {
        std::lock_guard lock(Lib().mutex);
        // The old state is taken in the same locked step that clears it, so of two closes in a row
        // just the first reports onBrowserClosed.
        wasOpen = Lib().seen.opened;
        Lib().seen.opened = false;
        Lib().seen.url.clear();
        Lib().seen.calls.push_back(method);
      }
      if (wasOpen) Report("onBrowserClosed", {});
      return {};
    }
    if (method == "executeJS") {
      std::string js = Arg<std::string>(args, 0, method);
      std::lock_guard lock(Lib().mutex);
      Lib().seen.jsCommands.push_back(js);
      Lib().seen.calls.push_back(method);
      return {};
    }
    if (method == "clearCache") {
      std::lock_guard lock(Lib().mutex);
      Lib().seen.cacheClears++;
      Lib().seen.calls.push_back(method);
      return {};
    }
    if (method == "setDisplayOptions") {
      ReadOptions(args, 0, method);
      std::lock_guard lock(Lib().mutex);
      Lib().seen.calls.push_back(method);
      return {};
    }
    if (method == "isInAppBrowserOpened") {
      std::lock_guard lock(Lib().mutex);
      return Lib().seen.opened;
    }
    android::ThrowNoSuchMethod(SimulatedBrowserLibrary::BRIDGE_CLASS, method);
  }
};

}  // namespace

void SimulatedBrowserLibrary::Install() {
  android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
  android::JavaRuntime::RegisterDataClass(OPTIONS_CLASS,
                                          {{"navigation_enabled", false}, {"input_html_tags_enabled", false}});
}

void SimulatedBrowserLibrary::Uninstall() {
  // Only the registrations go; the delegate, pages and record stay until a process-state reset.
  android::JavaRuntime::UnregisterClass(BRIDGE_CLASS);
  android::JavaRuntime::UnregisterClass(OPTIONS_CLASS);
}

void SimulatedBrowserLibrary::SetPage(const std::string& url, Page page) {
  std::lock_guard lock(Lib().mutex);
  Lib().pages[url] = std::move(page);
}

void SimulatedBrowserLibrary::PageCallsBack(const std::string& text) { Report("onBrowserJSCallback", {text}); }

SimulatedBrowserLibrary::Observed SimulatedBrowserLibrary::Seen() {
  std::lock_guard lock(Lib().mutex);
  return Lib().seen;
}

void SimulatedBrowserLibrary::WaitIdle() { Lib().worker.WaitIdle(); }

}  // namespace platform
