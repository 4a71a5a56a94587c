#include "foundation/privacy_policy/privacy_policy_controller.h"

#include "engine/device.h"
#include "engine/services.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/selectable.h"
#include "foundation/foundation_components.h"
#include "foundation/iab/pip_in_app_browser.h"
#include "foundation/privacy_policy/handle_privacy_policy.h"
#include "foundation/privacy_policy/open_url.h"
#include "foundation/privacy_policy/pipwick_links.h"
#include "foundation/privacy_policy/privacy_policy_popup_controller.h"
#include "foundation/sdk_services.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"

namespace Pipwick {
namespace {

using IABrowser::PipInAppBrowser;
using platform::SimulatedBrowserLibrary;

const std::string OFFLINE_URL = "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html";

// An animation that plays for three frames.
class ThreeFrameAnimation : public engine::Component, public IPopupAnimation {
 public:
  void Play() override { frames = 3; }
  bool isPlaying() const override { return frames > 0; }
  void Update() override {
    // The count goes down once per Update, so after Play sets 3 the animation reads as playing
    // until the third update brings it to 0.
    if (frames > 0) --frames;
  }
  int frames = 0;
};

// The games hub, open or closed.
class Hub : public IGamesHub {
 public:
  explicit Hub(bool open) : open(open) {}
  bool SubscriptionSceneOpened() const override { return open; }
  bool RewardedAdsOff() const override { return false; }
  bool open;
};

// The app configuration's account and policy link.
class Config : public IAppConfigInfo {
 public:
  int State() const override { return 1; }
  std::string ProductionAppId() const override { return ""; }
  std::string PrivacyPolicyLink() const override { return link; }
  int Account() const override { return account; }
  int account = 0;
  std::string link;
};

class ClickSound : public IButtonSound {
 public:
  void PlayButtonClick() override { ++clicks; }
  int clicks = 0;
};

class PrivacyPolicyTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterFoundationComponents();
    engine::ComponentRegistry::Register<ThreeFrameAnimation>("ThreeFrameAnimation");
  }
  // The reachability is a simulated fact of the device, so it has to be set before the click or
  // Show that reads it.
  static void SetOnline(bool online) {
    engine::Application::Facts().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }
  // Lets the browser report, and the reports reach the main thread, until nothing more happens.
  void Settle() {
    // Handling a report can start new browser work, as when a load error opens the offline page,
    // so waiting and stepping are repeated. The wait comes first, so that the step has the
    // finished reports to deliver.
    for (int i = 0; i < 4; ++i) {
      SimulatedBrowserLibrary::WaitIdle();
      Step();
    }
  }
  // Counts the recorded calls that match "openURL " plus the exact address, so a test can tell one
  // open from two, which the last seen address alone would not show.
  static int Opens(const std::string& url) {
    auto calls = SimulatedBrowserLibrary::Seen().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), "openURL " + url));
  }
};

TEST_F(PrivacyPolicyTest, OnlineThePolicyOpensWithNavigationOff) {
  const std::string policy = PipwickLinks::Get().privacy_policy_pipwick;
  ASSERT_FALSE(policy.empty());
  PrivacyPolicyController::Show();
  EXPECT_TRUE(PrivacyPolicyController::IsShowing());
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, policy);
  EXPECT_FALSE(SimulatedBrowserLibrary::Seen().navigationEnabled);
  // The checks above hold as soon as Show returns; those below need the page's loaded report to
  // have reached the main thread.
  Settle();
  auto& browser = PipInAppBrowser::instance();
  EXPECT_TRUE(browser.BrowserFinishedLoadingEvent.Empty()) << "the loaded policy unregisters the loading handlers";
  EXPECT_TRUE(browser.BrowserFinishedLoadingWithErrorEvent.Empty());
  auto calls = SimulatedBrowserLibrary::Seen().calls;
  // The display options are the last thing sent after loading, and navigation must still be off
  // once they are applied.
  EXPECT_EQ(calls.back(), "setDisplayOptions");
  EXPECT_FALSE(SimulatedBrowserLibrary::Seen().navigationEnabled);

  PrivacyPolicyController::Show();
  EXPECT_EQ(Opens(policy), 1) << "showing: a second Show does nothing";
  browser.CloseBrowser();
  // The flow learns of the closing from the browser's closed event, so IsShowing is checked after
  // that report has been delivered.
  Settle();
  EXPECT_FALSE(PrivacyPolicyController::IsShowing());
  EXPECT_TRUE(browser.BrowserClosedEvent.Empty());
  PrivacyPolicyController::Show();
  EXPECT_EQ(Opens(policy), 2) << "closed: it opens again";
}

