/*
 * Checks the shared tunables through their static accessors. One test changes values and restarts
 * the process to see the defaults return, and the other two load scenes to see which instance
 * supplies the spring curve and what a badly formed one leaves. The scene tests rely on the
 * component types that the fixture registers first.
 */
#include "shell/global_variables.h"

#include "engine/testing/engine_fixture.h"
#include "shell/shell_components.h"

namespace {

class GlobalVariablesTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

TEST_F(GlobalVariablesTest, TheTunablesHaveTheirDefaultsInEveryNewProcess) {
  // Runs twice, before any change and after the restart, so both passes must read the same
  // defaults.
  auto check = [] {
    EXPECT_EQ(GlobalVariables::minigame_continue_price(), 20);
    EXPECT_FLOAT_EQ(GlobalVariables::defaultTimerValue(), 172800);
    EXPECT_FLOAT_EQ(GlobalVariables::noAdsTimerValue(), 0);
    EXPECT_FLOAT_EQ(GlobalVariables::ChristmasEggTimerValue(), 14400);
    EXPECT_EQ(GlobalVariables::first_forced_ad_delay(), 0);
    EXPECT_EQ(GlobalVariables::animalCount(), 0);
    EXPECT_EQ(GlobalVariables::basketball_first_interaction_tracking_version_code(), 4000010);
  };
  check();
  // These writes give the restart something to undo: 7 must return to 0, and 5000000 to 4000010.
  GlobalVariables::SetAnimalCount(7);
  GlobalVariables::SetBasketball_first_interaction_tracking_version_code(5000000);
  EXPECT_EQ(GlobalVariables::animalCount(), 7);
  EXPECT_EQ(GlobalVariables::basketball_first_interaction_tracking_version_code(), 5000000);
  RestartProcess();
  check();
}

TEST_F(GlobalVariablesTest, TheFirstInstanceKeepsItsCurveAcrossSceneLoads) {
  EXPECT_EQ(GlobalVariables::AnimationCurveSpring().length(), 0) << "no instance yet";
  LoadScene(R"({"objects": [{"template": "GlobalVariables"}]})", "First");
  GlobalVariables* first = GlobalVariables::Instance();
  ASSERT_NE(first, nullptr);
  const engine::AnimationCurve& spring = GlobalVariables::AnimationCurveSpring();
  ASSERT_EQ(spring.length(), 4) << "the packaged spring curve";
  EXPECT_FLOAT_EQ(spring.Evaluate(0), 0);
  EXPECT_GT(spring.Evaluate(0.35f), 1) << "it overshoots";
  EXPECT_FLOAT_EQ(spring.Evaluate(1), 1);
  // The copy's curve has one key, so had it replaced the first instance, the length read below
  // would be 1 instead of 4.
  LoadScene(R"({"objects": [{"name": "Copy", "components": [{"type": "GlobalVariables", "curve": {"keys": [[0, 5]]}}]}]})",
            "Second");
  Step();
  EXPECT_EQ(GlobalVariables::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<GlobalVariables>().size(), 1u) << "the later copy destroyed itself";
  // Comparing addresses shows that the accessor hands out the first instance's own field, not a
  // duplicate.
  EXPECT_EQ(&GlobalVariables::AnimationCurveSpring(), &first->curve);
  EXPECT_EQ(GlobalVariables::AnimationCurveSpring().length(), 4);
}

TEST_F(GlobalVariablesTest, AMalformedCurveIsOneWarningAndLeavesNoKeys) {
  LoadScene(R"({"objects": [{"name": "Tunables", "components": [{"type": "GlobalVariables", "curve": "spring"}]}]})");
  EXPECT_TRUE(LogContains("Content: GlobalVariables.curve is not a curve"));
  EXPECT_EQ(GlobalVariables::AnimationCurveSpring().length(), 0);
}

}  // namespace
