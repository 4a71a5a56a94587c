/*
 * Registers the SingularSDK component with the engine under the name "SingularSDK".
 */
#include "platform/platform_components.h"

#include "engine/content.h"
#include "platform/singular_sdk.h"

void RegisterPlatformComponents() {
  engine::ComponentRegistry::Register<platform::SingularSDK>("SingularSDK");
}
