#pragma once

/// Registers the component types of the mini-games with the engine's component registry.
void RegisterMinigamesComponents();
