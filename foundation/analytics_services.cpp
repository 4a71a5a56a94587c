#include "foundation/analytics_services.h"

#include <memory>

#include "engine/process_state.h"
#include "foundation/app_config.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/pipwick.h"
#include "foundation/quillog_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/singular_wrapper.h"

namespace Pipwick {
namespace {

std::unique_ptr<FPSTracker>& Tracker() {
  static std::unique_ptr<FPSTracker> tracker;
  return tracker;
}

engine::ProcessState::Registrar reset("Pipwick::RootFpsTracker", [] { Tracker().reset(); });

}  // namespace

FPSTracker* RootFpsTracker() { return Tracker().get(); }

void RegisterAnalyticsServices() {
  auto& services = Pipwick::services();
  services.google_analytics_init = [] { GoogleAnalytics::Init(); };
  services.fps_tracker_init = [] {
    Tracker() = std::make_unique<FPSTracker>();
    Tracker()->Init();
  };
  services.track_pageview = [](const std::string& page) { GoogleAnalytics::TrackPageview(page); };
  services.google_analytics_update = [] { GoogleAnalytics::Update(); };
  services.fps_tracker_update = [] {
    if (Tracker()) Tracker()->Update();
  };
  // A configuration has been applied: the event log and the attribution client start.
  AppConfig::configApplied().Add([] {
    QuillogWrapper::Init();
    const AppConfigSettings* settings = AppConfig::settings ? &*AppConfig::settings : nullptr;
    SingularWrapper::Init(settings ? settings->singular_api_key : std::nullopt,
                          settings ? settings->singular_api_secret : std::nullopt);
  });
  // Where the configuration came from, and how long it took.
  AppConfig::configSourceReported().Add([](const std::string& source, double load_time) {
    QuillogWrapper::Log(QuillogWrapper::LOG_CATEGORY_APP_CONFIG, QuillogWrapper::LOG_OBJECT_NONE,
                        QuillogWrapper::LOG_TYPE_CONFIG_LOADED, "source " + source, load_time);
    GoogleAnalytics::TrackEvent("Config Loaded", source);
  });
  // The save store reports a recovery during its start, long before Firebase can be ready.
  SavedData::analyticsEvent().Add([](const std::string& event, const std::string& parameter, const std::string& value) {
    FirebaseWrapper::TrackEventWhenReady(event, {{parameter, value}});
  });
}

}  // namespace Pipwick