TEST_F(PrivacyPolicyTest, OfflineTheOfflinePageOpensWithNavigationOn) {
  SetOnline(false);
  PrivacyPolicyController::Show();
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, OFFLINE_URL);
  EXPECT_TRUE(SimulatedBrowserLibrary::Seen().navigationEnabled);
  Settle();
  auto& browser = PipInAppBrowser::instance();
  // The counts are exactly 1: the offline page keeps its handlers, where the loaded online policy
  // drops both, and none is registered twice.
  EXPECT_EQ(browser.BrowserFinishedLoadingEvent.Count(), 1u) << "the offline page keeps the loading handlers";
  EXPECT_EQ(browser.BrowserFinishedLoadingWithErrorEvent.Count(), 1u);
  EXPECT_TRUE(SimulatedBrowserLibrary::Seen().navigationEnabled);
}

// The reachability is left alone here, so the switch to the offline page comes from the load error
// of the policy page itself. The flow then goes on with the offline page as its browser, and ends
// when that page closes.
TEST_F(PrivacyPolicyTest, ALostConnectionSwitchesToTheOfflinePageAndTheFlowEndsWhenItCloses) {
  const std::string policy = PipwickLinks::Get().privacy_policy_pipwick;
  for (const char* error : {"net::ERR_INTERNET_DISCONNECTED", "net::ERR_NAME_NOT_RESOLVED",
                            "net::ERR_CONNECTION_TIMED_OUT", "net::ERR_CONNECTION_ABORTED"}) {
    // A fresh process for each error keeps the rounds apart: the check for exactly 1 open of the
    // offline page would fail if the opens of earlier rounds added up.
    RestartProcess();
    SimulatedBrowserLibrary::SetPage(policy, {.status = 200, .error = error});
    PrivacyPolicyController::Show();
    Settle();
    auto seen = SimulatedBrowserLibrary::Seen();
    EXPECT_EQ(seen.url, OFFLINE_URL) << error;
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.navigationEnabled);
    EXPECT_TRUE(PrivacyPolicyController::IsShowing()) << "the offline page belongs to the flow";
    // The flow is still showing, now with the offline page, so this Show must be ignored just as
    // it is over the online policy.
    PrivacyPolicyController::Show();
    EXPECT_EQ(Opens(OFFLINE_URL), 1) << "no second browser over the offline page";
    PipInAppBrowser::instance().CloseBrowser();
    Settle();
    EXPECT_FALSE(PrivacyPolicyController::IsShowing()) << "closing the offline page ends the flow";
    EXPECT_TRUE(PipInAppBrowser::instance().BrowserClosedEvent.Empty());
  }
}

TEST_F(PrivacyPolicyTest, OtherLoadingErrorsChangeNothing) {
  const std::string policy = PipwickLinks::Get().privacy_policy_pipwick;
  // The status is 200 here as in the lost-connection cases, so the error text alone makes the
  // difference: a certificate error leaves the policy page in place.
  SimulatedBrowserLibrary::SetPage(policy, {.status = 200, .error = "net::ERR_CERT_INVALID"});
  PrivacyPolicyController::Show();
  Settle();
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, policy);
  EXPECT_EQ(Opens(OFFLINE_URL), 0);
}

TEST_F(PrivacyPolicyTest, NothingOpensWhileTheHubIsOpen) {
  // An open hub must stop Show before it marks the flow as showing or touches the browser, so both
  // are checked.
  engine::Services::Provide<IGamesHub>(std::make_shared<Hub>(true));
  PrivacyPolicyController::Show();
  EXPECT_FALSE(PrivacyPolicyController::IsShowing());
  EXPECT_FALSE(SimulatedBrowserLibrary::Seen().opened);
}

