#pragma once

/// Registers the component types of the accounts and games hub with the engine's content loader.
void RegisterAccountsHubComponents();
