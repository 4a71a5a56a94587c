#include "toys/toys_components.h"

#include "engine/content.h"

void RegisterToysComponents() {
}
