#pragma once

/// Registers the component types of the house's toys with the engine's component registry.
void RegisterToysComponents();
