#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/app_config.h"
#include "foundation/canvas_helper.h"
#include "foundation/file_wrapper.h"
#include "foundation/network_manager.h"
#include "foundation/pipwick.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::Pipwick>("Pipwick");
  engine::ComponentRegistry::Register<Pipwick::IntroSceneController>("IntroSceneController");
  engine::ComponentRegistry::Register<Pipwick::NetworkManager>("NetworkManager");
  engine::ComponentRegistry::Register<Pipwick::CanvasHelper>("CanvasHelper");
  engine::ComponentRegistry::Register<Pipwick::FileWrapper>("FileWrapper");
  // Services that the SDK root starts and steps.
  Pipwick::AppConfig::RegisterWithRoot();
}
