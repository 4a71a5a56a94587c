/*
 * Gives ad networks their shared behaviour: limits from the configuration, the life of a show,
 * slot updates and event tracking. A show begins in ShowAd, which resets the results and starts a
 * countdown, and ends in AdCompleted, which decides whether it counts as completed. Update ends a
 * show itself when the countdown runs out first. Load answers reach the slots by key and type, and
 * shown ads raise the session counters in AdServices that the tracker link also reads.
 */
#include "ads/ad_service.h"

#include "ads/ad_services.h"
#include "engine/services.h"
#include "engine/url.h"
#include "foundation/app_config.h"
#include "foundation/quillog_wrapper.h"
#include "foundation/stats_tracker.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

std::string Escape(const std::string& text) { return engine::Url::EscapeDataString(text); }

}  // namespace

// The class is named because a constructor never reaches a derived class's override.
AdService::AdService() { AdService::LogSDKVersions(); }

void AdService::SetData(const AppConfigAdNetwork& _data) {
  title = _data.title.value_or("");
  // Without a settings record the limits and the test mode keep their present values, while the
  // title is replaced either way.
  if (_data.settings) {
    const AppConfigAdNetworkSettings& s = *_data.settings;
    max_interstitial_attempts = s.max_interstitial_attempts;
    max_interstitial_video_attempts = s.max_interstitial_video_attempts;
    max_rewarded_video_attempts = s.max_rewarded_video_attempts;
    max_panel_attempts = s.max_panel_attempts;
    max_banner_attempts = s.max_banner_attempts;
    test_mode = s.test_mode > 0;
  }
}

// The base only answers that a load was requested; it neither touches the slot nor marks it as
// loading.
AdService::LoadResult AdService::LoadAd(const std::shared_ptr<AdData>& /*_ad*/,
                                        const AdPreferences* /*_ad_load_preferences*/) {
  return LoadResult::REQUESTED;
}

bool AdService::ShowAd(const std::shared_ptr<AdData>& _ad) {
  ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
  ad_show_start = engine::WallClock::UtcNow();
  ad_showing = _ad;
  // The slot holds its placement weakly, so this is null when the placement is gone as well as
  // when no ad was given.
  location_showing = _ad ? _ad->ad_location.lock() : nullptr;
  // A result belongs to one show: the last show's must not be read as this one's.
  ad_started = false;
  completed = false;
  ad_completed = false;
  return true;
}

// Keeps a show whose end is never reported from blocking the service for good. The countdown runs
// only in the showing state, which ShowAd above does not set itself. AdCompleted leaves that
// state, so the time-out fires once per show.
void AdService::Update() {
  if (state != STATE_SHOWING_AD) return;
  ad_failed_timeout -= TimeUtils::capped_unscaled_delta_time();
  if (ad_failed_timeout > 0) return;
  QuillogWrapper::LogError(QuillogWrapper::LOG_CATEGORY_ADS, QuillogWrapper::GetAdNetworkObjectByServiceID(service_id),
                           QuillogWrapper::LOG_TYPE_ADS_REMOVED_SHOW_LOCK, "");
  // The network never reported an end, so nothing says the ad was watched; the reward time still decides.
  AdCompleted(false);
}

// Calls fn on each slot of the type until fn returns false. An empty key matches every slot of
// that type, so an answer without a key reaches them all.
template <class Fn>
void AdService::ForEachSlot(const std::string& key, const std::string& type, Fn fn) const {
  for (const auto& slot : ads) {
    if (!slot || slot->type != type) continue;
    if (!key.empty() && slot->key != key) continue;
    if (!fn(*slot)) return;
  }
}

void AdService::SetAdLoaded(const std::string& _key, const std::string& _type) {
  ForEachSlot(_key, _type, [](AdData& slot) {
    slot.SetLoaded();
    return true;
  });
}

void AdService::SetAdEmpty(const std::string& _key, const std::string& _type) {
  ForEachSlot(_key, _type, [](AdData& slot) {
    slot.SetEmpty();
    return true;
  });
}

void AdService::SetAdFailedToLoad(const std::string& _key, const std::string& _type) {
  ForEachSlot(_key, _type, [](AdData& slot) {
    slot.SetFailedToLoad();
    return true;
  });
}

