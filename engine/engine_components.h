#pragma once

namespace engine {

/// Registers the engine's own component types (cameras, UI, audio ...) with the component registry.
void RegisterEngineComponents();

/// The build list of the game's scenes, by build index.
void UseGameBuildList();

}  // namespace engine