TEST_F(PrivacyPolicyTest, WithoutTheServicesItNeedsTheFlowRunsOnItsDefaultsAndSaysSo) {
  // No hub is built into this process; the configuration's service is taken away as well.
  IAppConfigInfo* config = engine::Services::Get<IAppConfigInfo>("PrivacyPolicyTest");
  ASSERT_NE(config, nullptr) << "the configuration registers its service";
  // The service has to be withdrawn before Show, which looks up the hub and the configuration.
  // Each of the two missing services must leave its own log line, naming the method that asked for
  // it.
  engine::Services::Withdraw(config);
  PrivacyPolicyController::Show();
  EXPECT_TRUE(PrivacyPolicyController::IsShowing()) << "a missing hub reads as closed";
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, PipwickLinks::Get().privacy_policy_pipwick)
      << "a missing configuration: the maker's own policy";
  EXPECT_TRUE(LogContains("PrivacyPolicyController::Show: the service GamesHub is not there; the default answers"));
  EXPECT_TRUE(LogContains(
      "PrivacyPolicyController::GetPrivacyPolicyURL: the service AppConfig is not there; the default answers"));
}

// The flow still counts as showing when the second Show comes, because the closed event is
// undelivered. Show must therefore go by whether the browser is really open; otherwise the call
// would be ignored and the count would stay at 1 instead of 2.
TEST_F(PrivacyPolicyTest, AFlowWhoseBrowserClosedUnheardStartsAgain) {
  PrivacyPolicyController::Show();
  PipInAppBrowser::instance().CloseBrowser();  // its closed event has not arrived yet
  PrivacyPolicyController::Show();
  EXPECT_EQ(Opens(PipwickLinks::Get().privacy_policy_pipwick), 2);
  EXPECT_TRUE(PipInAppBrowser::instance().IsInAppBrowserOpened());
}

TEST_F(PrivacyPolicyTest, ThePolicyAddress) {
  const PipwickLinks& links = PipwickLinks::Get();
  auto config = std::make_shared<Config>();
  engine::Services::Provide<IAppConfigInfo>(config);
  struct Case {
    int account;
    std::string url;
  };
  // Accounts 0 to 3 have a link of their own; 9 stands for an unknown account and falls back to
  // the link of account 0.
  for (const Case& c : {Case{0, links.privacy_policy_pipwick}, Case{1, links.privacy_policy_teeny_tot},
                        Case{2, links.privacy_policy_toyforge}, Case{3, links.privacy_policy_honeyless},
                        Case{9, links.privacy_policy_pipwick}}) {
    // The registered object itself is changed, so the next call must read the account afresh and
    // not keep an earlier answer.
    config->account = c.account;
    EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), c.url) << c.account;
    // Two empty strings would also compare equal, so this makes sure that the links are really
    // there.
    EXPECT_FALSE(c.url.empty());
  }
  // The account is still 9 at this point, so a link set in the configuration wins over the choice
  // by account.
  config->link = "https://config.example/policy";
  EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), "https://config.example/policy");
}

TEST_F(PrivacyPolicyTest, ThePolicyButtonClicksAndShows) {
  auto sound = std::make_shared<ClickSound>();
  engine::Services::Provide<IButtonSound>(sound);
  const int& clicks = sound->clicks;
  auto* object = engine::GameObject::Create("PolicyButton");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<HandlePrivacyPolicy>();
  // One frame passes before the press, so that the newly added components have started.
  Step();
  button->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(PrivacyPolicyController::IsShowing());
}

class StoreButtonTest : public PrivacyPolicyTest {
 protected:
  // Loads a scene with the store button and the SdkParent object under which the popup is
  // expected. An empty argument leaves "customUrl" out of the component altogether, so the button
  // uses its default store link. The argument is put into the JSON as it is and must not contain
  // quotes or backslashes.
  OpenURL* Button(const std::string& custom = "") {
    std::string values = custom.empty() ? "" : R"(, "customUrl": ")" + custom + "\"";
    LoadScene(R"({"objects": [
      {"name": "SdkParent", "children": [{"name": "Pipwick"}]},
      {"name": "StoreButton", "components": [{"type": "OpenURL")" + values + "}]}]}");
    return engine::GameObject::Find("StoreButton")->GetComponent<OpenURL>();
  }
  // The callbacks are attached in the popup controller's Start, so a test must Step once after
  // opening the popup; before that, or when the object is gone, this gives null.
  static PrivacyPolicyCallbacks* Part(const char* name) {
    auto* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<PrivacyPolicyCallbacks>() : nullptr;
  }
};

TEST_F(StoreButtonTest, OnlineTheStorePageOpens) {
  engine::PointerEventData click;
  // The two clicks go through different overloads, one with event data and one without, and both
  // must open the link.
  Button()->OnPointerClick(click);
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, PipwickLinks::Get().store_android);
  Button("https://store.example/app")->OnPointerClick();
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, "https://store.example/app");
}

