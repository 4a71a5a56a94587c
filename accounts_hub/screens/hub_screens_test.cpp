/*
 * Checks the screens around the hub page one by one: scene names, the age gate, account display,
 * deletion, and outside links. The fixture keeps a small start scene loaded and adds the real
 * screens on top, then calls their click methods directly or sends pointer events. Results arrive
 * in three places: the gate's answers, the analytics event names, and the addresses recorded by
 * the system and in-app browsers. Screen shape, account state and the configuration date are
 * static, so tests and table rows set what they depend on before they open a screen.
 */
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/screens/account_popups.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/screens/url_links.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/top_header_bar.h"
#include "engine/audio/audio.h"
#include "engine/clipboard.h"
#include "engine/device.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "foundation/app_config.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"

namespace Pipwick {
namespace {

using ParentalGateAge::SubscriptionParentalGateScreen;
using SM = SubscriptionManager;

// Collects what the screens report, so a test can compare whole lists and notice an answer or
// event that came twice.
class HubScreensTest : public accounts_hub::testing::HubDataFixture {
 protected:
  void SetUp() override {
    HubDataFixture::SetUp();
    engine::Device::SetScreenSize(2048, 1536);
    // Hub scenes are loaded additively over this one, so a scene remains when the last of them is
    // unloaded.
    LoadScene(R"({"objects": [{"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]}]})", "Start");
    events.Add(SubscriptionFirebaseAnalytics::TrackedEvent(), [this](const std::string& e) { tracked.push_back(e); });
  }
  static bool Loaded(const std::string& scene) { return SM::SceneLoaded(scene); }
  // Returns nothing because the assertion inside needs a void function; a failed load is reported
  // here, but the calling test runs on. The extra step lets the new objects start.
  void Load(const std::string& scene) {
    engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return Loaded(scene); }, 200)) << scene;
    Step();
  }
  /// Opens the gate with a completion that records its answers.
  SubscriptionParentalGateScreen* OpenGate() {
    // The result is null if no gate appears. With a gate already loaded, the caller gets that one
    // back and this completion is never used.
    SubscriptionParentalGateScreen::Open([this](bool passed) { answers.push_back(passed); });
    StepUntil([] { return engine::FindObjectOfType<SubscriptionParentalGateScreen>() != nullptr; }, 200);
    Step();
    return engine::FindObjectOfType<SubscriptionParentalGateScreen>();
  }
  // Turns each character into its digit, '7' - '0' being 7. The fourth digit submits the year at
  // once, so answers can be checked right after this returns.
  static void Enter(SubscriptionParentalGateScreen* gate, const std::string& digits) {
    for (char c : digits) gate->NumberButtonClicked(c - '0');
  }
  // Adds 1 for each matching entry since the history was last cleared.
  static int Heard(const std::string& clip) {
    int n = 0;
    for (auto& s : engine::Audio::History()) n += s.clip == clip;
    return n;
  }
  // Inactive children are searched too. The marker text tells a missing object or label from one
  // that is present but empty.
  static std::string TextOf(const char* object) {
    auto* go = engine::GameObject::Find(object);
    auto* text = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : "<none>";
  }
  engine::Subscriptions events;
  std::vector<std::string> tracked;
  std::vector<bool> answers;
};

