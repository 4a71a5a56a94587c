/*
 * Builds the entries of the event log and sends each as one GET request. Init has to run first: it
 * copies the address, the cap and the switches from the applied configuration and decides whether
 * this installation takes part. Log and LogError both lead to LogEvent, which checks that state,
 * counts the entry and sends the address made by EntryUrl. The state is static and shared by all
 * callers, and a process reset puts it back to its silent defaults.
 */
#include "foundation/quillog_wrapper.h"

#include <cmath>
#include <cstdio>

#include "engine/culture.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/url.h"
#include "foundation/analytics_config.h"
#include "foundation/platform_utils.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

// These values repeat the initialisers in the class and must be kept the same, so that a reset
// process starts like a new one.
engine::ProcessState::Registrar reset("Pipwick::QuillogWrapper", [] {
  QuillogWrapper::logging_url.clear();
  QuillogWrapper::enabled = false;
  QuillogWrapper::max_events_per_session = 3;
  QuillogWrapper::events_logged = 0;
  QuillogWrapper::initialized = false;
});

// A query component: everything but the unreserved characters is escaped, except the comma, which the
// log's readers expect as the decimal comma of values.
std::string Escape(const std::string& text) { return engine::Url::EscapeDataString(text, {.keepCommas = true}); }

}  // namespace

void QuillogWrapper::Init() {
  const AppConfigSettings* settings = AnalyticsConfig::Settings();
  // Without an applied configuration nothing is changed, so Init can be called again later.
  if (!settings) return;
  logging_url = settings->quillog_url.value_or("");
  max_events_per_session = settings->quillog_max_events;
  double number = 0;
  if (SavedData::HasKey(QUILLOG_TRACK_AMOUNT)) {
    number = SavedData::GetDouble(QUILLOG_TRACK_AMOUNT, 0);
  } else {
    number = engine::Random::ValueDouble();
    SavedData::SetDouble(QUILLOG_TRACK_AMOUNT, number);
    engine::Log::Info("Initializing quillog with track amount " +
                      engine::Culture::FormatDouble(number, engine::Culture::Current(), 0));
  }
  // The limit is inclusive: a saved number of 0.4 takes part at an amount of 0.4 but not at 0.3.
  // The entry count is left alone, so a second Init does not renew the cap.
  enabled = number <= settings->quillog_init_amount && settings->quillog_enabled;
  initialized = true;
}

void QuillogWrapper::Log(const std::string& category, const std::string& object, const std::string& type,
                         const std::string& message, double value) {
  if (type == LOG_TYPE_AD_LOADED) return;
  LogEvent(category, object, type, message, value);
}

void QuillogWrapper::LogError(const std::string& category, const std::string& object, const std::string& type,
                              const std::string& message) {
  LogEvent(category, object, type, message, 0);
}

std::string QuillogWrapper::EntryUrl(const std::string& category, const std::string& object, const std::string& type,
                                     const std::string& message, double value) {
  std::string url = logging_url + "?" + "category=" + Escape(category) + "&object=" + Escape(object) +
                    "&type=" + Escape(type);
  // The number follows the current culture, so 1.5 becomes "1.50" or "1,50"; a value of 0 leaves
  // the parameter out.
  if (value != 0) url += "&value=" + Escape(engine::Culture::FormatFixed(value, 2, engine::Culture::Current()));
  url += "&msg=" + Escape(message) + "&plaform=" + Escape(PlatformUtils::GetCurrentPlatformName("android")) +
         "&bundle_id=" + Escape(SystemUtils::GetBundleID()) + "&app_version=" + Escape(engine::Application::version()) +
         "&production_app_id=" + Escape(AnalyticsConfig::ProductionAppId());
  return url;
}

void QuillogWrapper::LogEvent(const std::string& category, const std::string& object, const std::string& type,
                              const std::string& message, double value) {
  if (!enabled || !initialized || events_logged >= max_events_per_session || logging_url.empty()) return;
  // The entry is counted before it is sent, so a request that fails still uses up the cap. With a
  // cap of 2, the counts 0 and 1 pass and the third entry stops.
  events_logged++;
  engine::WebRequest::Get(EntryUrl(category, object, type, message, value))->Send();
}

std::string QuillogWrapper::GetAdNetworkObjectByServiceID(int ad_network_id) {
  // The position is the id minus 1, so id 7 gives the entry at index 6, ads_ironsource. The order
  // must not change, and a new entry at the end needs the upper bound below raised with it.
  static const char* const OBJECTS[] = {
      LOG_OBJECT_ADS_CHARTBOOST, LOG_OBJECT_ADS_INMOBI,  LOG_OBJECT_ADS_SUPERAWESOME, LOG_OBJECT_ADS_KIDOZ,
      LOG_OBJECT_ADS_ADMOB,      LOG_OBJECT_ADS_APPLOVIN, LOG_OBJECT_ADS_IRONSOURCE, LOG_OBJECT_ADS_FYBER,
      LOG_OBJECT_ADS_AERSERV,    LOG_OBJECT_ADS_AD_COLONY, LOG_OBJECT_ADS_HEYZAP,    LOG_OBJECT_ADS_OGURY,
      LOG_OBJECT_ADS_FLYMOB,     LOG_OBJECT_ADS_REVMOB,  LOG_OBJECT_ADS_VUNGLE,      LOG_OBJECT_ADS_ENGINE_ADS,
      LOG_OBJECT_ADS_PIPWICK,    LOG_OBJECT_ADS_POPJAM,  LOG_OBJECT_ADS_PLAYABLE,    LOG_OBJECT_ADS_STARTAPP,
  };
  if (ad_network_id < 1 || ad_network_id > 20) return LOG_OBJECT_NONE;
  return OBJECTS[ad_network_id - 1];
}

}  // namespace Pipwick
