/*
 * Checks the id's form, when scene unloads renew it, and which scene names count as the hub's. The
 * tests run on the engine fixture and set the screen size through the application facts.
 */
#include "foundation/engagement_id.h"

#include "engine/device.h"
#include "engine/testing/engine_fixture.h"

namespace Pipwick {
namespace {

class EngagementIDTest : public engine::testing::EngineFixture {};

TEST_F(EngagementIDTest, IdIsSixteenLowerCaseLettersOrDigits) {
  // The id is static, so after another test has run this holds only because the process-state
  // reset clears it.
  EXPECT_EQ(EngagementID::GetCurrent(), "");
  EngagementID::Init();
  const std::string id = EngagementID::GetCurrent();
  ASSERT_EQ(id.size(), 16u);
  for (char c : id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << id;
  EngagementID::GenerateID();
  // Two draws could in theory agree, at odds of one in 36 to the power of 16.
  EXPECT_NE(EngagementID::GetCurrent(), id);
}

TEST_F(EngagementIDTest, HubScenesKeepTheIdOtherScenesRenewIt) {
  LoadScene("{}", "Game");
  EngagementID::Init();
  const std::string first = EngagementID::GetCurrent();

  // The hub opens over the house and closes again: one visit, one id.
  engine::SceneManager::LoadSceneFromText("Subscription_Screen", "{}", engine::LoadSceneMode::Additive);
  engine::SceneManager::UnloadSceneAsync("Subscription_Screen");
  // The unload is asynchronous; without these steps the ids could match merely because the handler
  // had not run yet.
  Step(2);
  EXPECT_EQ(EngagementID::GetCurrent(), first);

  // Leaving the house for a mini-game renews it.
  LoadScene("{}", "Jumper");
  const std::string second = EngagementID::GetCurrent();
  EXPECT_NE(second, first);
  ASSERT_EQ(second.size(), 16u);
}

TEST_F(EngagementIDTest, OnlyTheNamesOfTheCurrentOrientationCount) {
  // The two flags are the answers expected from IsHubScene on a wide and on a tall screen.
  struct Case {
    const char* scene;
    bool landscape;
    bool portrait;
  };
  for (auto [scene, landscape, portrait] : std::initializer_list<Case>{
           {"Subscription_Screen", true, false},
           {"Subscription_Screen_Portrait", false, true},
           {"Parental_Gate_Screen", true, false},
           {"Parental_Gate_Screen_Portrait", false, true},
           {"Signin_Screen", true, false},
           {"Signin_Screen_Portrait", false, true},
           {"Game", false, false}}) {
    // Both dimensions are set before each check, as the orientation comes from comparing them.
    engine::Application::Facts().screenWidth = 1920;
    engine::Application::Facts().screenHeight = 1080;
    EXPECT_EQ(EngagementID::IsHubScene(scene), landscape) << scene;
    engine::Application::Facts().screenWidth = 1080;
    engine::Application::Facts().screenHeight = 1920;
    EXPECT_EQ(EngagementID::IsHubScene(scene), portrait) << scene;
  }
}

}  // namespace
}  // namespace Pipwick
