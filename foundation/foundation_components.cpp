#include "foundation/foundation_components.h"

#include "engine/content.h"

void RegisterFoundationComponents() {}
