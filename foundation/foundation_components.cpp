#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/deep_links/deep_linking_controller.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/pip_tools.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::PipTools>("PipTools");
  engine::ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingManager>("DeepLinkingManager");
  engine::ComponentRegistry::Register<Pipwick::DeepLinking::DeepLinkingController>("DeepLinkingController");
}
