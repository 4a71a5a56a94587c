#include "foundation/foundation_components.h"

#include "engine/content.h"
#include "foundation/firebase_wrapper.h"

void RegisterFoundationComponents() {
  engine::ComponentRegistry::Register<Pipwick::FirebaseWrapper>("FirebaseWrapper");
}