// Width and height are compared anew at each call, and a square screen counts as landscape. The
// list of all scenes holds both orientations whatever the current shape, which is what lets a
// screen be found after the device has turned.
TEST_F(HubScreensTest, SceneNamesFollowTheScreenShapeAtEveryCall) {
  struct Case {
    int width, height;
    const char *hub, *gate, *signIn, *games;
  };
  for (const auto& c : std::initializer_list<Case>{
           {2048, 1536, "Subscription_Screen", "Parental_Gate_Screen", "Signin_Screen", "Subscription_Games_Screen"},
           {1536, 2048, "Subscription_Screen_Portrait", "Parental_Gate_Screen_Portrait", "Signin_Screen_Portrait",
            "Subscription_Games_Screen_Portrait"},
           {1000, 1000, "Subscription_Screen", "Parental_Gate_Screen", "Signin_Screen", "Subscription_Games_Screen"}}) {
    engine::Device::SetScreenSize(c.width, c.height);
    EXPECT_EQ(SM::SUBSCRIPTION_SCENE_NAME(), c.hub) << c.width << "x" << c.height;
    EXPECT_EQ(SM::PARENTAL_GATE_SCENE(), c.gate) << c.width << "x" << c.height;
    EXPECT_EQ(SM::SIGN_IN_SCREEN_SCENE(), c.signIn) << c.width << "x" << c.height;
    EXPECT_EQ(SM::SUBSCRIPTION_GAMES_SCENE_NAME(), c.games) << c.width << "x" << c.height;
  }
  EXPECT_EQ(SM::SUBSCRIPTION_SCENES(),
            (std::vector<std::string>{"Subscription_Screen", "Subscription_Screen_Portrait", "Parental_Gate_Screen",
                                      "Parental_Gate_Screen_Portrait", "Signin_Screen", "Signin_Screen_Portrait",
                                      "Subscription_Games_Screen", "Subscription_Games_Screen_Portrait"}));
  // A hub screen opened in landscape is looked for under its portrait name after a turn.
  engine::Device::SetScreenSize(2048, 1536);
  // After the turn the single-scene query asks for the portrait name and misses the loaded
  // landscape scene, while the query over all eight names still finds it.
  Load("Subscription_Screen");
  EXPECT_TRUE(SM::SubscriptionSceneOpened());
  engine::Device::SetScreenSize(1536, 2048);
  EXPECT_FALSE(SM::SubscriptionSceneOpened());
  EXPECT_TRUE(SM::SubscriptionScenesOpened());
}

// The age counts from the year of the configuration's last update (2026 here): 18 to 120, both inclusive.
TEST_F(HubScreensTest, GateAges) {
  struct Case {
    const char* year;
    bool passes;
  };
  AppConfig::info.updated_readable = "3/1/2026";
  // Both limits are tried from each side: 2008 gives 18 and 2009 gives 17, 1906 gives 120 and 1905
  // gives 121. The year 2027 gives -1 and has to fail as well.
  for (const auto& c : std::initializer_list<Case>{{"2008", true}, {"2009", false}, {"1906", true}, {"1905", false}, {"2027", false}}) {
    // The records are cleared for each row, so the exact lists below contain this gate's results
    // alone.
    tracked.clear();
    answers.clear();
    engine::Audio::ClearHistory();
    auto* gate = OpenGate();
    ASSERT_NE(gate, nullptr) << c.year;
    EXPECT_EQ(gate->currentYear, 2026);
    Enter(gate, c.year);
    EXPECT_EQ(answers, std::vector<bool>{c.passes}) << c.year;
    EXPECT_EQ(tracked, std::vector<std::string>{c.passes ? "parental_gate_success" : "parental_gate_failed"}) << c.year;
    EXPECT_EQ(Heard("Subscription_Wrong"), c.passes ? 0 : 1) << c.year;
    // Closing a gate normally answers false, but this one has already answered, so the list must
    // not grow.
    gate->Close();
    EXPECT_EQ(answers.size(), 1u) << c.year << ": the completion runs once";
    // The scene has to be gone before the next row, because a gate opened while another is loaded
    // is ignored.
    EXPECT_TRUE(StepUntil([] { return !SM::ParentalGateSceneOpened(); }, 200)) << c.year;
    EXPECT_FALSE(SubscriptionParentalGateScreen::HasPendingCompletion());
  }
}

