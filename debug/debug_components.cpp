#include "debug/debug_components.h"

#include "engine/content.h"

void RegisterDebugComponents() {
}
