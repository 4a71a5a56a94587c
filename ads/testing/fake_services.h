#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_services.h"
#include "engine/services.h"
#include "foundation/sdk_services.h"

namespace Pipwick::testing {

/// Stand-ins for the services the ad manager reaches through `engine::Services`, each answering through
/// the function a test sets (an unset one does nothing, or answers false).
struct FakeAdImpressionTracker : IAdImpressionTracker {
  std::function<void(const std::string&, const std::string&, const AdLocation*, const std::string&,
                     const ImpressionData*)>
      track;
  void TrackAdImpressions(const std::string& title, const std::string& event, const AdLocation* location,
                          const std::string& type, const ImpressionData* data) override {
    if (track) track(title, event, location, type, data);
  }
};

struct FakeAdsConsole : IAdsConsole {
  std::function<void(const std::string&, const std::string&, bool)> last_ad_info;
  std::function<void()> refresh;
  void UpdateLastAdInfo(const std::string& title, const std::string& type, bool completed) override {
    if (last_ad_info) last_ad_info(title, type, completed);
  }
  void RefreshAdsInfo() override {
    if (refresh) refresh();
  }
};

struct FakeGamesHub : IGamesHub {
  bool scene_opened = false;
  bool rewarded_ads_off = false;
  bool SubscriptionSceneOpened() const override { return scene_opened; }
  bool RewardedAdsOff() const override { return rewarded_ads_off; }
};

/// Provides a new `Fake` as the service `Interface` of this process and returns it.
template <class Interface, class Fake>
std::shared_ptr<Fake> ProvideFake() {
  auto fake = std::make_shared<Fake>();
  engine::Services::Provide<Interface>(fake);
  return fake;
}

}  // namespace Pipwick::testing
