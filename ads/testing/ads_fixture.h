#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ads_components.h"
#include "ads/testing/test_ad_service.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "foundation/app_config.h"
#include "foundation/quillog_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "platform/full_screen_activity.h"
#include "shell/shell_components.h"

namespace Pipwick::testing {

/// Steps the ad manager once per engine frame, as the SDK root does.
class AdServicesDriver : public engine::Component {
 public:
  void Update() override { AdServices::Update(); }
};

/// The foundation fixture with the shell and the ads registered, an applied configuration that tests
/// fill in (`Network`, `Placement`, `settings`), the event log and the ad tracker switched on, and
/// scripted test networks in place of the real ones.
class AdsFixture : public FoundationFixture {
 protected:
  static constexpr const char* LOG_URL = "https://log.example.invalid/event";
  static constexpr const char* TRACKER_URL = "https://tracker.example.invalid/ad";

  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterShellComponents();
    RegisterAdsComponents();
  }

  void SetUp() override {
    FoundationFixture::SetUp();
    AppConfigSettings s;
    s.ads_enabled = true;
    s.rewarded_ads_enabled = true;
    s.interstitial_ads_enabled = true;
    s.quillog_enabled = true;
    s.quillog_url = LOG_URL;
    s.quillog_init_amount = 1.0;
    s.quillog_max_events = 100000;
    s.ad_tracker_enabled = true;
    s.ad_tracker_link = TRACKER_URL;
    AppConfig::settings = s;
    AppConfig::ads.clear();
    AppConfig::ad_networks.clear();
    AppConfig::state = AppConfig::STATE_LOADING;
    SavedData::Init();
    QuillogWrapper::Init();
  }

  AppConfigSettings& settings() { return *AppConfig::settings; }

  /// Game frames as the host runs them. A full-screen ad that is up at the start of a step plays out
  /// first: its time passes on the device in steps of `dt` while no frame runs, and the frame then
  /// carries the time spent away (so the device clock, which follows the frames, has moved by the ad).
  void Step(int frames = 1, double dt = FRAME) {
    for (int i = 0; i < frames; ++i) {
      if (platform::FullScreenActivity::IsOpen()) platform::FullScreenActivity::RunUntilClosed(dt);
      platform::FullScreenActivity::Step(dt);
    }
  }
  /// Game frames of `dt` until `seconds` of frame time have passed (time under an ad not counted).
  void StepSeconds(double seconds, double dt = FRAME) {
    for (double done = 0; done + dt / 2 < seconds; done += dt) Step(1, dt);
  }
  /// Game frames as `Step` runs them until `done` is true or `maxFrames` ran.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000, double dt = FRAME) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(1, dt);
    }
    return done();
  }

  /// A fresh process and configuration for the next case of a table test.
  void FreshCase() {
    AdsFixture::TearDown();
    AdsFixture::SetUp();
  }

  /// Registers a scripted network under the class name that `id` leads to (it replaces a real one).
  std::shared_ptr<TestAdBehaviour> UseTestNetwork(int id) {
    auto behaviour = std::make_shared<TestAdBehaviour>();
    AdServices::RegisterServiceClass(AdServices::GetServiceClassName(id),
                                     [id, behaviour] { return std::make_unique<TestAdService>(id, behaviour); });
    return behaviour;
  }
  /// A network record of the configuration.
  AppConfigAdNetwork& Network(int id, const std::string& title, bool enabled = true, bool allow_no_comp = false) {
    AppConfigAdNetwork n;
    n.ad_network_id = id;
    n.title = title;
    n.settings.emplace();
    n.settings->enabled = enabled;
    n.settings->allow_no_comp = allow_no_comp;
    n.settings->key1 = title + "-key";
    AppConfig::ad_networks.push_back(n);
    return AppConfig::ad_networks.back();
  }
  /// An ad record under the location `keyword` (a location record is added when the keyword is new).
  AppConfigAd& Placement(const std::string& keyword, int network, const std::string& key, const std::string& type,
                         int fill_rate = 1, int priority = 0, bool enabled = true) {
    AppConfigLocation* location = nullptr;
    for (auto& l : AppConfig::ads)
      if (l.keyword == keyword) location = &l;
    if (!location) {
      AppConfigLocation l;
      l.keyword = keyword;
      l.location_id = static_cast<int>(AppConfig::ads.size()) + 1;
      l.ad.emplace();
      AppConfig::ads.push_back(l);
      location = &AppConfig::ads.back();
    }
    AppConfigAd ad;
    ad.ad_network_id = network;
    ad.key = key;
    ad.key_no_comp = key + "-nc";
    ad.type = type;
    ad.fill_rate = fill_rate;
    ad.priority = priority;
    ad.enabled = enabled;
    ad.ad_id = 1000 + static_cast<int>(location->ad->size());
    ad.campaign_id = 7;
    location->ad->push_back(ad);
    return location->ad->back();
  }

  /// The manager started as the root starts it, stepped by the engine's frames.
  void StartManager() {
    AdServices::Init();
    auto* driver = engine::GameObject::Create("AdServicesDriver");
    driver->AddComponent<AdServicesDriver>();
  }
  /// The configuration counts as loaded; the next frame reads it.
  void LoadConfig(int frames = 1) {
    AppConfig::state = AppConfig::STATE_LOADED;
    Step(frames);
  }
  /// Start, load and read in one go; the slots of "Fill" networks are loaded after it.
  void StartEnabled() {
    StartManager();
    LoadConfig(2);
  }

  static TestAdService* Service(int id) {
    for (auto& s : AdServices::ad_services)
      if (s->service_id == id) return dynamic_cast<TestAdService*>(s.get());
    return nullptr;
  }
  static std::shared_ptr<AdData> Slot(int network, const std::string& key, const std::string& type) {
    for (auto& slot : AdServices::unique_ads)
      if (slot->ad_network_id == network && slot->key == key && slot->type == type) return slot;
    return nullptr;
  }

  /// A seed whose first draw of the fill-rate range [0, 65535) lies in [lo, hi).
  static uint64_t SeedWithDraw(int lo, int hi) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
      engine::Random::InitState(seed);
      const int n = engine::Random::Range(0, 65535);
      if (n >= lo && n < hi) return seed;
    }
    ADD_FAILURE() << "no seed draws in [" << lo << ", " << hi << ")";
    return 0;
  }
  static std::vector<int> Networks(const std::vector<std::shared_ptr<AdLocation>>& candidates) {
    std::vector<int> out;
    for (auto& c : candidates) out.push_back(c->ad->ad_network_id);
    return out;
  }
  /// Shows at `keyword` and lets the network close the ad on the next frame; the id of the network that
  /// showed it, 0 when nothing was shown.
  int ShowAndClose(const AdLocationKeyword& keyword, bool completed = true) {
    if (!AdServices::ShowAd(keyword)) return 0;
    const int id = AdServices::active_service->service_id;
    Step();
    Service(id)->Close(completed);
    Step();
    return id;
  }

  /// Event-log entries sent so far, by type ("ads_shown" ...), as their addresses.
  std::vector<std::string> LogEntries(const std::string& type) {
    std::vector<std::string> out;
    for (auto& r : Web().RequestsTo(LOG_URL))
      if (r.url.find("&type=" + type + "&") != std::string::npos) out.push_back(r.url);
    return out;
  }
  std::vector<std::string> TrackerCalls() {
    std::vector<std::string> out;
    for (auto& r : Web().RequestsTo(TRACKER_URL)) out.push_back(r.url);
    return out;
  }
};

}  // namespace Pipwick::testing
