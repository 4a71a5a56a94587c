#pragma once

#include <memory>
#include <string>

#include "ads/ad_service.h"
#include "engine/subscriptions.h"
#include "platform/kidoz/kidoz_sdk.h"

namespace Pipwick {

/// The Kidoz network (id 4): interstitials and rewarded videos for children. Keys: developer id and token,
/// the pair for older users (`key1_no_comp`, `key2_no_comp`) while the user is over the kids-protection
/// limit, else `key1` and `key2`; without both the service stays disabled.
///
/// Kidoz holds one ad per format: the slots of a type share it, so an SDK event addresses every slot of
/// its type. A slot is emptied when its show starts. SDK debug lines go to the switch "Kidoz".
///
/// A show counts as watched (the base's `completed`, cleared at its start) once an interstitial opened,
/// or once a rewarded video reported "done" after its start.
class KidozWrapper : public AdService {
 public:
  KidozWrapper();
  /// Its SDK subscriptions go with it: an SDK event after this calls nothing.
  ~KidozWrapper() override;

  std::string dev_id;
  std::string token;

  void SetData(const AppConfigAdNetwork& _data) override;
  void Init() override;
  LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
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
  void Subscribe(const std::shared_ptr<platform::kidoz::KidozSdk>& sdk);

  engine::Subscriptions subscriptions_;
};

}  // namespace Pipwick
