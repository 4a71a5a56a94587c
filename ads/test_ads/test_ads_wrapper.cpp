/*
 * Acts as an ad network without an SDK: a load succeeds within the call, and a show is carried out
 * by the on-screen controller. Init must run first, as it hooks the close callback and enables the
 * service. ShowAd only raises try_show_ad; Update then calls TryShowAd until the placement is
 * known or the wait runs out. The controller's callback leads back through EventAdClosed to
 * AdCompleted, which ends the show.
 */
#include "ads/test_ads/test_ads_wrapper.h"

#include "ads/test_ads/test_ads_controller.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace Pipwick {

TestAdsWrapper::TestAdsWrapper() { service_id = SERVICE_TEST_ADS; }

TestAdsWrapper::~TestAdsWrapper() { subscriptions_.Clear(); }

AppConfigAdNetwork TestAdsWrapper::GetAdnetworkParameters() {
  AppConfigAdNetwork network;
  network.ad_network_id = SERVICE_TEST_ADS;
  network.keyword = "testads";
  network.title = "Test Ads";
  AppConfigAdNetworkSettings settings;
  settings.enabled = true;
  settings.test_mode = 0;
  settings.allow_no_comp = true;
  settings.key1 = "";
  settings.key2 = "";
  settings.key3 = "";
  settings.key1_no_comp = "";
  settings.key2_no_comp = "";
  settings.key3_no_comp = "";
  settings.max_interstitial_attempts = -1;
  settings.max_interstitial_video_attempts = -1;
  settings.max_rewarded_video_attempts = -1;
  settings.max_panel_attempts = -1;
  settings.max_banner_attempts = -1;
  network.settings = settings;
  return network;
}

bool TestAdsWrapper::Supported(const std::string& type) {
  return type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_VIDEO;
}

void TestAdsWrapper::Init() {
  // Without the fake ad's controller a show could never be closed: the service stays disabled.
  auto* controller = TestAdsController::instance();
  if (!controller) {
    engine::Log::Warning("TestAdsWrapper::Init: no TestAdsController in the scene");
    return;
  }
  // Comes before the new setting, so a repeated Init first drops the earlier callback. Placed
  // after Keep, it would take back the callback just set.
  subscriptions_.Clear();
  const int token =
      controller->SetCloseCallback(subscriptions_.Guard([this](bool completed) { EventAdClosed(completed); }));
  // Taken back while the controller lives (a destroyed controller reads as empty).
  engine::Ref<TestAdsController> owner = controller;
  subscriptions_.Keep([owner, token] {
    if (TestAdsController* c = owner.get()) c->ClearCloseCallback(token);
  });
  state = STATE_ENABLED;
}

AdService::LoadResult TestAdsWrapper::LoadAd(const std::shared_ptr<AdData>& _ad,
                                             const AdPreferences* /*_ad_load_preferences*/) {
  if (!_ad || !Supported(_ad->type)) return LoadResult::REFUSED;
  if (_ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
  // Goes by type, not by the slot passed in: with two empty "interstitial_video" slots, loading
  // the first fills both.
  SetAdLoaded("", _ad->type);
  return LoadResult::REQUESTED;
}

bool TestAdsWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  AdService::ShowAd(_ad);
  if (!_ad || !Supported(_ad->type)) return false;
  // Restarts the wait, so frames counted for an earlier show do not shorten this one.
  tries_counter = 0;
  state = STATE_SHOWING_AD;
  try_show_ad = true;
  UpdateSessionAdStats(EVENT_SHOW, _ad->type);
  return true;
}

void TestAdsWrapper::Update() {
  if (try_show_ad) TryShowAd();
}

void TestAdsWrapper::TryShowAd() {
  std::string type;
  std::string location;
  if (location_showing) {
    // Lowered before the controller is called, so later frames do not put up a second ad for the
    // same show.
    try_show_ad = false;
    type = location_showing->ad ? location_showing->ad->type : "";
    location = location_showing->keyword.keyword();
  } else {
    // Counts before comparing: with a limit of 5, calls one to five return here, and the sixth
    // makes the counter 6 and goes on with "undefined" labels.
    if (++tries_counter <= TRIES_LIMIT) return;
    try_show_ad = false;
    type = "undefined";
    location = "undefined";
  }
  if (auto* controller = TestAdsController::instance()) {
    controller->ShowAd(type, location);
  } else {
    engine::Log::Warning("TestAdsWrapper::TryShowAd: no TestAdsController to show the test ad");
  }
}

void TestAdsWrapper::EventAdClosed(bool completed) { AdCompleted(completed); }

}  // namespace Pipwick