int AdService::GetAdState(const std::string& _key, const std::string& _type) const {
  // No slot state is negative, so -1 can only mean that nothing matched. Returning false below
  // stops at the first match.
  int found = -1;
  ForEachSlot(_key, _type, [&](AdData& slot) {
    found = slot.state;
    return false;
  });
  return found;
}

// An empty result means no tracker address is configured, and the caller then sends nothing.
std::string AdService::TrackerLink(const std::string& _event_type, const AdLocation* _location,
                                   const std::string& _ad_type) const {
  if (!AppConfig::settings || !AppConfig::settings->ad_tracker_link || AppConfig::settings->ad_tracker_link->empty())
    return {};
  // Free texts are escaped so that a character such as & in a title cannot start a new parameter.
  std::string link = *AppConfig::settings->ad_tracker_link + "?action=" + Escape(_event_type) +
                     "&ad_network=" + Escape(title) + "&ad_type=" + Escape(_ad_type);
  if (_event_type == EVENT_SHOW) {
    // The other ad types do not raise the total, so their show events send 0 instead of a count
    // they had no part in.
    const bool counted = _ad_type == AdData::TYPE_VIDEO || _ad_type == AdData::TYPE_INTERSTITIAL_VIDEO ||
                         _ad_type == AdData::TYPE_INTERSTITIAL;
    link += "&ad_count=" + std::to_string(counted ? AdServices::total_shown : 0);
  }
  if (_location) {
    // A placement without a slot still sends its ids, with an empty key.
    link += "&ad_id=" + std::to_string(_location->ad_id) + "&ad_key=" + Escape(_location->ad ? _location->ad->key : "") +
            "&ad_location=" + Escape(_location->keyword.keyword()) +
            "&ad_campaign_id=" + std::to_string(_location->campaign_id);
  }
  return link;
}

void AdService::TrackEvent(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type,
                           const ImpressionData* _impression_data) {
  if (_event_type.empty() || _ad_type.empty() || title.empty()) return;
  // Requests are reported only when the configuration turns them on; the other event types do not
  // depend on that switch.
  if (_event_type == EVENT_REQUEST && !(AppConfig::settings && AppConfig::settings->ad_requests_tracker_enabled)) return;
  // The counters must rise before the link is built, so that its count includes this show: with 4
  // ads shown so far, the fifth sends 5.
  UpdateSessionAdStats(_event_type, _ad_type);
  if (auto* tracker = engine::Services::Get<IAdImpressionTracker>("AdService::TrackEvent"))
    tracker->TrackAdImpressions(title, _event_type, _location, _ad_type, _impression_data);
  const std::string link = TrackerLink(_event_type, _location, _ad_type);
  if (!link.empty()) StatsTracker::CallUrl(link);
}

void AdService::UpdateSessionAdStats(const std::string& _event_type, const std::string& _ad_type) {
  if (_event_type != EVENT_SHOW) return;
  if (_ad_type == AdData::TYPE_INTERSTITIAL) {
    ++AdServices::interstitials_shown;
  } else if (_ad_type == AdData::TYPE_INTERSTITIAL_VIDEO) {
    ++AdServices::interstitial_videos_shown;
  } else if (_ad_type == AdData::TYPE_VIDEO) {
    ++AdServices::rewarded_videos_shown;
  } else {
    // Leaving here keeps the total in step with the three counters above, since types without a
    // counter do not raise it.
    return;
  }
  ++AdServices::total_shown;
}

// Either sign is enough: the caller reports completion, or the show lasted longer than the reward
// time. With a reward time of 20, a show reported as not completed fails at exactly 20 seconds and
// passes at 21.
void AdService::AdCompleted(bool _completed) {
  const double seconds = engine::WallClock::UtcNow().SecondsSince(ad_show_start);
  state = STATE_ENABLED;
  // Before any settings are loaded, the default of a fresh settings record stands in.
  const double reward_time = AppConfig::settings ? AppConfig::settings->ad_reward_time : AppConfigSettings{}.ad_reward_time;
  ad_completed = seconds > reward_time || _completed;
  // The console entry needs a network title and an ad type; without them the show still ends, only
  // unlisted.
  if (!title.empty() && ad_showing && !ad_showing->type.empty()) {
    if (auto* console = engine::Services::Get<IAdsConsole>("AdService::AdCompleted"))
      console->UpdateLastAdInfo(title, ad_showing->type, ad_completed);
  }
}

}  // namespace Pipwick
