#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/canvas_helper.h"
#include "foundation/network_manager.h"
#include "foundation/pipwick.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::Pipwick>("Pipwick");
  engine::ComponentRegistry::Register<Pipwick::IntroSceneController>("IntroSceneController");
  engine::ComponentRegistry::Register<Pipwick::NetworkManager>("NetworkManager");
  engine::ComponentRegistry::Register<Pipwick::CanvasHelper>("CanvasHelper");
}
