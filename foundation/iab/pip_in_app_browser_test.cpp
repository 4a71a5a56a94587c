/*
 * Drives the facade against a simulated browser library and checks both ends: what the library was
 * asked to do, and which events came back. Operations can be checked right after the call. Events
 * need two steps, first waiting until the library is idle and then stepping the engine by a frame,
 * because reports wait for the main thread.
 */
#include "foundation/iab/pip_in_app_browser.h"

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"

namespace Pipwick::IABrowser {
namespace {

using platform::SimulatedBrowserLibrary;

class InAppBrowserTest : public engine::testing::EngineFixture {
 protected:
  // Records every event with whether it was raised on the main thread.
  void Listen() {
    auto& b = PipInAppBrowser::instance();
    // Each handler below keeps its own copy of `note`, but all of them write to this one fixture,
    // so the events land in a single list in the order they are raised. `allOnMain` never returns
    // to true, so one event on another thread is enough to fail the check.
    auto note = [this](std::string text) {
      events.push_back(std::move(text));
      allOnMain = allOnMain && engine::MainThread::IsMainThread();
    };
    b.BrowserStartedLoadingEvent.Add([note](const std::string& url) { note("started " + url); });
    b.BrowserFinishedLoadingEvent.Add([note](const std::string& url) { note("finished " + url); });
    b.BrowserHttpResponseEvent.Add([note](const std::string& url, const std::string& code) { note("http " + code + " " + url); });
    b.BrowserFinishedLoadingWithErrorEvent.Add([note](const std::string& url, const std::string& e) { note("error " + e + " " + url); });
    b.BrowserJSCallbackEvent.Add([note](const std::string& text) { note("js " + text); });
    b.BrowserClosedEvent.Add([note] { note("closed"); });
  }
  // The wait comes first so that the reports are already queued when the frame runs; stepping
  // first could miss some.
  void Settle() {
    SimulatedBrowserLibrary::WaitIdle();
    Step();
  }
  std::vector<std::string> events;
  bool allOnMain = true;
};

TEST_F(InAppBrowserTest, TheFirstUseInstallsTheListenerOnce) {
  PipInAppBrowser& first = PipInAppBrowser::instance();
  EXPECT_EQ(&PipInAppBrowser::instance(), &first);
  // Counted after two calls of instance(), so a second installation would show here.
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().delegatesSet, 1);
}

TEST_F(InAppBrowserTest, OpensWithDefaultOrGivenOptions) {
  auto& b = PipInAppBrowser::instance();
  b.OpenURL("https://example.org/policy");
  // `seen` is a copy of the library's record at this moment and has to be fetched again after each
  // operation.
  auto seen = SimulatedBrowserLibrary::Seen();
  EXPECT_TRUE(seen.opened);
  EXPECT_FALSE(seen.navigationEnabled);
  EXPECT_FALSE(seen.inputHtmlTagsEnabled);
  // Changes the page that is already open; no address is passed.
  b.SetDisplayOptions({.navigation_enabled = true, .input_html_tags_enabled = true});
  seen = SimulatedBrowserLibrary::Seen();
  EXPECT_TRUE(seen.navigationEnabled);
  EXPECT_TRUE(seen.inputHtmlTagsEnabled);
  // One flag differs from the options set above, which shows that the new options replace the old
  // ones and that the two flags are not mixed up.
  b.OpenLocalFile("PrivacyPolicy/PrivacyPolicyNoWifi.html", DisplayOptions{.navigation_enabled = true, .input_html_tags_enabled = false});
  seen = SimulatedBrowserLibrary::Seen();
  EXPECT_EQ(seen.url, "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html");
  EXPECT_TRUE(seen.navigationEnabled);
  EXPECT_FALSE(seen.inputHtmlTagsEnabled);
  EXPECT_TRUE(b.IsInAppBrowserOpened());
}

TEST_F(InAppBrowserTest, EventsAreRaisedOnTheMainThreadOnALaterFrame) {
  Listen();
  auto& b = PipInAppBrowser::instance();
  // The two pages fail in different ways: the one with status 404 still finishes, after an http
  // event, while the one with a network error raises the error event in place of the finished one.
  SimulatedBrowserLibrary::SetPage("https://example.org/missing", {.status = 404, .error = ""});
  SimulatedBrowserLibrary::SetPage("https://example.org/down", {.status = 200, .error = "net::ERR_CONNECTION_TIMED_OUT"});
  b.OpenLocalFile("PrivacyPolicy/PrivacyPolicyNoWifi.html");
  b.OpenLocalFile("PrivacyPolicy/Nothing.html");
  b.OpenURL("https://example.org/missing");
  b.OpenURL("https://example.org/down");
  b.LoadHTML("<p>hi</p>");
  SimulatedBrowserLibrary::PageCallsBack("done");
  // Neither this call nor ClearCache raises an event, so both are checked through the library's
  // record at the end.
  b.ExecuteJS("window.scrollTo(0, 0)");
  b.ClearCache();
  b.CloseBrowser();
  SimulatedBrowserLibrary::WaitIdle();
  // The library has made its reports by now but no frame has run, so an empty list shows that they
  // wait for Step.
  EXPECT_TRUE(events.empty()) << "nothing is raised on the library's thread";
  Step();
  const std::string noWifi = "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html";
  const std::string nothing = "file:///android_asset/PrivacyPolicy/Nothing.html";
  // The events keep the order of the calls, with each page's outcome before the next page's start.
  // HTML text has no address of its own and is reported as about:blank.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "started " + noWifi, "finished " + noWifi, "started " + nothing,
                        "error net::ERR_FILE_NOT_FOUND " + nothing, "started https://example.org/missing",
                        "http 404 https://example.org/missing", "finished https://example.org/missing",
                        "started https://example.org/down",
                        "error net::ERR_CONNECTION_TIMED_OUT https://example.org/down", "started about:blank",
                        "finished about:blank", "js done", "closed"}));
  EXPECT_TRUE(allOnMain);
  EXPECT_FALSE(b.IsInAppBrowserOpened());
  auto seen = SimulatedBrowserLibrary::Seen();
  EXPECT_EQ(seen.jsCommands, std::vector<std::string>{"window.scrollTo(0, 0)"});
  EXPECT_EQ(seen.cacheClears, 1);
}

TEST_F(InAppBrowserTest, OfflineLoadsFailAndCallbacksWithoutListenersDoNothing) {
  auto& b = PipInAppBrowser::instance();
  SimulatedBrowserLibrary::PageCallsBack("nobody listens");
  // Raises the callback while no handler is added yet. The exact list at the end also shows that
  // it is not delivered later to handlers added by Listen.
  Settle();
  Listen();
  // Set before the page is opened; the load still starts and then ends in an error.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  b.OpenURL("https://example.org/policy");
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"started https://example.org/policy",
                                              "error net::ERR_INTERNET_DISCONNECTED https://example.org/policy"}));
}

TEST_F(InAppBrowserTest, WithoutTheLibraryNothingOpens) {
  // Has to come before the first use of the facade, because the bridge is looked up only when the
  // browser is constructed.
  SimulatedBrowserLibrary::Uninstall();
  auto& b = PipInAppBrowser::instance();
  b.OpenURL("https://example.org");
  b.CloseBrowser();
  EXPECT_FALSE(b.IsInAppBrowserOpened());
  EXPECT_TRUE(LogContains("PipInAppBrowserAndroid: the in-app browser is not available"));
  // The dummy browser answers the same way as the Android one does without its library.
  EXPECT_FALSE(PipInAppBrowserDummy().IsInAppBrowserOpened());
}

}  // namespace
}  // namespace Pipwick::IABrowser
