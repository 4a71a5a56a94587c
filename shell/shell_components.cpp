#include "shell/shell_components.h"

#include "engine/content.h"

void RegisterShellComponents() {}
