#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/pip_tools.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::PipTools>("PipTools");
}