TEST_F(HubScreensTest, GateYearInputAndClose) {
  struct Case {
    std::optional<std::string> updated;
    int year;
    bool passes1901;
  };
  // The device says 2026; a configuration updated in 2020 counts from 2020 (1901: 119, passes).
  for (const auto& c : std::initializer_list<Case>{{"1/10/2020", 2020, true}, {std::nullopt, 2026, false}, {"  ", 2026, false}}) {
    AppConfig::info.updated_readable = c.updated;
    answers.clear();
    auto* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->currentYear, c.year);
    Enter(gate, "1901");
    EXPECT_EQ(answers, std::vector<bool>{c.passes1901}) << c.year;
    // Nothing calls Close here: the gate leaves by itself once it has answered, whether the year
    // passed or not.
    ASSERT_TRUE(StepUntil([] { return !SM::ParentalGateSceneOpened(); }, 200));
  }

  // Digits, delete (also on an empty input), a fifth digit, and the display's dots.
  AppConfig::info.updated_readable = "3/1/2026";
  answers.clear();
  auto* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  auto views = gate->inputDisplayController->views;
  ASSERT_EQ(views.size(), 4u);
  // Two digits are typed and deleted three times in all. After the first deletion one digit is
  // left: its place shows the text and hides the dot, and the empty place does the reverse. The
  // third deletion meets an empty input and changes nothing.
  Enter(gate, "19");
  gate->DeleteButtonClicked();
  EXPECT_EQ(gate->inputYear, "1");
  EXPECT_EQ(views[0]->text->text, "1");
  EXPECT_FALSE(views[0]->dot->gameObject()->activeSelf());
  EXPECT_EQ(views[1]->text->text, "");
  EXPECT_TRUE(views[1]->dot->gameObject()->activeSelf());
  gate->DeleteButtonClicked();
  gate->DeleteButtonClicked();
  EXPECT_EQ(gate->inputYear, "");
  // An incomplete year gives no answer.
  EXPECT_TRUE(answers.empty());
  // A second gate while one is loaded is ignored, and its completion never runs.
  int second = 0;
  SubscriptionParentalGateScreen::Open([&](bool) { ++second; });
  // A few frames give a wrongly opened second gate the chance to appear before the gates are
  // counted.
  Step(5);
  EXPECT_EQ(engine::FindObjectsOfType<SubscriptionParentalGateScreen>().size(), 1u);
  gate->Close();
  gate->Close();
  EXPECT_EQ(answers, std::vector<bool>{false}) << "closing answers false, once";
  ASSERT_TRUE(StepUntil([] { return !SM::ParentalGateSceneOpened(); }, 200));
  EXPECT_EQ(second, 0);
}

// A failed gate unloads the hub screen of either orientation: the player may have turned the device
// since the screen opened.
TEST_F(HubScreensTest, FailedGateUnloadsEveryHubScreen) {
  // Against 2026, the year 2020 entered below gives an age of 6, so the gate fails.
  AppConfig::info.updated_readable = "3/1/2026";
  Load("Subscription_Screen");
  engine::Device::SetScreenSize(1536, 2048);
  // Both orientations are loaded together, which a single turn would not produce, so one failed
  // gate has to remove both.
  Load("Subscription_Screen_Portrait");
  auto* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(Loaded("Parental_Gate_Screen_Portrait"));
  Enter(gate, "2020");
  EXPECT_TRUE(StepUntil([] { return !Loaded("Subscription_Screen") && !Loaded("Subscription_Screen_Portrait"); }, 200));
  // The second wait covers the gate's own scene too, which may leave later than the hub screens.
  EXPECT_TRUE(StepUntil([] { return !SM::SubscriptionScenesOpened(); }, 200));
}

// The hub screen's sign-in group and the header bar's sign-out button over the account states.
TEST_F(HubScreensTest, SignInGroupAndHeaderBarFollowTheAccount) {
  struct Case {
    bool signedIn, anonymous, group, signOut;
  };
  Load("Subscription_Screen");
  // The group is fetched while it is shown and then kept, because a lookup by name would miss it
  // in the rows that hide it.
  auto* group = engine::GameObject::Find("SignInGroup");
  auto* header = engine::FindObjectOfType<SubscriptionUI::TopHeaderBar>();
  ASSERT_NE(header, nullptr);
  auto* signOut = header->signOutButtonObject.get();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(signOut, nullptr);
  // An anonymous account counts as not signed in: the sign-out button shows only for signed in
  // without anonymous, and the group shows in the other three cases. The setters update the page
  // at once, so no frame is stepped before the checks.
  for (const auto& c : std::initializer_list<Case>{
           {false, false, true, false}, {true, false, false, true}, {true, true, true, false}, {false, true, true, false}}) {
    AuthenticationData::set_signed_in(c.signedIn);
    AuthenticationData::set_anonymous_user(c.anonymous);
    EXPECT_EQ(group->activeSelf(), c.group) << c.signedIn << c.anonymous;
    EXPECT_EQ(signOut->activeSelf(), c.signOut) << c.signedIn << c.anonymous;
  }
  // The last row leaves the group visible, so the button can be found by name here.
  EXPECT_EQ(TextOf("SignInButton"), "Sign in");
}

