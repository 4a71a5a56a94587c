#include "platform/platform_components.h"

#include "engine/content.h"

void RegisterPlatformComponents() {}
