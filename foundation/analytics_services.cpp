#include "foundation/analytics_services.h"

#include <memory>

#include "engine/process_state.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/pipwick.h"
#include "foundation/saved_data.h"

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
  // The save store reports a recovery during its start, long before Firebase can be ready.
  SavedData::analyticsEvent().Add([](const std::string& event, const std::string& parameter, const std::string& value) {
    FirebaseWrapper::TrackEventWhenReady(event, {{parameter, value}});
  });
}

}  // namespace Pipwick
