/*
 * Drives the simulated attribution service through the SDK's static calls, then reads back what it
 * delivered, dropped and recorded. Tests that need a live component load a small scene holding
 * one, because the start takes its key and secret from there. Time moves only when a test steps
 * it, so the gap between the start and the open session can be observed exactly.
 */
#include "platform/singular_sdk.h"

#include "engine/preferences.h"
#include "engine/ref.h"
#include "engine/testing/engine_fixture.h"
#include "platform/platform_components.h"

namespace platform {
namespace {

class SingularSDKTest : public engine::testing::EngineFixture {
 protected:
  // The scene text names its component by type, so the platform's types are registered on top of
  // the engine's before a scene is loaded.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterPlatformComponents();
  }
  void PlaceSDK() {
    LoadScene(R"({"objects": [{"name": "SingularSDKObject",
      "components": [{"type": "SingularSDK", "SingularAPIKey": "key1", "SingularAPISecret": "secret1"}]}]})");
  }
};

TEST_F(SingularSDKTest, StartOpensASessionLaterAndHoldsEventsUntilThen) {
  EXPECT_EQ(SingularSDK::instance(), nullptr);
  PlaceSDK();
  ASSERT_NE(SingularSDK::instance(), nullptr);
  SingularSDK::Event("before_start");
  SingularSDK::SetSessionTimeout(43200);
  SingularSDK::LimitDataSharing(true);
  SingularSDK::TrackingUnder13();
  SingularSDK::InitializeSingularSDK();
  SingularSDK::Event("app_open");
  EXPECT_TRUE(SingularSimulator::Events().empty()) << "the session is not open yet";
  // One second is past the default session delay of 0.5 s, so the held "app_open" is delivered
  // here, ahead of the event sent next.
  StepSeconds(1);
  SingularSDK::Event({{"ad_type", "video"}}, "ad_finished");
  EXPECT_EQ(SingularSimulator::EventNames(), (std::vector<std::string>{"app_open", "ad_finished"}));
  EXPECT_EQ(SingularSimulator::Events()[1].attributes.at("ad_type"), "video");
  EXPECT_EQ(SingularSimulator::Dropped(), std::vector<std::string>{"before_start"});
  const auto& r = SingularSimulator::record();
  EXPECT_TRUE(r.sessionOpen);
  EXPECT_EQ(r.key, "key1");
  EXPECT_EQ(r.secret, "secret1");
  EXPECT_EQ(r.sessionTimeout, 43200);
  EXPECT_TRUE(r.limitDataSharing);
  EXPECT_TRUE(r.under13);
  EXPECT_TRUE(LogContains("Singular (simulated): event ad_finished (ad_type=video)"));
}

TEST_F(SingularSDKTest, StoppedTrackingIsRememberedAcrossRunsUntilResumed) {
  PlaceSDK();
  SingularSDK::StopAllTracking();
  RestartProcess();
  // Asked before the component is placed again, so the answer has to come from what the device
  // stored.
  EXPECT_TRUE(SingularSDK::IsAllTrackingStopped());
  PlaceSDK();
  SingularSDK::InitializeSingularSDK();
  StepSeconds(1);
  SingularSDK::Event("lost");
  EXPECT_TRUE(SingularSimulator::Events().empty());
  // Resuming does not bring "lost" back: an event sent while tracking is stopped is dropped, not
  // held, so the list below holds "kept" alone.
  SingularSDK::ResumeAllTracking();
  SingularSDK::Event("kept");
  EXPECT_EQ(SingularSimulator::EventNames(), std::vector<std::string>{"kept"});
}

TEST_F(SingularSDKTest, ASecondComponentRemovesItself) {
  PlaceSDK();
  auto* first = SingularSDK::instance();
  // Held through a Ref because the object is expected to be destroyed during the next step; the
  // Ref then tests false, where a raw pointer would dangle.
  engine::Ref<SingularSDK> second = engine::GameObject::Create("Another")->AddComponent<SingularSDK>();
  Step();
  EXPECT_EQ(SingularSDK::instance(), first);
  EXPECT_FALSE(second) << "destroyed with its object";
  EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

TEST_F(SingularSDKTest, ConversionValuesReachTheRegisteredHandler) {
  struct Handler : SingularConversionValueUpdatedHandler {
    int last = -1;
    void OnConversionValueUpdated(int value) override { last = value; }
  } handler;
  SingularSimulator::UpdateConversionValue(3);  // nobody listens: nothing happens
  SingularSDK::SetConversionValueUpdatedHandler(&handler);
  SingularSimulator::UpdateConversionValue(7);
  EXPECT_EQ(handler.last, 7);
}

}  // namespace
}  // namespace platform
