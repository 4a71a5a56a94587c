/*
 * Plays one complete visit as a single test: from the title's join button through the age gate to
 * a Google sign-in, then sign-out and the return to the title. Each stage pumps frames until the
 * state it needs is there, so the stages depend on each other and cannot be reordered. Buttons are
 * pressed by object name once they accept input, while static flags and scene queries tell when to
 * go on. A counter hooked into the loading overlay follows the whole visit and shows that the hub
 * reports its closing exactly once.
 */
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/screens/entry_points.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "engine/device.h"
#include "engine/ui/selectable.h"
#include "platform/google_sign_in/google_sign_in.h"

namespace Pipwick {
namespace {

using SM = SubscriptionManager;

// The whole road through the frame loop, on the packaged title and hub scenes: the hub data from a
// loopback server, the account service on another and the simulated Google plug-in.
class HubScenarioTest : public testing::AccountFixture {
 protected:
  // The route is added before the server starts, so the first request already finds it. The wide
  // screen size selects the landscape scenes.
  void SetUp() override {
    AccountFixture::SetUp();
    hub.server().Get("/games_data.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"version": "2.0", "games": [{"bundle": "com.pipwick.app.pawlingshome.free", "active": true,
        "android": true, "rew": true, "interstitial": true, "promo_panel": true}]})", "application/json");
    });
    ASSERT_TRUE(hub.Start());
    engine::Device::SetScreenSize(2048, 1536);
  }
  // Gives null both for a missing object and for one without a button, so Press can poll it while
  // scenes are still loading.
  static engine::Button* ButtonNamed(const std::string& name) {
    auto* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  // Presses a button once it is there and can be pressed.
  bool Press(const std::string& name) {
    // The button is looked up again on each pass, so the pointer pressed is from the last check
    // and not from a scene that has since gone. An open blocker popup holds the press back even
    // when the button itself is interactable.
    engine::Button* button = nullptr;
    if (!Pump([&] { return (button = ButtonNamed(name)) && button->IsInteractable() && !SubscriptionUI::BlockerPopup::IsOpened(); }))
      return false;
    button->Press();
    return true;
  }
  engine::testing::LoopbackServer hub;
};

TEST_F(HubScenarioTest, TitleToHubToSignInAndSignOut) {
  StartAccounts();
  // The address must be set before the configuration object is created, since that object starts
  // the download.
  AppConfig::settings->subscription_data_url = hub.BaseUrl() + "/games_data.json";
  AppConfig::state = AppConfig::STATE_LOADED;
  Instantiate(R"({"objects": [{"template": "SubscriptionDataConfig"}]})");
  engine::SceneManager::LoadScene("Start");
  ASSERT_TRUE(Pump([] { return SubscriptionDataConfig::isLoadedFromServer && engine::GameObject::Find("JoinButton"); }));
  ASSERT_TRUE(Pump([] { return engine::GameObject::Find("JoinButton")->activeInHierarchy(); }));
  // Doing this before the download has finished would be undone by it, and the sign-in would not
  // reach the local account server.
  PointEndpointsAt(BaseUrl());  // the downloaded hub data set the packaged account hosts

  ASSERT_TRUE(Press("JoinButton"));
  auto* overlay = SubscriptionLoadingController::instance();
  ASSERT_NE(overlay, nullptr);
  int closed = 0;
  // The existing handler is kept and called from the counting one; replacing it outright would
  // drop the work the title relies on when the hub closes.
  auto restore = overlay->onSceneClosed;
  ASSERT_TRUE(restore);
  overlay->onSceneClosed = [&closed, restore] {
    ++closed;
    restore();
  };
  ASSERT_TRUE(Pump([] { return SM::instance() != nullptr; }));
  auto* button = engine::FindObjectOfType<SubscriptionButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->show_ad) << "the panel ad is down while the hub is open";

  ASSERT_TRUE(Press("SignInButton"));
  ASSERT_TRUE(Pump([] { return SM::ParentalGateSceneOpened(); }));
  // Types 1990 with the on-screen keys, which also covers the link from each key to the gate.
  for (const char* key : {"Key1", "Key9", "Key9", "Key0"}) ASSERT_TRUE(Press(key)) << key;
  ASSERT_TRUE(Pump([] { return SM::SignInSceneOpened(); }));
  auto* screen = engine::FindObjectOfType<SubscriptionSignInScreen>();
  ASSERT_NE(screen, nullptr);
  screen->privacyAndTermsToggle->SetIsOn(true);
  // The simulated plug-in needs its answer queued before the button asks for one.
  platform::GoogleSignInSimulator::QueueSignIn({platform::GoogleSignInTask::Outcome::Success, {"auth-code-1", "kid@example.com", "Kid"}, false});
  ASSERT_TRUE(Press("GoogleSignInButton"));
  ASSERT_TRUE(Pump([] { return AuthenticationData::signed_in() && !SM::SignInSceneOpened(); }, 30))
      << [] {
           // Runs only when the wait has failed, and joins the log into the failure message.
           std::string all;
           for (auto& e : engine::Log::History()) all += e.text + "\n";
           return all;
         }();
  EXPECT_FALSE(SM::ParentalGateSceneOpened());
  EXPECT_EQ(closed, 0) << "the hub screen is still open";

  // The object is kept because sign-out hides it, and a lookup by name does not return hidden
  // objects, as the check on the sign-in group shows.
  auto* signOut = engine::GameObject::Find("SignOutButton");
  ASSERT_NE(signOut, nullptr);
  EXPECT_TRUE(signOut->activeInHierarchy());
  EXPECT_FALSE(engine::GameObject::Find("SignInGroup")) << "a signed-in account hides the group";
  ASSERT_TRUE(Press("SignOutButton"));
  EXPECT_FALSE(AuthenticationData::signed_in());
  EXPECT_FALSE(signOut->activeSelf());

  ASSERT_TRUE(Press("CloseButton"));
  ASSERT_TRUE(Pump([] { return !SM::SubscriptionScenesOpened(); }));
  ASSERT_TRUE(Pump([&] { return closed > 0; }));
  // Pumping on after the first call gives a second, unwanted one the time to arrive before the
  // count is checked.
  PumpFor(10);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(button->show_ad) << "the title's buttons take the panel ad back";
}

}  // namespace
}  // namespace Pipwick