TEST_F(HubScreensTest, HeaderBarButtonsReachTheNavigation) {
  AuthenticationData::set_signed_in(true);
  AuthenticationData::set_anonymous_user(false);
  // The id carries tags on purpose. Removing the angle brackets turns it into "kidb7/b", which the
  // rich text shows as plain characters.
  AuthenticationData::set_pseudo_id("kid<b>7</b>");
  Load("Subscription_Screen");
  auto* header = engine::FindObjectOfType<SubscriptionUI::TopHeaderBar>();
  ASSERT_NE(header, nullptr);

  header->SettingsButtonClicked();
  Step();
  auto* settings = engine::FindObjectOfType<UserSettingsPopup>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->pseudoIDText->text, "<b>User ID: </b> <color=#3380E6FF>kidb7/b</color>")
      << "the id cannot add markup";
  EXPECT_FALSE(settings->deleteAccountButton->activeSelf()) << "no deletion on this build";
  EXPECT_FALSE(settings->bottomButtonHolder->activeSelf());
  // The popup stays open while the account changes: signing out hides the id, and signing in again
  // has to show the new one without reopening.
  AuthenticationData::set_signed_in(false);
  EXPECT_FALSE(settings->pseudoIDTextGroup->activeSelf());
  AuthenticationData::set_pseudo_id("kid-8");
  AuthenticationData::set_signed_in(true);
  EXPECT_EQ(settings->pseudoIDText->text, "<b>User ID: </b> <color=#3380E6FF>kid-8</color>");
  // The clipboard receives the bare id, without the label and colour tags of the displayed text.
  settings->OnClickPseudoID();
  EXPECT_EQ(engine::Clipboard::GetText(), "kid-8");
  settings->Close();

  tracked.clear();
  header->SignOutButtonClicked();
  EXPECT_EQ(tracked, std::vector<std::string>{"sign_out_click"});
  EXPECT_FALSE(AuthenticationData::signed_in());

  tracked.clear();
  header->CloseButtonClicked();
  EXPECT_EQ(tracked, std::vector<std::string>{"closed_subscription_panel"});
  // The scene must still be loaded at this point, since unloading it at once would cut off the
  // slide.
  StepSeconds(0.3);
  EXPECT_TRUE(Loaded("Subscription_Screen")) << "it slides out first";
  EXPECT_TRUE(StepUntil([] { return !Loaded("Subscription_Screen"); }, 100));
}

// On this build there is no Apple token: a confirmed deletion shows the failure and sends nothing.
TEST_F(HubScreensTest, AccountDeletionOnThisBuildFailsWithoutARequest) {
  AuthenticationData::set_signed_in(true);
  SubscriptionUI::WarningHeaderPopup* shown = nullptr;
  // Called directly with the answer a gate would give, so the test needs no gate scene. The
  // refused answer comes first, while no popup exists that could hide a mistake.
  DeleteAccountPopup::RequestToken(false);
  EXPECT_EQ(engine::FindObjectOfType<SubscriptionUI::WarningHeaderPopup>(), nullptr) << "a failed gate does nothing";
  DeleteAccountPopup::RequestToken(true);
  shown = engine::FindObjectOfType<SubscriptionUI::WarningHeaderPopup>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text->text, "The account could not be deleted. Please try again later.");
  // Ten frames leave time for a request that starts late, so the empty list says more than it
  // would straight after the call.
  Step(10);
  EXPECT_TRUE(Web().requests().empty());
  EXPECT_TRUE(AuthenticationData::signed_in());
}

