#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/analytics_services.h"
#include "foundation/analytics_wrapper.h"
#include "foundation/app_config.h"
#include "foundation/canvas_helper.h"
#include "foundation/file_wrapper.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/network_manager.h"
#include "foundation/pipwick.h"
#include "foundation/scene_fps_tracker.h"
#include "foundation/singular_wrapper.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::Pipwick>("Pipwick");
  engine::ComponentRegistry::Register<Pipwick::IntroSceneController>("IntroSceneController");
  engine::ComponentRegistry::Register<Pipwick::NetworkManager>("NetworkManager");
  engine::ComponentRegistry::Register<Pipwick::CanvasHelper>("CanvasHelper");
  engine::ComponentRegistry::Register<Pipwick::FileWrapper>("FileWrapper");
  engine::ComponentRegistry::Register<Pipwick::FirebaseWrapper>("FirebaseWrapper");
  engine::ComponentRegistry::Register<Pipwick::SingularWrapper>("SingularWrapper");
  engine::ComponentRegistry::Register<Pipwick::SceneFPSTracker>("SceneFPSTracker");
  engine::ComponentRegistry::Register<Pipwick::AnalyticsWrapper>("AnalyticsWrapper");
  // Services that the SDK root starts and steps.
  Pipwick::AppConfig::RegisterWithRoot();
  Pipwick::RegisterAnalyticsServices();
}
