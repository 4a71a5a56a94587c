#pragma once

#include <memory>
#include <string>

#include "ads/ad_service.h"
#include "platform/kidoz/kidoz_sdk.h"

namespace Pipwick {

/// The Kidoz network (id 4): interstitials and rewarded videos for children. Keys: developer id and token,
/// the pair for older users (`key1_no_comp`, `key2_no_comp`) while the user is over the kids-protection
/// limit, else `key1` and `key2`; without both the service stays disabled.
///
/// Kidoz holds one ad per format: the slots of a type share it, so an SDK event addresses every slot of
/// its type. A slot is emptied when its show starts. SDK debug lines go to the switch "Kidoz".
class KidozWrapper : public AdService {
 public:
  KidozWrapper();

  std::string dev_id;
  std::string token;
  /// Whether the current show counts as watched: an interstitial once it opened, a rewarded video once
  /// the SDK reported it done after its start.
  bool completed = false;

  void SetData(const AppConfigAdNetwork& _data) override;
  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  void Update() override;

  // SDK events.
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialReady();
  void OnInterstitialLoadFailed();
  void OnInterstitialNoOffers();
  void OnRewardedDone();
  void OnRewardedVideoStarted();
  void OnRewardedOpened();
  void OnRewardedClosed();
  void OnRewardedReady();
  void OnRewardedLoadFailed();
  void OnRewardedNoOffers();

 private:
  void Subscribe(platform::kidoz::KidozSdk& sdk);
};

}  // namespace Pipwick
