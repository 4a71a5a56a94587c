/*
 * Tests the test network at two levels. Some cases bind it into the ad manager and follow a show
 * from AdServices::ShowAd through the frames to the button press and the caller's result. Others
 * build the service directly and call Init, LoadAd, ShowAd and Update by hand, which allows exact
 * counting of tries and control over lifetimes. SetUp loads the controller scene beforehand,
 * because Init leaves the service disabled without it.
 */
#include "ads/test_ads/test_ads_wrapper.h"

#include <optional>

#include "ads/test_ads/test_ads_controller.h"
#include "ads/test_ads/test_ads_references.h"
#include "ads/testing/ads_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Pipwick {
namespace {

class TestAdsWrapperTest : public testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    LoadControllerScene();
  }
  void LoadControllerScene() {
    LoadScene(R"({"objects": [{"name": "TestAds", "components": [
                  {"type": "TestAdsController", "testAdsTemplate": {"template": "TestAd"}}]}]})");
  }

  /// The test network bound into the ad manager the way reading a configuration binds a network, with one
  /// slot of `type` at "movie_theater".
  TestAdsWrapper* AddToManager(const std::string& type = "video") {
    auto service = std::make_unique<TestAdsWrapper>();
    service->SetData(TestAdsWrapper::GetAdnetworkParameters());
    // Needs the controller scene to be loaded already; otherwise the service would enter the
    // manager disabled.
    service->Init();
    auto location = std::make_shared<AdLocation>();
    location->keyword = AdLocation::KEYWORD_MOVIE_THEATER;
    location->fill_rate = 1;
    auto slot = std::make_shared<AdData>(AdService::SERVICE_TEST_ADS, "", "", type, location);
    location->ad = slot;
    // The slot keeps a plain pointer to the service. It stays valid after the move below, which
    // hands over ownership without moving the object itself.
    slot->ad_service = service.get();
    slot->SetMaxAttempts();
    service->ads.push_back(slot);
    AdServices::ad_locations.push_back(location);
    AdServices::unique_ads.push_back(slot);
    AdServices::ad_services.push_back(std::move(service));
    return static_cast<TestAdsWrapper*>(AdServices::ad_services.back().get());
  }
  /// The manager running with its configuration read.
  void RunManager() {
    StartManager();
    // Sets the state by hand, since AddToManager has already built the locations, slots and
    // services that reading a configuration would produce.
    AdServices::state = AdServices::STATE_ENABLED;
    Step();
  }
  static engine::Button* FindButton(const char* name) {
    auto* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  // Takes a pointer to member, so one helper reads either label. The placeholder text makes a
  // comparison fail readably when no fake ad is up, instead of dereferencing an empty reference.
  static std::string Label(engine::Ref<engine::Text> TestAdsReferences::*label) {
    auto* controller = TestAdsController::instance();
    if (!controller || !controller->testAdsReferences) return "<no test ad>";
    return ((*controller->testAdsReferences).*label)->text;
  }
};

TEST_F(TestAdsWrapperTest, ItsConfigurationRecord) {
  AppConfigAdNetwork n = TestAdsWrapper::GetAdnetworkParameters();
  EXPECT_EQ(n.ad_network_id, 100);
  EXPECT_EQ(n.keyword, "testads");
  EXPECT_EQ(n.title, "Test Ads");
  ASSERT_TRUE(n.settings);
  EXPECT_TRUE(n.settings->enabled);
  EXPECT_EQ(n.settings->test_mode, 0);
  EXPECT_TRUE(n.settings->allow_no_comp);
  for (const auto* key : {&n.settings->key1, &n.settings->key2, &n.settings->key3, &n.settings->key1_no_comp,
                          &n.settings->key2_no_comp, &n.settings->key3_no_comp})
    EXPECT_EQ(*key, "");
  for (int limit : {n.settings->max_interstitial_attempts, n.settings->max_interstitial_video_attempts,
                    n.settings->max_rewarded_video_attempts, n.settings->max_panel_attempts, n.settings->max_banner_attempts})
    EXPECT_EQ(limit, -1);
}

TEST_F(TestAdsWrapperTest, TheFakeAdsButtonsEndTheShowWithAndWithoutReward) {
  struct Case {
    const char* button;
    bool paid;
  };
  for (auto c : {Case{"BtnCloseCompleted", true}, Case{"BtnCloseNotCompleted", false}}) {
    FreshCase();
    // FreshCase runs only the base fixture's TearDown and SetUp, not this class's SetUp, so the
    // controller scene has to be loaded again.
    LoadControllerScene();
    auto* service = AddToManager();
    RunManager();
    ASSERT_EQ(AdServices::unique_ads[0]->state, AdData::STATE_LOADED) << "loaded on the first preloading frame";
    std::optional<bool> result;
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool completed) { result = completed; }));
    EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
    // AdServices::ShowAd only marks the show as waiting; the fake ad and its labels appear when
    // the service's Update runs in this frame.
    Step();
    EXPECT_EQ(Label(&TestAdsReferences::textAdLocationName), "movie_theater");
    EXPECT_EQ(Label(&TestAdsReferences::textAdTypeName), "video");
    // Leaves the ad up long enough to show that time alone does not end it; only the button press
    // below does.
    StepSeconds(8);
    EXPECT_EQ(service->state, AdService::STATE_SHOWING_AD) << "no show lock: the fake ad waits for its buttons";
    ASSERT_NE(FindButton(c.button), nullptr);
    FindButton(c.button)->Press();
    Step();
    EXPECT_EQ(result, c.paid) << c.button;
    EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
    EXPECT_EQ(engine::GameObject::Find("TestAd"), nullptr);
  }
}

