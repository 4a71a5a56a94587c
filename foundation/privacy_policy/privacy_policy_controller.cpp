/*
 * Runs the policy flow as a small state machine driven by browser events. Show marks the flow as
 * showing, registers three handlers and opens either the policy or the offline page. A lost
 * connection while loading swaps in the offline page, a finished policy page ends that watch, and
 * the closed event ends the flow. The flag, the handler ids and the count of closes to ignore are
 * shared by all these steps.
 */
#include "foundation/privacy_policy/privacy_policy_controller.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "foundation/iab/pip_in_app_browser.h"
#include "foundation/privacy_policy/pipwick_links.h"
#include "foundation/sdk_services.h"

namespace Pipwick {
namespace {

using IABrowser::DisplayOptions;
using IABrowser::PipInAppBrowser;

const DisplayOptions options_navigation_enabled{true, false};
const DisplayOptions options_navigation_disabled{false, false};

struct FlowState {
  bool state = false;
  // Ids returned by Add, kept so that the same handlers can be removed later.
  int errorHandler = 0, finishedHandler = 0, closedHandler = 0;
  // Closed events still to come from closing the browser on a lost connection; they do not end the flow.
  int closesForOfflinePage = 0;
};
FlowState& F() {
  static FlowState flow;
  return flow;
}

engine::ProcessState::Registrar reset("Pipwick::PrivacyPolicyController", [] { F() = FlowState{}; }, 100);

bool Online() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

bool IsConnectionLost(const std::string& error) {
  // Other load errors are ignored and leave the browser as it is.
  return error == "net::ERR_INTERNET_DISCONNECTED" || error == "net::ERR_NAME_NOT_RESOLVED" ||
         error == "net::ERR_CONNECTION_TIMED_OUT" || error == "net::ERR_CONNECTION_ABORTED";
}

}  // namespace

bool PrivacyPolicyController::IsShowing() { return F().state; }

void PrivacyPolicyController::Show() {
  auto* hub = engine::Services::Get<IGamesHub>("PrivacyPolicyController::Show");
  if (hub && hub->SubscriptionSceneOpened()) return;
  auto& browser = PipInAppBrowser::instance();
  if (F().state && !browser.IsInAppBrowserOpened()) {
    // The browser closed without the flow hearing of it: start again.
    F().state = false;
    // A close still counted from the old run would swallow the new run's real close and leave the
    // flow showing.
    F().closesForOfflinePage = 0;
  }
  if (F().state) return;
  F().state = true;

  // An earlier run can end with handlers still registered, for example when the offline page is
  // closed; without removal each event would be handled twice.
  browser.BrowserFinishedLoadingWithErrorEvent.Remove(F().errorHandler);
  browser.BrowserFinishedLoadingEvent.Remove(F().finishedHandler);
  browser.BrowserClosedEvent.Remove(F().closedHandler);
  F().errorHandler = browser.BrowserFinishedLoadingWithErrorEvent.Add(OnBrowserFinishedLoadingWithError);
  F().finishedHandler = browser.BrowserFinishedLoadingEvent.Add(OnBrowserFinishedLoading);
  F().closedHandler = browser.BrowserClosedEvent.Add(OnBrowserClosed);

  if (Online()) {
    std::string url = GetPrivacyPolicyURL();
    if (url.empty()) {
      engine::Log::Error("PrivacyPolicyController::Show: there is no privacy policy address");
      // Nothing was opened, so no closed event will come to end the flow; the flag is cleared here
      // to let a later Show try again.
      F().state = false;
      return;
    }
    browser.OpenURL(url);
  } else {
    browser.OpenLocalFile(OFFLINE_PAGE, options_navigation_enabled);
  }
}

std::string PrivacyPolicyController::GetPrivacyPolicyURL() {
  auto* config = engine::Services::Get<IAppConfigInfo>("PrivacyPolicyController::GetPrivacyPolicyURL");
  std::string link = config ? config->PrivacyPolicyLink() : std::string();
  // A configured link wins over the label's built-in address.
  if (!link.empty()) return link;
  const PipwickLinks& links = PipwickLinks::Get();
  // No configuration counts as account 0, which takes the default address.
  switch (config ? config->Account() : 0) {
    case 1:
      return links.privacy_policy_teeny_tot;
    case 2:
      return links.privacy_policy_toyforge;
    case 3:
      return links.privacy_policy_honeyless;
    default:
      return links.privacy_policy_pipwick;
  }
}

void PrivacyPolicyController::OnBrowserFinishedLoadingWithError(const std::string&, const std::string& error) {
  if (!IsConnectionLost(error)) return;
  auto& browser = PipInAppBrowser::instance();
  // Counted before the close, so the count is right even if the closed event arrives during
  // CloseBrowser. Example: the count goes 0 to 1, the event of this close takes it back to 0, and
  // the user's later close of the offline page ends the flow.
  if (browser.IsInAppBrowserOpened()) F().closesForOfflinePage++;
  browser.CloseBrowser();
  browser.OpenLocalFile(OFFLINE_PAGE, options_navigation_enabled);
}

void PrivacyPolicyController::OnBrowserFinishedLoading(const std::string& url) {
  // A local page is not the policy, so the handlers and the navigation setting stay as they are.
  if (url.find("file:///") != std::string::npos) return;
  auto& browser = PipInAppBrowser::instance();
  // Once the policy has loaded, a later connection error no longer replaces it with the offline
  // page.
  browser.BrowserFinishedLoadingWithErrorEvent.Remove(F().errorHandler);
  browser.BrowserFinishedLoadingEvent.Remove(F().finishedHandler);
  browser.SetDisplayOptions(options_navigation_disabled);
}

void PrivacyPolicyController::OnBrowserClosed() {
  if (F().closesForOfflinePage > 0) {
    F().closesForOfflinePage--;
    return;
  }
  // The load handlers may still be registered at this point; the next Show removes them before
  // adding new ones.
  PipInAppBrowser::instance().BrowserClosedEvent.Remove(F().closedHandler);
  F().state = false;
}

}  // namespace Pipwick
