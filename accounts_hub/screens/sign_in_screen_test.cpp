/*
 * Drives the real sign-in scene against a simulated Google provider. The fixture starts the
 * accounts and hub data, then collects analytics events and completion answers in vectors the
 * tests compare. Provider outcomes are queued before each sign-in that should reach the provider,
 * and Pump advances the program until the awaited state appears. One test follows the toggle, a
 * failure and a success in a single screen; the other covers closing without a sign-in.
 */
#include "accounts_hub/screens/sign_in_screen.h"

#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "engine/device.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "platform/google_sign_in/google_sign_in.h"

namespace Pipwick {
namespace {

using platform::GoogleSignInSimulator;
using Outcome = platform::GoogleSignInTask::Outcome;

class SignInScreenTest : public testing::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    engine::Device::SetScreenSize(2048, 1536);
    StartAccounts();
    HubDataApplied();
    Step();
    ASSERT_TRUE(Authentication::isInit());
    // Subscribed last, so events raised while the accounts start are not recorded.
    events.Add(SubscriptionFirebaseAnalytics::TrackedEvent(), [this](const std::string& e) { tracked.push_back(e); });
  }
  SubscriptionSignInScreen* Open() {
    SubscriptionSignInScreen::Open([this](bool signedIn) { answers.push_back(signedIn); });
    // The scene loads asynchronously, so the screen has to be waited for before it can be
    // returned.
    Pump([] { return engine::FindObjectOfType<SubscriptionSignInScreen>() != nullptr; });
    Step();
    return engine::FindObjectOfType<SubscriptionSignInScreen>();
  }
  static bool Clickable(SubscriptionSignInScreen* screen) {
    // Checks the view's flag and the engine button together, since UpdateUI has to carry one over
    // to the other. An empty list would pass here and in NoneClickable, which is why the first
    // test asserts the list's size.
    bool all = true;
    for (auto& view : screen->signInButtons) all = all && view->Clickable() && view->button->interactable;
    return all;
  }
  // Not the opposite of Clickable: with one button on and another off, both return false.
  static bool NoneClickable(SubscriptionSignInScreen* screen) {
    for (auto& view : screen->signInButtons)
      if (view->Clickable() || view->button->interactable) return false;
    return true;
  }
  engine::Subscriptions events;
  std::vector<std::string> tracked;
  std::vector<bool> answers;
};

TEST_F(SignInScreenTest, ToggleButtonsFailureAndSuccess) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->signInButtons.size(), 1u);
  EXPECT_FALSE(screen->privacyAndTermsToggle->isOn());
  EXPECT_TRUE(NoneClickable(screen)) << "the toggle starts off";
  // With the toggle off, SignIn returns before it calls the provider, so the count stays at 0.
  screen->SignIn();
  EXPECT_EQ(GoogleSignInSimulator::record().signInCalls, 0);

  screen->privacyAndTermsToggle->SetIsOn(true);
  EXPECT_TRUE(Clickable(screen));
  screen->privacyAndTermsToggle->SetIsOn(false);
  EXPECT_TRUE(NoneClickable(screen));
  screen->privacyAndTermsToggle->SetIsOn(true);
  // Three changes (on, off, on) give three events, as the handler tracks both directions.
  EXPECT_EQ(tracked, (std::vector<std::string>{"sign_in_privacy_checked", "sign_in_privacy_checked", "sign_in_privacy_checked"}));

  // A failed sign-in: nothing usable while it runs, a second press starts nothing, then the warning.
  GoogleSignInSimulator::QueueSignIn({Outcome::Canceled, {}, false});
  screen->SignIn();
  EXPECT_TRUE(screen->signInInProgress);
  EXPECT_TRUE(NoneClickable(screen));
  EXPECT_FALSE(screen->privacyAndTermsToggle->interactable);
  EXPECT_TRUE(SubscriptionUI::LoadingPopup::IsOpened());
  screen->SignIn();
  ASSERT_TRUE(Pump([&] { return !screen->signInInProgress; }, 30));
  // Two presses but one provider call: the second met the in-progress flag.
  EXPECT_EQ(GoogleSignInSimulator::record().signInCalls, 1);
  auto* warning = engine::FindObjectOfType<SubscriptionUI::WarningHeaderPopup>();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->text->text, "Could not sign in. Please try again.");
  EXPECT_TRUE(Clickable(screen));
  EXPECT_TRUE(screen->privacyAndTermsToggle->interactable);
  EXPECT_TRUE(answers.empty()) << "the screen stays open";

  // A successful one: completion true once, then the screen closes itself.
  GoogleSignInSimulator::QueueSignIn({Outcome::Success, {"auth-code-1", "kid@example.com", "Kid"}, false});
  screen->SignIn();
  // The answer arrives before the scene is gone, so the unload is awaited separately below.
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }, 30));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(AuthenticationData::signed_in());
  ASSERT_TRUE(Pump([] { return !SubscriptionManager::SignInSceneOpened(); }));
  EXPECT_EQ(answers, std::vector<bool>{true}) << "the close after the sign-in does not answer again";
  // One call for the canceled attempt and one for the successful one.
  EXPECT_EQ(GoogleSignInSimulator::record().signInCalls, 2);
}

TEST_F(SignInScreenTest, CloseAnswersFalseOnceAndASecondOpenIsIgnored) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  int second = 0;
  // The scene is already loaded, so this completion is dropped and must never run.
  SubscriptionSignInScreen::Open([&](bool) { ++second; });
  // Gives a second scene load, had one been started, some steps to show up before the screens are
  // counted.
  Step(5);
  EXPECT_EQ(engine::FindObjectsOfType<SubscriptionSignInScreen>().size(), 1u);
  screen->Close();
  // The first call has used up the completion and set the closing flag, so this one neither
  // answers nor starts another fade.
  screen->Close();
  EXPECT_EQ(answers, std::vector<bool>{false});
  ASSERT_TRUE(Pump([] { return !SubscriptionManager::SignInSceneOpened(); }));
  EXPECT_EQ(second, 0);
  // Checked again after the unload, because the destruction of the screen must not add an answer.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace Pipwick