TEST_F(TestAdsWrapperTest, WithoutAPlacementTheFakeAdGoesUpUndefinedAfterFiveTries) {
  TestAdsWrapper service;
  service.Init();
  // The slot has no location and the service is called directly, not through the manager, so
  // location_showing stays empty and the wait has to run out.
  auto slot = std::make_shared<AdData>(AdService::SERVICE_TEST_ADS, "", "", "interstitial", nullptr);
  ASSERT_TRUE(service.ShowAd(slot));
  EXPECT_EQ(service.state, AdService::STATE_SHOWING_AD);
  // These five calls bring tries_counter to 5, which is still within the limit, so no ad is up
  // yet.
  for (int i = 0; i < TestAdsWrapper::TRIES_LIMIT; ++i) service.Update();
  EXPECT_TRUE(service.try_show_ad);
  EXPECT_FALSE(TestAdsController::instance()->testAdsReferences);
  // The sixth call makes the counter 6, passes the limit and puts the ad up.
  service.Update();
  EXPECT_FALSE(service.try_show_ad);
  EXPECT_EQ(Label(&TestAdsReferences::textAdLocationName), "undefined");
  EXPECT_EQ(Label(&TestAdsReferences::textAdTypeName), "undefined");
  // Closes through the controller without a button, which still reaches the service by the
  // callback that Init set.
  TestAdsController::instance()->CloseAd(true);
  EXPECT_EQ(service.state, AdService::STATE_ENABLED);
  EXPECT_TRUE(service.ad_completed);
}

TEST_F(TestAdsWrapperTest, LoadsFillEverySlotOfTheTypeAtOnce) {
  TestAdsWrapper service;
  service.Init();
  // The keys differ but the type is the same, so the checks below show that loading one slot also
  // fills the other.
  for (const char* key : {"a", "b"}) service.ads.push_back(std::make_shared<AdData>(100, key, key, "interstitial_video", nullptr));
  EXPECT_EQ(service.LoadAd(service.ads[0], nullptr), AdService::LoadResult::REQUESTED);
  EXPECT_EQ(service.ads[0]->state, AdData::STATE_LOADED);
  EXPECT_EQ(service.ads[1]->state, AdData::STATE_LOADED);
  EXPECT_EQ(service.LoadAd(service.ads[0], nullptr), AdService::LoadResult::NOT_EMPTY) << "a loaded slot is left alone";
  // A type outside the three supported ones: LoadAd refuses it and ShowAd returns false before the
  // state changes, so the service stays enabled.
  auto panel = std::make_shared<AdData>(100, "p", "p", "panel", nullptr);
  EXPECT_EQ(service.LoadAd(panel, nullptr), AdService::LoadResult::REFUSED);
  EXPECT_FALSE(service.ShowAd(panel));
  EXPECT_EQ(service.state, AdService::STATE_ENABLED);
}

TEST_F(TestAdsWrapperTest, WithoutAControllerTheServiceStaysDisabled) {
  // Removes the controller at once, without waiting for a frame, so that Init already finds no
  // live instance.
  engine::DestroyImmediate(engine::GameObject::Find("TestAds"));
  TestAdsWrapper service;
  service.Init();
  EXPECT_EQ(service.state, AdService::STATE_DISABLED);
  EXPECT_TRUE(LogContains("TestAdsWrapper::Init: no TestAdsController in the scene"));
}

TEST_F(TestAdsWrapperTest, AServiceThatIsGoneIsNotCalledWhenTheFakeAdCloses) {
  auto service = std::make_unique<TestAdsWrapper>();
  service->Init();
  auto* controller = TestAdsController::instance();
  ASSERT_TRUE(controller->close_callback);
  // The destructor clears the subscriptions, which runs the cleanup kept by Init and empties the
  // controller's callback.
  service.reset();
  EXPECT_FALSE(controller->close_callback) << "taken back from the controller";
  controller->CloseAd(true);  // under the sanitizer a call into the freed service would be caught

  // A newer service's callback is not taken back by an older one that goes.
  auto older = std::make_unique<TestAdsWrapper>();
  older->Init();
  TestAdsWrapper newer;
  newer.Init();
  // On this controller the first service got token 1, the older one 2 and the newer one 3. The
  // older one's cleanup passes 2, which no longer matches 3, so the callback stays.
  older.reset();
  ASSERT_TRUE(controller->close_callback);
  auto slot = std::make_shared<AdData>(AdService::SERVICE_TEST_ADS, "", "", "video", nullptr);
  // Puts the newer service into the showing state, so its return to enabled below can only come
  // from hearing the close.
  ASSERT_TRUE(newer.ShowAd(slot));
  controller->CloseAd(true);
  EXPECT_EQ(newer.state, AdService::STATE_ENABLED) << "the newer service heard the close";
}

}  // namespace
}  // namespace Pipwick
