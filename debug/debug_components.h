#pragma once

/// Registers the component types of the developer console with the engine's component registry.
void RegisterDebugComponents();
