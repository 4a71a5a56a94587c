#include "accounts_hub/accounts_hub_components.h"

#include "engine/content.h"

void RegisterAccountsHubComponents() {}
