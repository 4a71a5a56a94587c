/*
 * Tests the controller alone, with no ad service behind it: the callback is a lambda that stores
 * the reported result. A scene with a single controller object is loaded first, then the fake ad
 * is opened through ShowAd and closed either by pressing its buttons or by calling CloseAd
 * directly.
 */
#include "ads/test_ads/test_ads_controller.h"

#include <optional>

#include "ads/ads_components.h"
#include "ads/test_ads/test_ads_references.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

class TestAdsControllerTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterAdsComponents();
  }
  TestAdsController* LoadController() {
    LoadScene(R"({"objects": [{"name": "TestAds", "components": [
                  {"type": "TestAdsController", "testAdsTemplate": {"template": "TestAd"}}]}]})");
    return TestAdsController::instance();
  }
  // Gives null both when the object is absent and when it has no Button, so one assertion before
  // the press covers both.
  engine::Button* FindButton(const char* name) {
    auto* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(TestAdsControllerTest, ASecondControllerRemovesItself) {
  auto* first = LoadController();
  ASSERT_NE(first, nullptr);
  auto* second_object = Instantiate(R"({"objects": [{"name": "Second", "components": [{"type": "TestAdsController"}]}]})");
  // The duplicate's removal is checked after a frame has run, since Awake asks for it with Destroy
  // and not DestroyImmediate.
  Step();
  EXPECT_EQ(TestAdsController::instance(), first);
  EXPECT_EQ(second_object->GetComponent<TestAdsController>(), nullptr) << "only the component goes";
  EXPECT_NE(engine::GameObject::Find("Second"), nullptr);
}

TEST_F(TestAdsControllerTest, TheFakeAdShowsItsLocationAndType) {
  auto* controller = LoadController();
  controller->ShowAd("video", "movie_theater");
  ASSERT_TRUE(controller->testAdsReferences);
  EXPECT_EQ(controller->testAdsReferences->textAdLocationName->text, "movie_theater");
  EXPECT_EQ(controller->testAdsReferences->textAdTypeName->text, "video");
  EXPECT_EQ(controller->testAdsReferences->transform()->parent(), controller->transform());
}

TEST_F(TestAdsControllerTest, EachButtonClosesTheFakeAdWithItsResult) {
  struct Case {
    const char* button;
    bool completed;
  };
  for (auto c : {Case{"BtnCloseCompleted", true}, Case{"BtnCloseNotCompleted", false}}) {
    auto* controller = LoadController();
    // Starts empty, and an empty optional equals neither true nor false, so a close that reports
    // nothing fails the "not completed" case too.
    std::optional<bool> result;
    controller->SetCloseCallback([&](bool completed) { result = completed; });
    controller->ShowAd("interstitial", "start");
    // Runs a frame between creating the ad and looking for its buttons, which TestAdsEvents binds
    // in its Awake.
    Step();
    ASSERT_NE(FindButton(c.button), nullptr) << c.button;
    FindButton(c.button)->Press();
    Step();
    EXPECT_EQ(result, c.completed) << c.button;
    EXPECT_EQ(engine::GameObject::Find("TestAd"), nullptr) << "the fake ad is gone";
    EXPECT_FALSE(controller->testAdsReferences);
  }
}

TEST_F(TestAdsControllerTest, ClosingWithoutAFakeAdStillReports) {
  auto* controller = LoadController();
  std::optional<bool> result;
  controller->SetCloseCallback([&](bool completed) { result = completed; });
  // No ShowAd came before, so there is nothing to destroy, yet the callback must still hear false.
  controller->CloseAd(false);
  EXPECT_EQ(result, false);
}

}  // namespace
}  // namespace Pipwick
