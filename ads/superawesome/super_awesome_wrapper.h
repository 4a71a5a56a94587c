#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "engine/subscriptions.h"
#include "platform/superawesome/super_awesome_sdk.h"

namespace Pipwick {

/// The SuperAwesome network (id 3): interstitials and rewarded videos for children. Its key (`key1_no_comp`
/// while the user is over the kids-protection limit, else `key1`) only switches the service on; the SDK
/// is not given it. A slot's key is a list of placement ids separated by ";": a load asks for one of them
/// at random, a show plays the first that has an ad. A slot is emptied when its ad closes, or when a show
/// finds no ad. SDK debug lines go to the switch "SuperAwesome".
///
/// A show counts as watched (the base's `completed`, cleared at its start) once an interstitial was
/// shown, or once a video ended after it was shown.
class SuperAwesomeWrapper : public AdService {
 public:
  SuperAwesomeWrapper();
  /// Its SDK callbacks go with it: an SDK event after this calls nothing.
  ~SuperAwesomeWrapper() override;

  std::string app_key;

  void SetData(const AppConfigAdNetwork& _data) override;
  void Init() override;
  LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  void Update() override;

  /// One of the slot's placement ids, drawn uniformly with the game's random source.
  int SelectKeyForLoad(const AdData& _ad) const;
  /// The first of the slot's placement ids, in list order, for which the SDK has an ad of the slot's
  /// type; 0 when none has.
  int SelectKeyForShow(const AdData& _ad) const;
  /// Each text as an integer; one that is not a number is 0.
  static std::vector<int> ParseStringArrToIntArr(const std::vector<std::string>& _values);

  // SDK events, one handler per format.
  void OnInterstitialEvent(int _placement_id, platform::superawesome::SAEvent _event);
  void OnVideoEvent(int _placement_id, platform::superawesome::SAEvent _event);

 private:
  /// The slot's placement ids: its key for the current user, split at ";".
  std::vector<int> PlacementIds(const AdData& _ad) const;
  void OnEvent(const std::string& _type, const char* _label, int _placement_id, platform::superawesome::SAEvent _event);

  engine::Subscriptions subscriptions_;
};

}  // namespace Pipwick
