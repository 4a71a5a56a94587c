/*
 * Walks the two routes into the hub from outside it: the button on the title's panel and the hub
 * object in the house. Each test sets the offered flag before it loads its scene, presses or
 * touches the entry point, then reads what that left on the shared SubscriptionLoadingController
 * overlay. The request is checked as a pending scene name, so the hub screen itself need not open.
 */
#include "accounts_hub/screens/entry_points.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

using State = SubscriptionLoadingController::LoadingPanelState;

// Counts the triggers it is given.
class CountingAnimator : public engine::Component, public ITriggerAnimator {
 public:
  void SetTrigger(const std::string& name) override { fired.push_back(name); }
  std::vector<std::string> fired;
};

class EntryPointsTest : public accounts_hub::testing::HubDataFixture {
 protected:
  // Scene texts name components by string, so the counting animator must be registered before a
  // scene uses it; the base call keeps the fixture's own registrations.
  void RegisterComponents() override {
    HubDataFixture::RegisterComponents();
    engine::ComponentRegistry::Register<CountingAnimator>("CountingAnimator");
  }
  void SetUp() override {
    HubDataFixture::SetUp();
    engine::Device::SetScreenSize(2048, 1536);
  }
  // The packaged hub panel as the title makes it.
  void Title(bool disablePanel = false) {
    LoadScene(std::string(R"({"objects": [{"name": "Title", "components": [{"type": "Pipwick.StartSceneController",
      "disable_default_subscription_panel": )") + (disablePanel ? "true" : "false") + "}]}]}", "Start");
    Step();
  }
};

// The title's pair of buttons over the hub's offered flag, and where a click leads.
TEST_F(EntryPointsTest, TitleButtonsFollowTheOfferedFlag) {
  struct Case {
    bool offered;
    bool joinShown, loginShown;
    const char* request;  // the overlay's pending scene after the click
  };
  // Offered: the join button shows and a click asks for the hub screen. Not offered: the login
  // button shows and a click asks for the parental gate.
  for (const auto& c : std::initializer_list<Case>{{true, true, false, "Subscription_Screen"},
                                                   {false, false, true, "Parental_Gate_Screen"}}) {
    // A fresh process for each row, so the second does not meet the overlay or flag left by the
    // first. Saved data and screen size are set up again, and the flag goes in before the title
    // loads.
    RestartProcess();
    SavedData::Init();
    engine::Device::SetScreenSize(2048, 1536);
    SubscriptionDataConfig::subscriptionEnabledOnPlatform = c.offered;
    Title();
    auto* button = engine::FindObjectOfType<SubscriptionButton>();
    ASSERT_NE(button, nullptr) << c.offered;
    EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << c.offered;
    EXPECT_EQ(button->join_button->activeSelf(), c.joinShown) << c.offered;
    EXPECT_EQ(button->loginButton->gameObject()->activeSelf(), c.loginShown) << c.offered;
    if (c.loginShown) {
      EXPECT_EQ(button->loginButtonText->text, "Login");
      button->loginButton->Press();
    } else {
      engine::GameObject::Find("JoinButton")->GetComponent<engine::Button>()->Press();
    }
    auto* overlay = SubscriptionLoadingController::instance();
    ASSERT_NE(overlay, nullptr) << c.offered;
    EXPECT_EQ(overlay->scene_to_open, c.request) << c.offered;
    EXPECT_EQ(overlay->panel_state, State::showing_loading) << c.offered << ": not downloaded in this run";
    EXPECT_FALSE(button->show_ad) << c.offered;
    overlay->HideAllPanels();
    EXPECT_TRUE(button->show_ad) << c.offered << ": closing the overlay brings the panel ad back";
  }
  // The title may keep the panel's button switched off.
  RestartProcess();
  SavedData::Init();
  Title(true);
  // The panel object is still there; what the flag takes away is the button, which a search by
  // type no longer finds.
  EXPECT_EQ(engine::FindObjectOfType<SubscriptionButton>(), nullptr);
  EXPECT_NE(engine::GameObject::Find("SubscriptionPanel"), nullptr);
}

// The house's hub object: shown while the hub is offered, "Attract" on its first frame and then after
// every drawn 5 to 20 s, and a touch asks the overlay for the hub screen.
TEST_F(EntryPointsTest, HouseObjectAttractsAndOpensTheHub) {
  SubscriptionDataConfig::subscriptionEnabledOnPlatform = true;
  // The animator reference points at the object's own id, so the triggers land on the counting
  // animator beside the pet.
  LoadScene(R"({"objects": [{"id": "pet", "name": "HubPet", "components": [{"type": "CountingAnimator"},
    {"type": "SubscriptionInHousePet", "animator": {"ref": "pet"}}]}]})");
  auto* pet = engine::FindObjectOfType<SubscriptionInHousePet>();
  auto* animator = engine::FindObjectOfType<CountingAnimator>();
  ASSERT_NE(pet, nullptr);
  Step();
  EXPECT_EQ(animator->fired, std::vector<std::string>{"Attract"});
  // The wait is random, so the test reads the drawn value and steps around it: for 12 s it stops
  // at 11.95 s with one trigger and sees the second by 12.05 s.
  const float next = pet->timeToAttract;
  EXPECT_GE(next, 5.0f);
  EXPECT_LE(next, 20.0f);
  StepSeconds(next - 0.05);
  EXPECT_EQ(animator->fired.size(), 1u);
  StepSeconds(0.1);
  EXPECT_EQ(animator->fired.size(), 2u);
  pet->OnTouch(nullptr);
  ASSERT_NE(SubscriptionLoadingController::instance(), nullptr);
  EXPECT_EQ(SubscriptionLoadingController::instance()->scene_to_open, "Subscription_Screen");
  EXPECT_TRUE(SubscriptionLoadingController::instance()->check_if_enabled);

  SubscriptionDataConfig::subscriptionEnabledOnPlatform = false;
  LoadScene(R"({"objects": [{"name": "HubPet", "components": [{"type": "SubscriptionInHousePet"}]}]})");
  Step();
  EXPECT_EQ(engine::FindObjectOfType<SubscriptionInHousePet>(), nullptr) << "hidden while the hub is not offered";
}

}  // namespace
}  // namespace Pipwick
