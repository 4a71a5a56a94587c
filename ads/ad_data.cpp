/*
 * Moves one ad slot between empty, loading and loaded, and works out how long to wait before the
 * next load. Each failure raises the attempt count, which sets both the wait and whether another
 * load is allowed.
 */
#include "ads/ad_data.h"

#include <climits>

#include "ads/ad_service.h"
#include "engine/time.h"
#include "foundation/quillog_wrapper.h"

namespace Pipwick {

AdData::AdData(int _ad_network_id, std::string _key, std::string _key_no_comp, std::string _type,
               const std::shared_ptr<AdLocation>& _ad_location)
    : ad_network_id(_ad_network_id),
      ad_location(_ad_location),
      key(std::move(_key)),
      key_no_comp(std::move(_key_no_comp)),
      type(std::move(_type)) {}

void AdData::SetMaxAttempts() {
  // Without a bound service the present limit is kept, so the service has to be set before this
  // call.
  if (!ad_service) return;
  if (type == TYPE_INTERSTITIAL) {
    max_attempts = ad_service->max_interstitial_attempts;
  } else if (type == TYPE_INTERSTITIAL_VIDEO) {
    max_attempts = ad_service->max_interstitial_video_attempts;
  } else if (type == TYPE_VIDEO) {
    max_attempts = ad_service->max_rewarded_video_attempts;
  } else if (type == TYPE_PANEL) {
    max_attempts = ad_service->max_panel_attempts;
  } else if (type == TYPE_BANNER) {
    max_attempts = ad_service->max_banner_attempts;
  }
}

void AdData::SetStartedLoading() {
  start_load_time = engine::Time::unscaledTime();
  state = STATE_LOADING;
  preload_timeout = LOAD_TIMEOUT;
}

void AdData::SetLoaded() {
  QuillogWrapper::Log(QuillogWrapper::LOG_CATEGORY_ADS, QuillogWrapper::GetAdNetworkObjectByServiceID(ad_network_id),
                      QuillogWrapper::LOG_TYPE_AD_LOADED, type, engine::Time::unscaledTime() - start_load_time);
  state = STATE_LOADED;
  // Starting from -1, the SetEmpty that follows the ad's use gives attempt 0 and no wait.
  attempt = -1;
}

void AdData::SetEmpty() {
  state = STATE_EMPTY;
  // The count rises before the wait is computed, so a first failure takes it from 0 to 1 and waits
  // 3 seconds. It stops at INT_MAX because going further would overflow.
  if (attempt < INT_MAX) ++attempt;
  preload_timeout = GetTimeoutLenght(attempt);
}

void AdData::SetFailedToLoad() { SetEmpty(); }

int AdData::GetTimeoutLenght(int _iteration) {
  if (_iteration <= 0) return 0;
  // The wider type holds the first doubling past the int range, so it can be compared and capped.
  long long timeout = DEFAULT_TIMEOUT_LENGHT;
  for (int i = 1; i < _iteration; ++i) {
    timeout *= 2;
    if (timeout >= INT_MAX) return INT_MAX;
  }
  return static_cast<int>(timeout);
}

bool AdData::CanLoadAd() const { return max_attempts < 0 || attempt < max_attempts; }

}  // namespace Pipwick