// Outside links: behind the gate for a user not signed in, and then always in the in-app browser.
TEST_F(HubScreensTest, URLLinkOverGateSignInAndBrowser) {
  struct Case {
    bool gateCheck, signedIn, openInBrowser;
    const char* opened;  // "system", "in-app" or "gate"
  };
  AppConfig::info.updated_readable = "3/1/2026";
  for (const auto& c : std::initializer_list<Case>{
           {false, false, false, "in-app"}, {false, false, true, "system"}, {true, true, false, "in-app"},
           {true, true, true, "system"}, {true, false, false, "gate"}, {true, false, true, "gate"}}) {
    // The opened addresses are recorded for the whole process, so each row starts from a fresh
    // one. The restart also drops the saved data, screen size and configuration date, which are
    // therefore set again.
    RestartProcess();
    SavedData::Init();
    engine::Device::SetScreenSize(2048, 1536);
    AppConfig::info.updated_readable = "3/1/2026";
    LoadScene(R"({"objects": [{"name": "Link", "components": [{"type": "URLLink", "url": "https://a.example/x",
      "google_url": "https://g.example/y"}]}]})");
    auto* link = engine::FindObjectOfType<URLLink>();
    link->parentalGateCheck = c.gateCheck;
    link->openInBrowser = c.openInBrowser;
    AuthenticationData::set_signed_in(c.signedIn);
    link->OnClickURLLink();
    Step();
    platform::SimulatedBrowserLibrary::WaitIdle();
    const std::string what = c.opened;
    // This build uses the link's google_url where one is set. For the gate rows, both this check
    // and the next expect that nothing has opened before the gate is answered.
    EXPECT_EQ(engine::Application::OpenedUrls(),
              what == "system" ? std::vector<std::string>{"https://g.example/y"} : std::vector<std::string>{})
        << what;
    EXPECT_EQ(platform::SimulatedBrowserLibrary::Seen().url, what == "in-app" ? "https://g.example/y" : "") << what;
    if (what != "gate") continue;
    auto* gate = engine::FindObjectOfType<SubscriptionParentalGateScreen>();
    // The gate may already be there after the single step above; only otherwise are more frames
    // needed.
    if (!gate) StepUntil([&] { return (gate = engine::FindObjectOfType<SubscriptionParentalGateScreen>()) != nullptr; }, 200);
    ASSERT_NE(gate, nullptr);
    Enter(gate, "1990");
    platform::SimulatedBrowserLibrary::WaitIdle();
    // One of the two gate rows asks for the system browser. That wish holds only without a gate,
    // so the address still opens in the app.
    EXPECT_TRUE(engine::Application::OpenedUrls().empty()) << "after the gate: never the system browser";
    EXPECT_EQ(platform::SimulatedBrowserLibrary::Seen().url, "https://g.example/y") << "the platform's address";
  }
}

// The hub screen's legal line: a click on a `<link>` span raises that link's event (font size 32: characters
// 16 units wide; the footer's text spans the screen's bottom 120 units once the screen has slid in).
TEST_F(HubScreensTest, TextLinksOfTheHubScreenOpenTheirAddresses) {
  // Signed in, so that a click opens its address directly and not through the gate.
  AuthenticationData::set_signed_in(true);
  Load("Subscription_Screen");
  // The click positions below hold only once the page has finished sliding in.
  StepSeconds(0.5);
  auto* links = engine::FindObjectOfType<TextURLLink>();
  ASSERT_NE(links, nullptr);
  struct Case {
    float x;
    const char* id;
    const char* url;
  };
  // At 16 units a character, x 248 is two characters left of 280 and falls between the two links.
  // It has no id and its click opens nothing, so the browser still reports the address from the
  // row before; this row has to stay after the terms row.
  for (const auto& c : std::initializer_list<Case>{{40, "privacy", "https://www.pipwick.com/privacy-policy"},
                                                   {280, "terms", "https://www.pipwick.com/terms-of-use"},
                                                   {248, "", "https://www.pipwick.com/terms-of-use"}}) {
    EXPECT_EQ(links->LinkAt({c.x, 100}), c.id) << c.x;
    engine::PointerEventData press;
    press.position = {c.x, 100};
    links->OnPointerClick(press);
    platform::SimulatedBrowserLibrary::WaitIdle();
    EXPECT_EQ(platform::SimulatedBrowserLibrary::Seen().url, c.url) << c.x;
  }
}

// Screens closed after a turn of the device unload their own scenes, not those of the new shape's names.
TEST_F(HubScreensTest, ScreensClosedAfterATurnUnloadTheirOwnScenes) {
  Load("Subscription_Screen");
  auto* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  SubscriptionSignInScreen::Open(nullptr);
  ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<SubscriptionSignInScreen>() != nullptr; }, 200));
  // The gate and sign-in screen were opened in landscape. Names worked out now would end in
  // "_Portrait" and match neither, so each must unload the scene it was loaded with.
  engine::Device::SetScreenSize(1536, 2048);
  gate->Close();
  engine::FindObjectOfType<SubscriptionSignInScreen>()->Close();
  EXPECT_TRUE(StepUntil([] { return !Loaded("Parental_Gate_Screen") && !Loaded("Signin_Screen"); }, 200));
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The hub screen is closed through the manager after the turn as well, and its landscape scene
  // has to go too.
  SM::CloseSubscriptionScene();
  EXPECT_TRUE(StepUntil([] { return !SM::SubscriptionScenesOpened(); }, 200));
}

}  // namespace
}  // namespace Pipwick