TEST_F(StoreButtonTest, OfflineThePopupsTryAgainRetriesTheStoreLink) {
  SetOnline(false);
  OpenURL* button = Button("https://store.example/app");
  button->OnPointerClick();
  auto* popup = engine::GameObject::Find("PrivacyPolicyPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform()->parent(), engine::GameObject::Find("SdkParent")->transform());
  EXPECT_FALSE(SimulatedBrowserLibrary::Seen().opened);
  // Runs the popup's Start, which attaches the callbacks that the clicks below need.
  Step();
  ASSERT_NE(Part("PrivacyPolicyPopupBtnTryAgain"), nullptr);

  engine::PointerEventData click;
  Part("PrivacyPolicyPopupMain")->OnPointerClick(click);
  // Destroy is deferred, so without this frame a panel that wrongly closed the popup would still
  // be found and the check would pass.
  Step();
  EXPECT_NE(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr) << "the panel swallows the click";

  // The connection returns before the retry, since the retried click checks it again and would
  // otherwise not open the store.
  SetOnline(true);
  Part("PrivacyPolicyPopupBtnTryAgain")->OnPointerClick();
  // The retry runs before the popup is destroyed, and this frame lets the destruction take effect.
  Step();
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, "https://store.example/app") << "the store link, not the policy";
  EXPECT_FALSE(PrivacyPolicyController::IsShowing());
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr);
}

TEST_F(StoreButtonTest, TheCloseButtonWaitsForItsAnimationAndTheBackgroundClosesAtOnce) {
  SetOnline(false);
  Button()->OnPointerClick();
  Step();
  auto* close = engine::GameObject::Find("PrivacyPolicyPopupBtnClose");
  close->AddComponent<ThreeFrameAnimation>();
  // Start and PlayAnimation look for an animation just when anim is null, so setting it here makes
  // the button use this one whatever was found before.
  Part("PrivacyPolicyPopupBtnClose")->anim = close->GetComponent<ThreeFrameAnimation>();
  Part("PrivacyPolicyPopupBtnClose")->OnPointerClick();
  // Two updates take the count from 3 to 1, so the animation is still playing and the popup must
  // be there.
  Step(2);
  EXPECT_NE(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr) << "still playing";
  // These frames cover the last count down to 0, the poll that notices the end and the deferred
  // destruction.
  Step(3);
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr);

  Button()->OnPointerClick();
  Step();
  // There is no Step between this click and the check: the background destroys the popup
  // immediately, and a deferred Destroy would fail here.
  Part("PrivacyPolicyPopupBackground")->OnPointerClick();
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr) << "at once";
}

TEST_F(StoreButtonTest, ASecondTapWhileThePopupIsUpOpensNoSecondOne) {
  SetOnline(false);
  OpenURL* button = Button();
  button->OnPointerClick();
  // This second click comes before the popup has had a frame, and the third one after its Start,
  // so the guard must hold in both states.
  button->OnPointerClick();
  Step();
  button->OnPointerClick();
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<PrivacyPolicyPopupController>().size(), 1u);
  EXPECT_TRUE(LogContains("OpenURL::OnPointerClick: the offline popup is already up"));

  Part("PrivacyPolicyPopupBackground")->OnPointerClick();
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr) << "the one popup closes";
  // The guard must follow the popup's real presence: once it has closed, a click has to open a new
  // one.
  button->OnPointerClick();
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<PrivacyPolicyPopupController>().size(), 1u) << "a later tap opens it again";
  Part("PrivacyPolicyPopupBackground")->OnPointerClick();
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPopup"), nullptr);
}

TEST_F(StoreButtonTest, APopupOpenedWithoutARetryActionStartsThePolicy) {
  SetOnline(false);
  // The popup is created straight from its template with no retry_action, so Start fills in the
  // policy flow. The device is still offline at the retry, which is why the flow shows the offline
  // page.
  auto* popup = engine::Content::Instantiate(engine::Prefab::Load(OpenURL::POPUP_TEMPLATE));
  ASSERT_NE(popup, nullptr);
  Step();
  Part("PrivacyPolicyPopupBtnTryAgain")->OnPointerClick();
  Step();
  EXPECT_TRUE(PrivacyPolicyController::IsShowing());
  EXPECT_EQ(SimulatedBrowserLibrary::Seen().url, OFFLINE_URL);
}

}  // namespace
}  // namespace Pipwick
