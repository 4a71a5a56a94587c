#pragma once

#include <memory>

#include "ads/ad_service.h"
#include "engine/subscriptions.h"
#include "foundation/app_config_data.h"

namespace Pipwick {

/// The test network (id 100): every load succeeds at once, and a show puts the on-screen fake ad of
/// `TestAdsController` up until one of its buttons closes it, with or without the reward. The ad manager
/// does not create it by itself; a test set-up adds its configuration record (`GetAdnetworkParameters`).
class TestAdsWrapper : public AdService {
 public:
  /// Frames a show waits for its placement before the fake ad goes up without one.
  static constexpr int TRIES_LIMIT = 5;

  TestAdsWrapper();
  /// Takes its close callback back from the controller: a fake ad closed after this calls nothing.
  ~TestAdsWrapper() override;

  int tries_counter = 0;
  /// A show waits to put the fake ad up.
  bool try_show_ad = false;

  /// The configuration record of the test network: enabled, allowed for older users, no keys, no
  /// attempt limits.
  static AppConfigAdNetwork GetAdnetworkParameters();

  void Init() override;
  LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  /// Puts the fake ad up once the show's placement is known; the show lock does not apply.
  void Update() override;

  /// The fake ad was closed.
  void EventAdClosed(bool completed);
  void TryShowAd();

 private:
  static bool Supported(const std::string& type);

  engine::Subscriptions subscriptions_;
};

}  // namespace Pipwick
