#pragma once

/// Registers the component types of this library with the engine's component registry.
void RegisterHouseComponents();
