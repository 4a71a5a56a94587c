/*
 * Turns a "show" reported by an ad service into a saved running total and the analytics events
 * that carry it. The ad services reach the static methods through a small tracker object provided
 * to the engine's service registry. One call filters the event, raises and saves the total, then
 * passes it as text to the impression events and after them to the day events. Those last depend
 * on the first-launch timestamp in SavedData.
 */
#include "ads/analytics_helper.h"

#include <climits>
#include <cmath>
#include <exception>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "engine/services.h"
#include "engine/time.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/singular_wrapper.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {

namespace {
// Adapts the static helper to the interface that the registry hands out. It holds no state, so one
// shared instance is enough.
class ImpressionTracker : public IAdImpressionTracker {
 public:
  void TrackAdImpressions(const std::string& title, const std::string& event, const AdLocation* location,
                          const std::string& type, const ImpressionData* data) override {
    AnalyticsHelper::TrackAdImpressions(title, event, location, type, data);
  }
};
}  // namespace

void AnalyticsHelper::RegisterWithAdServices() {
  engine::Services::Provide<IAdImpressionTracker>(std::make_shared<ImpressionTracker>());
}

void AnalyticsHelper::TrackAdImpressions(const std::string& _ad_network_title, const std::string& _ad_event_type,
                                         const AdLocation* /*_ad_location*/, const std::string& _ad_type,
                                         const ImpressionData* _impression_data) {
  try {
    if (_ad_event_type.empty() || _ad_type == AdData::TYPE_PANEL) return;
    if (_ad_event_type != AdService::EVENT_SHOW) return;
    // The new total is saved before anything is sent, so an exception from a wrapper still leaves
    // the show counted. With 9 stored, this show is reported as 10 and the next as 11.
    int count = SavedData::GetInt(TOTAL_ADS_FINISHED_KEY, 0) + 1;
    SavedData::SetInt(TOTAL_ADS_FINISHED_KEY, count);
    std::string text = std::to_string(count);
    TrackAdImpressionEvent(_ad_network_title, _ad_type, text, _impression_data);
    TrackAdDayImpressionEvents(_ad_network_title, _ad_type, text);
  } catch (const std::exception&) {
    // Analytics never break the ad flow.
  }
}

void AnalyticsHelper::TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                             const std::string& _ad_impression_count,
                                             const ImpressionData* _impression_data) {
  SingularWrapper::TrackAdImpressionEvent(_ad_network_title, _ad_type, _ad_impression_count);
  FirebaseWrapper::TrackAdImpressionEvent(_ad_network_title, _ad_type, _ad_impression_count, _impression_data);
  // Without a record only the revenue event is dropped; the wrappers above have already received
  // the show.
  if (!_impression_data) return;
  platform::FirebaseAnalytics::LogEvent("ad_impression", {{"ad_platform", _impression_data->ad_platform},
                                                          {"ad_source", _impression_data->ad_source},
                                                          {"ad_unit_name", _impression_data->ad_unit_name},
                                                          {"ad_format", _impression_data->ad_format},
                                                          {"currency", "USD"},
                                                          {"value", _impression_data->value}});
}

void AnalyticsHelper::TrackAdDayImpressionEvents(const std::string& /*_ad_network_title*/,
                                                 const std::string& /*_ad_type*/,
                                                 const std::string& _ad_impression_count) {
  // Written as a negated comparison so that NaN is rejected together with zero and negative
  // timestamps.
  if (!(SavedData::first_launch_timestamp > 0)) return;
  double now = engine::WallClock::UtcNow().SecondsSince(engine::DateTime::FromUnixSeconds(0));
  // A launch 3 days and 5 seconds ago gives 3. One an hour in the future gives -0.04, truncated to
  // zero, which passes the next check as day 0; a full day in the future gives -1 and stops there.
  double days = std::trunc((now - SavedData::first_launch_timestamp) / 86400.0);
  if (days < 0) return;
  // The clamp comes before the cast because converting a double beyond the range of int is
  // undefined behaviour.
  int day = days >= INT_MAX ? INT_MAX : static_cast<int>(days);
  SingularWrapper::TrackAdFirst24hImpressions(day, _ad_impression_count);
  FirebaseWrapper::TrackAdImpressionDay(std::to_string(day));
  FirebaseWrapper::TrackAdFirst24hImpressions(day, _ad_impression_count);
}

}  // namespace Pipwick
