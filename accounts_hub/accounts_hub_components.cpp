#include "accounts_hub/accounts_hub_components.h"

#include "accounts_hub/analytics/pipwick_subscription_package_versions.h"
#include "accounts_hub/analytics/subscription_pip_ads_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_hub_switches.h"
#include "accounts_hub/hub_data/subscription_ui_binding.h"
#include "engine/content.h"

void RegisterAccountsHubComponents() {
  engine::ComponentRegistry::Register<Pipwick::SubscriptionDataConfig>("SubscriptionDataConfig");
  engine::ComponentRegistry::Register<Pipwick::SubscriptionUIBinding>("SubscriptionUIBinding");
  Pipwick::SubscriptionHubSwitches::Register();
  Pipwick::SubscriptionPipAdsAnalytics::RegisterWithPipAds();
  Pipwick::PipwickSubscriptionPackageVersions::Register();
}
