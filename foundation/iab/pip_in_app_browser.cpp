/*
 * Puts one shared facade in front of the Android browser: commands are forwarded directly, while
 * the browser's reports are turned into events on the main thread. The facade is created on first
 * use and handed to the browser as a weak listener, so the browser does not keep it alive. Each
 * report is copied into a posted task, which checks that the facade still exists before it raises
 * the event.
 */
#include "foundation/iab/pip_in_app_browser.h"

#include "engine/process_state.h"
#include "engine/tasks.h"
#include "foundation/iab/pip_in_app_browser_android.h"

namespace Pipwick::IABrowser {
namespace {

std::shared_ptr<PipInAppBrowser>& Instance() {
  static std::shared_ptr<PipInAppBrowser> instance;
  return instance;
}

engine::ProcessState::Registrar reset("Pipwick::PipInAppBrowser", [] { Instance().reset(); }, 100);

// Raises `raise` on the main thread, on a later frame, unless the facade is gone by then.
void OnMain(const std::weak_ptr<int>& life, std::function<void()> raise) {
  // The weak reference is captured by value, so a waiting task doesn't prolong the facade's life.
  engine::MainThread::Post([life, raise = std::move(raise)] {
    // Tested when the task runs, not when it is posted, because the facade may be reset in between
    // and the captured this would then dangle.
    if (!life.expired()) raise();
  });
}

}  // namespace

PipInAppBrowser& PipInAppBrowser::instance() {
  if (!Instance()) {
    auto facade = std::make_shared<PipInAppBrowser>();
    // Stored before Init, so a call to instance() made during Init would get this object and not
    // build a second one.
    Instance() = facade;
    facade->Init(facade);
  }
  return *Instance();
}

void PipInAppBrowser::Init(const std::shared_ptr<PipInAppBrowser>& self) {
  // The weak pointer needs an owning shared_ptr, which doesn't exist yet inside the constructor;
  // that is why this is a separate step. The forwarding methods need browser to be set here first.
  browser = std::make_unique<PipInAppBrowserAndroid>(std::weak_ptr<IPipInAppBrowserListener>(self));
}

void PipInAppBrowser::OpenURL(const std::string& url, std::optional<DisplayOptions> display_options) {
  // An omitted argument becomes the default options, with both flags off.
  browser->OpenURL(url, display_options.value_or(DisplayOptions::GetDefaultOptions()));
}
void PipInAppBrowser::OpenLocalFile(const std::string& file_name, std::optional<DisplayOptions> display_options) {
  browser->OpenLocalFile(file_name, display_options.value_or(DisplayOptions::GetDefaultOptions()));
}
void PipInAppBrowser::LoadHTML(const std::string& html, std::optional<DisplayOptions> display_options) {
  browser->LoadHTML(html, display_options.value_or(DisplayOptions::GetDefaultOptions()));
}
void PipInAppBrowser::CloseBrowser() { browser->CloseBrowser(); }
void PipInAppBrowser::ExecuteJS(const std::string& js_command) { browser->ExecuteJS(js_command); }
void PipInAppBrowser::ClearCache() { browser->ClearCache(); }
void PipInAppBrowser::SetDisplayOptions(const DisplayOptions& display_options) {
  browser->SetDisplayOptions(display_options);
}
bool PipInAppBrowser::IsInAppBrowserOpened() { return browser->IsInAppBrowserOpened(); }

void PipInAppBrowser::OnBrowserJSCallback(const std::string& callback) {
  // The text is captured by value, because the reference may no longer be valid once the browser's
  // thread returns from this call.
  OnMain(life_, [this, callback] {
    // Subscribers are looked up at delivery, so one added after the report but before this task
    // runs still receives it.
    if (!BrowserJSCallbackEvent.Empty()) BrowserJSCallbackEvent.Invoke(callback);
  });
}
void PipInAppBrowser::OnBrowserFinishedLoading(const std::string& url) {
  OnMain(life_, [this, url] {
    if (!BrowserFinishedLoadingEvent.Empty()) BrowserFinishedLoadingEvent.Invoke(url);
  });
}
void PipInAppBrowser::OnBrowserStartedLoading(const std::string& url) {
  OnMain(life_, [this, url] {
    if (!BrowserStartedLoadingEvent.Empty()) BrowserStartedLoadingEvent.Invoke(url);
  });
}
void PipInAppBrowser::OnBrowserHttpResponse(const std::string& url, const std::string& status_code) {
  OnMain(life_, [this, url, status_code] {
    if (!BrowserHttpResponseEvent.Empty()) BrowserHttpResponseEvent.Invoke(url, status_code);
  });
}
void PipInAppBrowser::OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) {
  OnMain(life_, [this, url, error] {
    if (!BrowserFinishedLoadingWithErrorEvent.Empty()) BrowserFinishedLoadingWithErrorEvent.Invoke(url, error);
  });
}
void PipInAppBrowser::OnBrowserClosed() {
  OnMain(life_, [this] {
    if (!BrowserClosedEvent.Empty()) BrowserClosedEvent.Invoke();
  });
}

}  // namespace Pipwick::IABrowser
